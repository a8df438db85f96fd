/*
 * Plays whole treasure-box rounds on one fixed layout. PlayBaoXiang deals groups of boxes to
 * entitled seats, a click or the PluginTick-driven countdown opens a box, TimerProp_Timer steps
 * the coin count-up, and the last step shows the result sheet and slides each prize to its seat.
 * Entitle must run before PlayBaoXiang, because the deal reads the seats' names, coins and extra
 * lines from the prop link state. Shown and CountUp read and drive that state without changing the
 * round. The shutdown cases check that ExitProp at any stage still shows the result exactly once.
 */
#include <QLabel>

#include <functional>

#include "PropFixture.h"
#include "model/ImageControl.h"
#include "net/LinkState.h"

namespace {

// PluginTick counts pump ticks, and twenty of them make one second of the box countdown, so 4 *
// kTicksPerSecond takes the label from 5 down to 1.
constexpr int kTicksPerSecond = 20;

// Boxes stand 60 apart from x = 100, and each is 40 by 30. A box slid to the centre (500, 400)
// therefore sits at (480, 385), the centre minus half its size.
PropBoxLayout Layout()
{
    PropBoxLayout layout;
    for (int k = 0; k < kPropBoxCount; ++k)
        layout.BoxPos[k] = {100 + 60 * k, 200};
    layout.BoxCentre = {500, 400};
    layout.BoxSize = {40, 30};
    // Seat points run in seat order, so seat 0's prize ends at (500, 700), seat 1's at (50, 400)
    // and seat 3's at (950, 400).
    layout.SeatPoint = {{{500, 700}, {50, 400}, {500, 50}, {950, 400}}};
    layout.PropLabelPos = {512, 100};
    // The first value is the count-up interval in ms and the second the step count. That is why
    // TimerProp.interval() reads 200 and a round takes ten timer ticks.
    layout.PropTimer = {200, 10};
    layout.BoxPicture = QPixmap(40, 30);
    layout.PrizeSize = {20, 20};
    layout.PrizePicture = QPixmap(20, 20);
    return layout;
}

class TreasureBoxRoundTest : public PropTest {
protected:
    // Every test starts from a running plug-in on this layout; the FreshClient cases call Run
    // again after resetting the client.
    void SetUp() override { Run(Layout()); }

    ImageControl& Box(int k) { return *host().state.ImgProp[k]; }
    // Row 0 of Prop_ScoreType holds the name and row 1 the extra lines split on '|'. Either one
    // entitles a seat, as seat 3 with only an extra line shows.
    void Entitle(int seat, const QString& name, double coins = 0, const QString& extra = {})
    {
        prop().Prop_ScoreType[0][seat] = name;
        prop().Prop_Score[seat] = coins;
        prop().Prop_ScoreType[1][seat] = extra;
    }
    // Lists the visible box indices below count in order, so a test can see which groups of five
    // were dealt.
    std::vector<int> Shown(int count = kPropBoxCount)
    {
        std::vector<int> shown;
        for (int k = 0; k < count; ++k) {
            if (!Box(k).isHidden())
                shown.push_back(k);
        }
        return shown;
    }
    // The count-up from its first tick to the end of the round.
    void CountUp()
    {
        // The ten-tick cap matches the layout's ten steps. The loop stops as soon as PropAnimOn
        // drops, so calling it after a finished round does nothing.
        for (int tick = 0; tick < 10 && host().state.PropAnimOn; ++tick)
            host().TimerProp_Timer();
    }
};

TEST_F(TreasureBoxRoundTest, WithNoSeatEntitledTheResultIsShownAtOnce)
{
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        log.clear();
        plugin->calls.clear();
        // UsePropResult chooses the sheet shown when no seat is entitled: the prop settlement when
        // set, the hand settlement when not. In both cases no box appears and the countdown never
        // starts.
        client->table.prop.UsePropResult = drawn;
        host().PlayBaoXiang();
        EXPECT_EQ(log, QStringList{drawn ? QStringLiteral("ShowPropSettlement") : QStringLiteral("ShowHandSettlement")});
        EXPECT_EQ(plugin->calls, QStringList{QStringLiteral("InitShowNext 0")});
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(prop().BoxCountdownOn);
    }
}

TEST_F(TreasureBoxRoundTest, AnotherSeatsPresetPickOpensWithTwoSecondsLeft)
{
    Entitle(2, QStringLiteral("对家"), 30);
    host().PlayBaoXiang();

    // Only the first entitled other seat's group, boxes 0-4, is dealt. The boxes are disabled
    // because the local player is not entitled to pick.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(Box(k).isEnabled()) << k;
        EXPECT_EQ(Box(k).pos(), QPoint(100 + 60 * k, 200)) << k;
        EXPECT_EQ(Box(k).size(), QSize(40, 30)) << k;
    }
    // Seat 2's pick is preset at random within its own group, while seat 1, not entitled, keeps
    // kNoBoxPick.
    const int16_t pick = host().state.Prop_BaoChs[2];
    EXPECT_GE(pick, 0);
    EXPECT_LE(pick, 4);
    EXPECT_EQ(host().state.Prop_BaoChs[1], kNoBoxPick);
    EXPECT_EQ(label().text(), QStringLiteral("请等待其他玩家打开宝箱\n5"));
    // The label is 11 * 2 * 14 wide, and x is 512 minus half that width, so it centres on
    // PropLabelPos.x.
    EXPECT_EQ(label().width(), 11 * 2 * 14);
    EXPECT_EQ(label().x(), 512 - 11 * 14);

    // After each second the waiting text takes its shorter form, with the count one lower.
    for (const int seconds : {4, 3}) {
        PluginTick(kTicksPerSecond);
        EXPECT_EQ(label().text(), QStringLiteral("请等待玩家打开宝箱\n%1").arg(seconds));
    }
    EXPECT_FALSE(host().state.PropAnimOn);
    // At the second that would show 2, the preset pick opens. The countdown stops, the box slides
    // to the centre, every box hides and the count-up timer runs at the layout's 200 ms.
    PluginTick(kTicksPerSecond);
    EXPECT_FALSE(prop().BoxCountdownOn);
    EXPECT_TRUE(host().state.PropAnimOn);
    EXPECT_EQ(Box(pick).pos(), QPoint(480, 385)) << "slid to the centre";
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(PluginCalls(), QStringList{QStringLiteral("ShowGif 1 1")});
    EXPECT_EQ(host().TimerProp.interval(), 200);
}

TEST_F(TreasureBoxRoundTest, EachEntitledOtherSeatTakesTheNextGroupOfFive)
{
    Entitle(1, QStringLiteral("上家"), 10);
    // Seat 3 has no name but has an extra line. As the second entitled other seat, it gets the
    // next group, boxes 5-9.
    Entitle(3, {}, 0, QStringLiteral("line"));
    host().PlayBaoXiang();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_GE(host().state.Prop_BaoChs[1], 0);
    EXPECT_LE(host().state.Prop_BaoChs[1], 4);
    EXPECT_GE(host().state.Prop_BaoChs[3], 5);
    EXPECT_LE(host().state.Prop_BaoChs[3], 9);
}

TEST_F(TreasureBoxRoundTest, TheLocalPlayersClickOpensTheBoxAtOnceAndASecondClickDoesNothing)
{
    Entitle(0, QStringLiteral("我"), 30);
    Entitle(2, QStringLiteral("对家"), 30);
    host().PlayBaoXiang();
    // With the local seat entitled, only its own five boxes appear, enabled, and the other
    // entitled seat gets none.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4})) << "the other seats get no boxes";
    EXPECT_TRUE(Box(3).isEnabled());
    EXPECT_EQ(label().text(), QStringLiteral("请选择一个宝箱打开\n5"));

    // Thirty ticks are a second and a half, which is enough for exactly one decrement, to 4.
    PluginTick(30);
    EXPECT_EQ(label().text(), QStringLiteral("请选择一个宝箱打开\n4"));
    host().ImgProp_Click(3);
    EXPECT_EQ(host().state.Prop_BaoChs[0], 3);
    EXPECT_EQ(Box(3).pos(), QPoint(480, 385));
    EXPECT_TRUE(Shown().empty());
    // A second click is ignored: the pick stays at 3 and no second ShowGif call is made.
    host().ImgProp_Click(1);
    EXPECT_EQ(host().state.Prop_BaoChs[0], 3);
    EXPECT_EQ(PluginCalls(), QStringList{QStringLiteral("ShowGif 1 1")});

    PluginTick(kTicksPerSecond);
    // BoxCountdownOn stays set after the click until the countdown reaches its next whole second.
    EXPECT_FALSE(prop().BoxCountdownOn) << "the clock stops at its next second";
}

TEST_F(TreasureBoxRoundTest, WithoutAClickARandomBoxOpensWhenTheCountdownReachesNought)
{
    Entitle(0, QStringLiteral("我"), 30);
    host().PlayBaoXiang();
    // Four seconds bring the label to 1 without opening anything. The fifth reaches nought, and a
    // random box from 0-4 opens.
    PluginTick(4 * kTicksPerSecond);
    EXPECT_FALSE(host().state.PropAnimOn);
    EXPECT_EQ(label().text(), QStringLiteral("请选择一个宝箱打开\n1"));
    PluginTick(kTicksPerSecond);
    EXPECT_TRUE(host().state.PropAnimOn);
    EXPECT_GE(host().state.Prop_BaoChs[0], 0);
    EXPECT_LE(host().state.Prop_BaoChs[0], 4);
}

TEST_F(TreasureBoxRoundTest, TheCoinsCountUpThenThePrizeSlidesToTheSeatAndTheResultFollows)
{
    Entitle(0, QStringLiteral("我"), 30, QStringLiteral("双倍卡|x"));
    Entitle(1, QStringLiteral("他"), -30);
    host().PlayBaoXiang();
    host().ImgProp_Click(0);
    EXPECT_EQ(label().height(), 120) << "a coin line counts two, each extra line one";

    QStringList shown;
    // These are ticks 1 to 9 of ten. With 30 coins each step adds 3, lagging one tick, so tick 2
    // shows 3 and tick 9 shows 24, while the timer stays active and nothing is logged.
    for (int tick = 1; tick < 10; ++tick) {
        host().TimerProp_Timer();
        shown << label().text();
        EXPECT_TRUE(host().TimerProp.isActive());
    }
    EXPECT_EQ(shown.first(), QStringLiteral("我0 金币\n他0 金币"));
    EXPECT_EQ(shown[1], QStringLiteral("我3 金币\n他0 金币")) << "a negative amount has no steps";
    EXPECT_EQ(shown.last(), QStringLiteral("我24金币\n他0 金币"));
    EXPECT_TRUE(log.isEmpty());

    plugin->calls.clear();
    // The tenth tick ends the round. It writes full amounts and extra lines, pauses one second
    // before hiding the label, logs one history entry per label line, then shows the hand
    // settlement and leaves the prize at the seat.
    host().TimerProp_Timer();
    const QString final = QStringLiteral("我30金币\n双倍卡\nx\n他-30金币");
    EXPECT_EQ(label().text(), final);
    EXPECT_TRUE(label().isHidden()) << "hidden after the pause";
    EXPECT_EQ(client->link->Sysmsg[0], final) << "the ticker takes the lines uncut";
    EXPECT_EQ(log, (QStringList{QStringLiteral("History 44 我30金币"), QStringLiteral("History 44 双倍卡"),
                                QStringLiteral("History 44 x"), QStringLiteral("History 44 他-30金币"),
                                QStringLiteral("ShowHandSettlement")}));
    EXPECT_EQ(plugin->calls, (QStringList{QStringLiteral("ShowGif 1 0"), QStringLiteral("InitShowNext 0")}));
    EXPECT_EQ(platform.clock.sleeps, std::vector<int>{1000});
    EXPECT_FALSE(Box(0).isHidden());
    EXPECT_EQ(Box(0).pos(), QPoint(500, 700)) << "the prize ends at the local seat";
    EXPECT_EQ(Box(0).size(), QSize(20, 20));
    EXPECT_EQ(Box(0).PictureId(), 2);
    EXPECT_FALSE(host().state.PropAnimOn);
    EXPECT_FALSE(host().TimerProp.isActive());
}

TEST_F(TreasureBoxRoundTest, OtherSeatsPrizesGoToTheirSeats)
{
    Entitle(1, QStringLiteral("上家"), 10);
    Entitle(3, QStringLiteral("下家"), 20);
    host().PlayBaoXiang();
    // With no local pick, OpenBox still opens the other seats' preset picks. After the count-up
    // each prize sits at its seat's SeatPoint.
    host().OpenBox(kNoBoxPick);
    CountUp();
    EXPECT_EQ(Box(host().state.Prop_BaoChs[1]).pos(), QPoint(50, 400));
    EXPECT_EQ(Box(host().state.Prop_BaoChs[3]).pos(), QPoint(950, 400));
    EXPECT_TRUE(log.endsWith(QStringLiteral("ShowHandSettlement")));
}

TEST_F(TreasureBoxRoundTest, TheLabelIsSizedForTheCoinAndExtraLines)
{
    struct Case {
        const char* name;
        std::array<double, 4> coins;
        QString extra;
        int width;
        int height;
    };
    const Case cases[] = {
        {"one coin line", {30, 0, 0, 0}, {}, (2 + 2 + 4) * 14, 50},
        {"three seats with coins", {30, 5, 100, 0}, {}, (3 + 2 + 4) * 14, 180},
        {"a wide extra line", {30, 0, 0, 0}, QStringLiteral("一二三四五|a"), (10 + 4) * 14, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites all four seats, so one case leaves no coins behind for the next. A
        // seat with zero coins still gets a name.
        for (int s = 0; s < kSeatCount; ++s)
            Entitle(s, QStringLiteral("名"), c.coins[s]);
        prop().Prop_ScoreType[1][0] = c.extra;
        // OpenBox sizes and colours the label. PropAnimOn is cleared at the end of each case so
        // the next OpenBox starts afresh.
        host().OpenBox(kNoBoxPick);
        EXPECT_EQ(label().width(), c.width);
        EXPECT_EQ(label().height(), c.height);
        EXPECT_EQ(label().x(), 512 - c.width / 2);
        EXPECT_EQ(label().palette().color(QPalette::WindowText), QColor(255, 255, 0));
        host().state.PropAnimOn = false;
    }
}

TEST_F(TreasureBoxRoundTest, AShutDownDuringASlideStopsItAndTheResultStillFollows)
{
    Entitle(2, QStringLiteral("对家"), 30);
    host().PlayBaoXiang();
    // onEvents runs while the slide waits on the clock, which puts the ExitProp call in the middle
    // of the slide.
    platform.clock.onEvents = [this] { host().ExitProp(0); };
    host().OpenBox(kNoBoxPick);
    platform.clock.onEvents = nullptr;

    // After the exit, only the InitExit call reaches the plug-in, and every box pointer from index
    // 1 up is cleared.
    EXPECT_EQ(PluginCalls(), QStringList{QStringLiteral("InitExit 0")}) << "nothing more for a stopped plug-in";
    for (int k = 1; k < kPropBoxCount; ++k)
        EXPECT_EQ(host().state.ImgProp[k], nullptr);
    EXPECT_FALSE(host().state.PropAnimOn) << "no count-up for a stopped plug-in";
    EXPECT_FALSE(host().TimerProp.isActive());
    EXPECT_TRUE(label().isHidden()) << "the label the shutdown took away stays away";
    EXPECT_EQ(log, QStringList{QStringLiteral("ShowHandSettlement")}) << "the result follows at once";
    // A later CountUp does nothing, because PropAnimOn is already off and the result was already
    // shown.
    CountUp();
    EXPECT_TRUE(log.endsWith(QStringLiteral("ShowHandSettlement")));
    EXPECT_EQ(PluginCalls(), QStringList{QStringLiteral("InitExit 0")});
}

TEST_F(TreasureBoxRoundTest, AShutDownWhileThePluginHoldsTheResultBackShowsItOnceAndAwaitsNoScores)
{
    struct Case {
        const char* when;
        std::function<void()> reach;
    };
    // Each case stops the round at a different point before ExitProp: scores awaited, boxes being
    // chosen, another seat's pick awaited, and the count-up under way.
    const std::vector<Case> cases = {
        {"while the scores are awaited",
         [this] {
             prop().PropResultPending = true;
             prop().PropScorePending = true;
             prop().ScoreWaitTicks = 150;
         }},
        {"while the boxes are chosen",
         [this] {
             Entitle(0, QStringLiteral("我"), 30);
             host().PlayBaoXiang();
             PluginTick(30);
         }},
        {"while another seat's box is awaited",
         [this] {
             Entitle(2, QStringLiteral("对家"), 30);
             host().PlayBaoXiang();
         }},
        {"during the count-up",
         [this] {
             Entitle(0, QStringLiteral("我"), 30);
             host().PlayBaoXiang();
             host().ImgProp_Click(1);
             host().TimerProp_Timer();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // A fresh client per case keeps the pending flags and log from one case out of the next.
        FreshClient();
        Run(Layout());
        c.reach();
        log.clear();
        host().ExitProp(0);
        EXPECT_EQ(log, QStringList{QStringLiteral("ShowHandSettlement")});
        EXPECT_FALSE(prop().PropResultPending || prop().PropScorePending || prop().BoxCountdownOn);
        EXPECT_EQ(prop().ScoreWaitTicks, 0);
        // Six seconds of ticks pass every countdown, and the count-up is driven to its end, so any
        // later showing of the result would appear in the log.
        PluginTick(6 * kTicksPerSecond);
        CountUp();
        EXPECT_EQ(log, QStringList{QStringLiteral("ShowHandSettlement")}) << "shown once";
    }
}

// The plug-in's count-up tick and step count are held to 1-1000 ms and 1-20 steps: a timer of
// nought still ends the round, a huge one ends it within twenty seconds.
TEST_F(TreasureBoxRoundTest, APlugInTimerOutsideItsBoundsStillEndsTheRoundInTime)
{
    struct Case {
        std::array<int16_t, 2> timer;
        int interval;
        int steps;
    };
    // {0, 0} is raised to 1 ms and 1 step, and {32767, 32767} is cut to 1000 ms and 20 steps,
    // which is at most twenty seconds.
    for (const Case& c : {Case{{0, 0}, 1, 1}, Case{{32767, 32767}, 1000, 20}}) {
        SCOPED_TRACE(c.timer[0]);
        FreshClient();
        Run(Layout());
        log.clear();
        PropBoxLayout layout = Layout();
        layout.PropTimer = c.timer;
        // The layout is swapped after Run, so the out-of-range timer takes effect at the next
        // PlayBaoXiang.
        host().state.layout = layout;
        Entitle(0, QStringLiteral("我"), 30);
        host().PlayBaoXiang();
        host().ImgProp_Click(0);
        EXPECT_EQ(host().TimerProp.interval(), c.interval);
        EXPECT_EQ(host().state.PropAnimSteps, c.steps);
        // The loop is capped at the clamped step count, so finishing inside it proves the round
        // ends in that many ticks.
        for (int tick = 0; tick < c.steps && host().state.PropAnimOn; ++tick)
            host().TimerProp_Timer();
        EXPECT_FALSE(host().state.PropAnimOn);
        EXPECT_EQ(label().text(), QStringLiteral("我30金币"));
        EXPECT_TRUE(log.endsWith(QStringLiteral("ShowHandSettlement")));
    }
}

TEST_F(TreasureBoxRoundTest, AClickCountsOnlyWhileBoxesRunAndNoBoxWasChosen)
{
    Entitle(0, QStringLiteral("我"), 30);
    host().PlayBaoXiang();
    // Under kPropRunning, without boxes, a click is ignored. Under kPropRunningWithBoxes the
    // out-of-range indices kPropBoxCount and -1 are ignored as well.
    prop().Prop_GameDllState = kPropRunning;
    host().ImgProp_Click(2);
    EXPECT_FALSE(prop().BoxChosen);
    prop().Prop_GameDllState = kPropRunningWithBoxes;
    host().ImgProp_Click(kPropBoxCount);
    host().ImgProp_Click(-1);
    EXPECT_FALSE(prop().BoxChosen);
    EXPECT_FALSE(host().state.PropAnimOn);
}

} // namespace
