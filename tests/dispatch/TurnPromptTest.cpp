/*
 * Checks the turn prompt (message 6): the offer bits in its first header byte and the seconds at
 * byte 100 decide which claim buttons are shown and enabled, what OperOffer and OperFlags hold,
 * whether a discard is allowed, the countdown and where the clock stands. The fixture hides,
 * disables and clears all five buttons and gives the local seat thirteen tiles. Cases cover the
 * local seat, other seats, an empty hand and a spectator.
 */
#include <QLabel>

#include "DispatchFixture.h"
#include "dispatch/TurnPrompt.h"
#include "mainwindow/InputState.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "net/SchedulerJobs.h"

namespace {

class TurnPromptTest : public DispatchTest {
protected:
    // Each test starts from blank, disabled buttons and a thirteen-tile hand, so any change is the
    // prompt's.
    TurnPromptTest()
    {
        for (ImageControl* button : controls().Operation) {
            button->hide();
            button->setEnabled(false);
            button->ClearPicture();
        }
        table().SeatTable[0].HandCount = 13;
    }

    void Prompt(std::uint8_t seatBit, std::uint8_t offer, std::uint8_t seconds = 12)
    {
        Dispatch(Frame(6, seatBit, {offer, 0, 0, 0}, {{100, seconds}}));
    }

    InputState& input() { return client->input->state; }
    ImageControl& Button(int i) { return *controls().Operation[i]; }
};

TEST_F(TurnPromptTest, LocalPromptEnablesAndLightsTheOfferedButtonsAndShowsAllFive)
{
    struct Case {
        std::uint8_t offer;
        std::array<bool, 5> offered; // chi, peng, kong, hu, pass
    };
    // Offer bits: 4 chi, 8 peng, 16, 32 or 64 kong, 128 hu, 1 pass.
    const Case cases[] = {
        {4, {true, false, false, false, false}},
        {1, {false, false, false, false, true}},
        {2, {false, false, false, false, false}}, // the bit of value 2 means nothing
        {8 + 128, {false, true, false, true, false}},
        {16 + 32 + 64, {false, false, true, false, false}},
        {255, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        for (ImageControl* button : controls().Operation) {
            button->setEnabled(false);
            button->ClearPicture();
        }
        // Stale values from an earlier prompt, so the prompt's reset of the sent flag, the mode
        // and each offer is seen.
        table().ActionSent = true;
        table().Oper_Mode = 2;
        input().OperOffer.fill(2);
        Prompt(4, c.offer);
        EXPECT_FALSE(table().ActionSent);
        EXPECT_EQ(table().Oper_Mode, 0);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(QStringLiteral("offer %1 button %2").arg(c.offer).arg(i).toStdString());
            // All five buttons are shown whatever is offered; only offered ones are enabled and
            // marked 2.
            EXPECT_TRUE(Button(i).isVisible());
            EXPECT_EQ(Button(i).isEnabled(), c.offered[i]);
            EXPECT_EQ(input().OperOffer[i], c.offered[i] ? 2 : 0);
            // Lit: GIF 142, 145, 148, 151, 154; a button not offered keeps the picture it had.
            EXPECT_EQ(Button(i).PictureId(), c.offered[i] ? 142 + 3 * i : ImageControl::kNoPicture);
        }
    }
}

TEST_F(TurnPromptTest, EachClaimButtonTakesThePointerOverItsWholeAreaInFrontOfTheWall)
{
    Dispatch(Frame(4, 4, {3, 4, 2, 5})); // a hand starts: the wall stands behind the buttons
    Prompt(4, 1 + 8 + 128);
    for (int i = 0; i < 5; ++i) {
        const QRect area = Button(i).geometry();
        for (const QPoint& at : {area.topLeft(), area.center(), area.bottomLeft(), area.bottomRight()}) {
            SCOPED_TRACE(QStringLiteral("button %1 at %2,%3").arg(i).arg(at.x()).arg(at.y()).toStdString());
            // childAt must return the button itself at its corners and centre, not a wall image
            // beneath it.
            EXPECT_EQ(controls().Pic1->childAt(at), &Button(i));
        }
    }
}

TEST_F(TurnPromptTest, KongFlagsStayFromTheLastPromptThatOfferedAKong)
{
    // The flags keep the whole offer byte of the last prompt with a kong bit: 48 survives an offer
    // of 8, and 64 + 1 replaces it with 65, pass bit included.
    Prompt(4, 48);
    EXPECT_EQ(input().OperFlags, 48);
    EXPECT_EQ(input().OperOffer[2], 2);
    Prompt(4, 8);
    EXPECT_EQ(input().OperFlags, 48);
    Prompt(4, 64 + 1);
    EXPECT_EQ(input().OperFlags, 65);
}

TEST_F(TurnPromptTest, DiscardingIsAllowedAtThreeKPlusTwoTilesOnly)
{
    // Discard is allowed when the count is 3k + 2: 14, 11 and 2 pass, while 13, 1 and 0 do not.
    const std::pair<int, bool> cases[] = {{14, true}, {13, false}, {11, true}, {2, true}, {1, false}, {0, false}};
    for (const auto& [count, allowed] : cases) {
        table().CanDiscard = false;
        table().SeatTable[0].HandCount = static_cast<int16_t>(count);
        Prompt(4, 1);
        EXPECT_EQ(table().CanDiscard, allowed) << count;
    }
    // The prompt only ever sets it.
    table().CanDiscard = true;
    table().SeatTable[0].HandCount = 13;
    Prompt(4, 1);
    EXPECT_TRUE(table().CanDiscard);
}

TEST_F(TurnPromptTest, LocalPromptStartsTheClockAboveTheWealthPictureAndArmsTheAutomaticAction)
{
    controls().Imgwealth->move(300, 500);
    struct Case {
        std::uint8_t seconds;
        bool boss;
        int countdown;
    };
    // Seconds 0 and 1 become 8 while 2 and 12 stay as sent; with BossHidden set the countdown is 1
    // whatever was sent.
    const Case cases[] = {{12, false, 12}, {0, false, 8}, {1, false, 8}, {2, false, 2}, {12, true, 1}};
    for (const Case& c : cases) {
        table().BossHidden = c.boss;
        client->jobs.TurnClockOn = false;
        // Stale clock state: each prompt turns the clock on and zeroes its ticks.
        client->jobs.TurnClockTicks = 7;
        Prompt(4, 1, c.seconds);
        EXPECT_EQ(table().Countdown, c.countdown);
        EXPECT_TRUE(table().AutoOnTimeout);
        EXPECT_TRUE(client->jobs.TurnClockOn);
        EXPECT_EQ(client->jobs.TurnClockTicks, 0);
    }
    // The clock sits 200 above the wealth picture at (300, 500), and its number sits 48 right and
    // 5 down of it, showing the last countdown, 1, in green.
    EXPECT_EQ(controls().Time_Img->pos(), QPoint(300, 300));
    EXPECT_EQ(controls().Number->pos(), QPoint(348, 305));
    EXPECT_EQ(controls().Number->text(), QStringLiteral("1"));
    EXPECT_EQ(controls().Number->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_TRUE(controls().Number->isVisible());
    EXPECT_TRUE(controls().Time_Img->isVisible());
}

TEST_F(TurnPromptTest, EmptyHandResetsThePromptButShowsNothingAndStartsNoClock)
{
    table().SeatTable[0].HandCount = 0;
    table().ActionSent = true;
    // Offer 8 still enables the peng button and clears the sent flag, but with no tiles nothing is
    // shown.
    Prompt(4, 8);
    EXPECT_FALSE(table().ActionSent);
    EXPECT_TRUE(Button(1).isEnabled());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Button(i).isVisible());
    EXPECT_FALSE(client->jobs.TurnClockOn);
    EXPECT_FALSE(controls().Time_Img->isVisible());
}

TEST_F(TurnPromptTest, AnotherSeatsPromptMovesTheClockBesideItAndLeavesTheLocalPromptAlone)
{
    controls().Host->setGeometry(100, 200, 40, 30);
    controls().Tou[2]->move(500, 20);
    controls().Dovra->setGeometry(800, 100, 60, 90);
    // A local prompt first, so its offer, mode and automatic action can be checked after the other
    // seats' prompts.
    Prompt(4, 8);
    ASSERT_TRUE(table().AutoOnTimeout);
    table().Oper_Mode = 1;
    struct Case {
        std::uint8_t seatBit;
        QPoint clock;
    };
    // Relative seats 1, 2 and 3 each put the clock at a point set by the controls placed above;
    // their 0 seconds are kept as 0.
    const Case cases[] = {{2, {100, 250}}, {1, {480, 160}}, {8, {800, 190}}};
    for (const Case& c : cases) {
        Prompt(c.seatBit, 255, 0);
        EXPECT_EQ(controls().Time_Img->pos(), c.clock) << int(c.seatBit);
        EXPECT_EQ(table().Countdown, 0); // no lower limit for another seat
        EXPECT_FALSE(table().AutoOnTimeout);
        EXPECT_TRUE(client->jobs.TurnClockOn);
    }
    // The local prompt's mode and offer survive, and the other seats' 255 offers enable nothing
    // locally.
    EXPECT_EQ(table().Oper_Mode, 1);
    EXPECT_EQ(input().OperOffer[1], 2);
    EXPECT_EQ(input().OperOffer[0], 0);
    EXPECT_FALSE(Button(0).isEnabled());
}

// A spectator's client shows the watched player's prompt with its clock where the local one
// stands, but offers no button, allows no discard and never acts when the clock runs out.
TEST_F(TurnPromptTest, ASpectatorOnlyShowsTheWatchedPlayersPrompt)
{
    table().WatchMode = true;
    table().SeatTable[0].HandCount = 14;
    controls().Imgwealth->move(300, 500);
    // Offer 255 with fourteen tiles would enable every button and allow a discard for a player;
    // here neither happens, and the 5 seconds are kept.
    Prompt(4, 255, 5);
    EXPECT_EQ(controls().Time_Img->pos(), QPoint(300, 300));
    EXPECT_EQ(table().Countdown, 5);
    EXPECT_TRUE(client->jobs.TurnClockOn);
    EXPECT_FALSE(table().AutoOnTimeout);
    EXPECT_FALSE(table().CanDiscard);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Button(i).isVisible()) << i;
        EXPECT_EQ(input().OperOffer[i], 0) << i;
    }
}

} // namespace
