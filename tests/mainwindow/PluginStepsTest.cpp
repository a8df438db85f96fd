/*
 * Drives RunPluginSteps one tick at a time against a scripted prop plug-in. Each test checks what
 * the ticks do: pumping queued items into messages, frames, labels, seat clicks, hovers and key
 * presses; dropping items that do not fit; stopping when the plug-in shuts down; showing hand
 * results; waiting for the plug-in's score; and counting down the treasure boxes. Outcomes are
 * read from the seams' log, the plug-in's call list, the send ring and the prop state.
 */
#include "InputFixture.h"

#include <QLabel>

#include "mainwindow/PluginSteps.h"

namespace {

using Item = ScriptedPropPlugin::Item;

class PluginStepsTest : public InputTest {
protected:
    // RunPlugin() installs the plug-in in state 1 once the base fixture exists. The table is then
    // marked online.
    PluginStepsTest()
        : plugin(RunPlugin())
    {
        table().Online = true;
    }
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            RunPluginSteps(context());
    }
    // A 272-byte zero frame with only byte 3 set. A 271-byte frame is dropped in a test below, so
    // the length matters.
    static QByteArray Frame(uint8_t code)
    {
        QByteArray frame(272, '\0');
        frame[3] = static_cast<char>(code);
        return frame;
    }

    ScriptedPropPlugin& plugin;
};

TEST_F(PluginStepsTest, PumpCarriesTheQueuedItemsInOrder)
{
    // The link's EchoToken ends up at bytes 260 and 261 of the queued frame.
    link->EchoToken = {0x12, 0x34};
    plugin.items = {
        Item{kPropItemMessage, QStringLiteral("欢迎"), {}, {}, {}},
        Item{kPropItemFrame, {}, Frame(45), {}, {}},
        Item{kPropItemLabel, QStringLiteral("道具"), {}, {80, 20, 300, 200}, {1000, 5, 12, 255, 2}},
        Item{kPropItemSeatClick, QStringLiteral("2"), {}, {}, {}},
        Item{kPropItemSeatHover, QStringLiteral("3"), {}, {}, {}},
    };
    link->PlayerInfo[3].Nickname = QStringLiteral("乙");
    // A reported count of 3 allows three fetches this tick: the message, the frame and the label.
    // The seat items wait for the next tick, after the count is cleared.
    plugin.reportedCount = 3;
    Tick();
    EXPECT_EQ(plugin.calls, (QStringList{QStringLiteral("CheckSendBuff"), QStringLiteral("GetSendBuff"),
                                         QStringLiteral("GetSendBuff"), QStringLiteral("GetSendBuff")}));
    // The 4 in the label line is the number of values in the item's rectangle.
    EXPECT_EQ(seams.log, (QStringList{QStringLiteral("host.AddSystemMessage 欢迎"), QStringLiteral("host.ShowPropLabel 道具 4")}));
    const std::vector<MessageFrame> frames = Queued();
    ASSERT_EQ(frames.size(), 1u) << "the frame waits for the send job";
    EXPECT_EQ(frames[0][3], 45);
    EXPECT_EQ(frames[0][260], 0x12);
    EXPECT_EQ(frames[0][261], 0x34);
    // The frame is only queued, and SendPending is set for the send job.
    EXPECT_TRUE(jobs.SendPending);

    plugin.reportedCount.reset();
    Tick();
    // mid(2) skips the two lines from the first tick. Hovering seat 3 fills the information card
    // from PlayerInfo[3].
    EXPECT_EQ(seams.log.mid(2), QStringList{QStringLiteral("chat.Tou_Click 2")});
    ASSERT_TRUE(seams.information);
    EXPECT_TRUE(seams.information->isVisible()) << "the hovered seat's card";
    EXPECT_EQ(seams.card[0], QStringLiteral("乙"));
}

TEST_F(PluginStepsTest, ItemsThatDoNotFitAreDropped)
{
    // Each item is dropped for a different reason: an empty message, a label rectangle of 3
    // values, a label style of 2 values, a 271-byte frame, seats 0, 4 and "abc" (read as 0), hover
    // seat -1, and the unknown kind 9. All nine are still fetched.
    plugin.items = {
        Item{kPropItemMessage, QString(), {}, {}, {}},
        Item{kPropItemLabel, QStringLiteral("道具"), {}, {80, 20, 300}, {1000, 5, 12, 255, 2}},
        Item{kPropItemLabel, QStringLiteral("道具"), {}, {80, 20, 300, 200}, {1000, 5}},
        Item{kPropItemFrame, {}, QByteArray(271, '\0'), {}, {}},
        Item{kPropItemSeatClick, QStringLiteral("0"), {}, {}, {}},
        Item{kPropItemSeatClick, QStringLiteral("4"), {}, {}, {}},
        Item{kPropItemSeatClick, QStringLiteral("abc"), {}, {}, {}},
        Item{kPropItemSeatHover, QStringLiteral("-1"), {}, {}, {}},
        Item{9, QStringLiteral("1"), Frame(45), {1, 2, 3, 4}, {}},
    };
    Tick();
    EXPECT_TRUE(seams.log.isEmpty());
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(plugin.calls.filter(QStringLiteral("GetSendBuff")).size(), 9);
}

TEST_F(PluginStepsTest, AnImpossibleItemCountTakesAtMostOneRingOfItemsATick)
{
    plugin.items = {Item{kPropItemMessage, QStringLiteral("欢迎"), {}, {}, {}}};
    // However large the reported count, fetches stop at 128 per tick, and only the one real item
    // produces a log line.
    plugin.reportedCount = 2'000'000'000;
    Tick();
    EXPECT_EQ(plugin.calls.count(QStringLiteral("GetSendBuff")), 128);
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("host.AddSystemMessage 欢迎")});
}

TEST_F(PluginStepsTest, KeyItemPressesTheKeyInTheTableArea)
{
    input.state.AltCKeys = {1, 0};
    // 67 is the key code of the letter C.
    plugin.items = {Item{kPropItemKey, QStringLiteral("67"), {}, {}, {}}};
    Tick();
    EXPECT_TRUE(seams.talk && seams.talk->isVisible()) << "Alt then C from the plug-in";
}

TEST_F(PluginStepsTest, PumpStopsWhenThePluginShutsDownMidway)
{
    plugin.items = {Item{kPropItemMessage, QStringLiteral("一"), {}, {}, {}},
                    Item{kPropItemMessage, QStringLiteral("二"), {}, {}, {}}};
    // After the first fetch the plug-in's state drops to 0. The second item is never fetched, and
    // the pending result is left for a later tick.
    plugin.afterFetch = [&] { input.prop.Prop_GameDllState = 0; };
    input.prop.PropResultPending = true;
    Tick();
    EXPECT_EQ(plugin.calls.filter(QStringLiteral("GetSendBuff")).size(), 1);
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("host.AddSystemMessage 一")});
    EXPECT_TRUE(input.prop.PropResultPending) << "the rest of the tick's steps are left";
}

TEST_F(PluginStepsTest, ResultOfADrawnHandShowsOnTheNextTick)
{
    // With UsePropResult and a running plug-in, the prop settlement and InitShowNext 0 happen
    // once, and the pending flag is cleared.
    table().prop.UsePropResult = true;
    input.prop.PropResultPending = true;
    Tick();
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("results.ShowPropSettlement")});
    EXPECT_TRUE(plugin.calls.contains(QStringLiteral("InitShowNext 0")));
    EXPECT_FALSE(input.prop.PropResultPending);
    Tick();
    EXPECT_EQ(seams.log.size(), 1) << "shown once";
}

TEST_F(PluginStepsTest, ResultWithoutAUsablePluginIsShownAtOnce)
{
    // With the plug-in in state 0, the hand settlement is shown at once without calling the
    // plug-in. The box countdown does not advance this tick.
    input.prop.Prop_GameDllState = 0;
    input.prop.PropResultPending = true;
    input.prop.PropScorePending = true;
    input.prop.BoxCountdownOn = true;
    input.prop.BoxTick = 19;
    Tick();
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("results.ShowHandSettlement")});
    EXPECT_TRUE(plugin.calls.isEmpty());
    EXPECT_EQ(input.prop.BoxTick, 19) << "the box countdown is skipped in this tick";
}

TEST_F(PluginStepsTest, AnnouncedScoreWaitsForThePluginThenStartsTheTreasureBoxes)
{
    // GetScoreInfo is polled every tick until it answers 1. The box game then starts, Prop_Score
    // takes the gains, the flags clear and InitShowNext is not called.
    input.prop.Prop_GameDllState = kPropRunningWithBoxes;
    input.prop.PropResultPending = true;
    input.prop.PropScorePending = true;
    input.prop.BoxChosen = true;
    Tick(3);
    EXPECT_EQ(plugin.calls.filter(QStringLiteral("GetScoreInfo")).size(), 3);
    EXPECT_TRUE(seams.log.isEmpty());

    plugin.scoreAnswer = 1;
    plugin.gains = {30, -10, 0, 0};
    Tick();
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("host.PlayBaoXiang")});
    EXPECT_EQ(input.prop.Prop_Score[0], 30);
    EXPECT_FALSE(input.prop.PropResultPending);
    EXPECT_FALSE(input.prop.PropScorePending);
    EXPECT_FALSE(input.prop.BoxChosen);
    EXPECT_FALSE(plugin.calls.contains(QStringLiteral("InitShowNext 0")));
}

TEST_F(PluginStepsTest, AnnouncedScoreWithoutBoxesShowsTheSheet)
{
    // In state 1 (no boxes), a ready score shows the hand settlement and calls InitShowNext 0.
    input.prop.PropResultPending = true;
    input.prop.PropScorePending = true;
    plugin.scoreAnswer = 1;
    Tick();
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("results.ShowHandSettlement")});
    EXPECT_TRUE(plugin.calls.contains(QStringLiteral("InitShowNext 0")));
}

TEST_F(PluginStepsTest, AScoreNeverReportedReadyHoldsTheResultBackTenSecondsAtMost)
{
    input.prop.Prop_GameDllState = kPropRunningWithBoxes;
    input.prop.PropResultPending = true;
    input.prop.PropScorePending = true;
    // The result stays back for 199 ticks and is shown on the 200th; per the test's name, 200
    // ticks are ten seconds.
    Tick(199);
    EXPECT_TRUE(seams.log.isEmpty());
    Tick();
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("results.ShowHandSettlement")});
    EXPECT_FALSE(input.prop.PropResultPending);
    EXPECT_FALSE(input.prop.PropScorePending);

    // The next hand's wait starts from nothing.
    seams.log.clear();
    // The wait counter restarts, so another 199 ticks show nothing.
    input.prop.PropResultPending = true;
    input.prop.PropScorePending = true;
    Tick(199);
    EXPECT_TRUE(seams.log.isEmpty());
}

TEST_F(PluginStepsTest, BoxCountdownForAPlayerWithoutABox)
{
    // Twenty ticks make one second, and the label changes only on the twentieth. With BoxSeconds 5
    // and no box, the label reads 4, 3, 2. The fourth second sends OpenBox -1 and stops the
    // countdown without changing the text.
    input.prop.BoxCountdownOn = true;
    input.prop.BoxSeconds = 5;
    QStringList shown;
    for (int second = 0; second < 4; ++second) {
        Tick(19);
        EXPECT_EQ(input.LbProp->text(), shown.isEmpty() ? QString() : shown.back()) << "only on the 20th tick";
        Tick();
        shown << input.LbProp->text();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("请等待玩家打开宝箱\n4"), QStringLiteral("请等待玩家打开宝箱\n3"),
                                  QStringLiteral("请等待玩家打开宝箱\n2"), QStringLiteral("请等待玩家打开宝箱\n2")}));
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("host.OpenBox -1")});
    EXPECT_FALSE(input.prop.BoxCountdownOn);
}

TEST_F(PluginStepsTest, BoxCountdownOpensARandomBoxAtZero)
{
    // A nonzero Prop_Score[0] gives the local player a box. After four seconds the label reads 1;
    // at 0 a random box between 0 and 4 is opened.
    input.prop.Prop_Score = {25, 0, 0, 0};
    input.prop.BoxCountdownOn = true;
    input.prop.BoxSeconds = 5;
    Tick(4 * 20);
    EXPECT_EQ(input.LbProp->text(), QStringLiteral("请选择一个宝箱打开\n1"));
    EXPECT_TRUE(seams.log.isEmpty());
    Tick(20);
    EXPECT_EQ(input.LbProp->text(), QStringLiteral("请选择一个宝箱打开\n0"));
    ASSERT_EQ(seams.log.size(), 1);
    const int pick = seams.log[0].section(QLatin1Char(' '), 1).toInt();
    EXPECT_GE(pick, 0);
    EXPECT_LE(pick, 4);
}

TEST_F(PluginStepsTest, APickedBoxStopsTheCountdownAtTheNextSecond)
{
    // A label in Prop_ScoreType[1][0] also gives the prompt to choose a box.
    input.prop.Prop_ScoreType[1][0] = QStringLiteral("宝箱");
    input.prop.BoxCountdownOn = true;
    input.prop.BoxSeconds = 5;
    Tick(20);
    // Choosing a box after the first second stops the countdown at the next second: the label
    // stays at 4 and no box is opened.
    input.prop.BoxChosen = true;
    Tick(20);
    EXPECT_FALSE(input.prop.BoxCountdownOn);
    EXPECT_EQ(input.LbProp->text(), QStringLiteral("请选择一个宝箱打开\n4"));
    EXPECT_TRUE(seams.log.isEmpty());
}

TEST_F(PluginStepsTest, ItemNumbers)
{
    // Half values round to even (2.5 → 2, 3.5 → 4). A leading number is read before junk ("12abc"
    // → 12), text with no number reads 0, and values outside the signed 16-bit range give no
    // number.
    const struct {
        QString text;
        std::optional<int16_t> number;
    } cases[] = {
        {QStringLiteral("2"), 2},       {QStringLiteral(" 3"), 3},         {QStringLiteral("2.5"), 2},
        {QStringLiteral("3.5"), 4},     {QStringLiteral("-1"), -1},        {QStringLiteral("12abc"), 12},
        {QStringLiteral("abc"), 0},     {QString(), 0},                    {QStringLiteral("32767"), 32767},
        {QStringLiteral("40000"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginItemNumber(c.text), c.number) << c.text.toStdString();
}

} // namespace
