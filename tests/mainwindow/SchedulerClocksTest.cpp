/*
 * Tests the timed jobs the client runs on its tick: the turn countdown, the start countdown, the
 * last-discard blink, the chat-button blink and the claim bubble. Each test arms a job by writing
 * table state and a job flag with its tick counter straight into the logged-in client, then drives
 * it with Tick(n). The counts used throughout put 20 ticks in a second. The tests check the clock
 * label, the seam log, the queued or sent frames and the state the job leaves behind.
 */
#include "support/ClientFixture.h"

#include <QLabel>

#include "mainwindow/MainForm.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkState.h"

namespace {

// Shown compares the label's WindowText colour against these exact values, so any other shade
// reads as "?".
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

// SetUp logs in first, so every test starts with the client loaded and the log-in frame already
// sent.
class ClocksTest : public ClientTest {
protected:
    void SetUp() override { LoadAndLogIn(); }

    TableControls& controls() { return client->form->table; }
    TableState& table() { return client->table; }

    // What the clock's digits show: the number and its colour.
    QString Shown()
    {
        QLabel* number = controls().Number;
        const QColor colour = number->palette().color(QPalette::WindowText);
        // Appends one letter for the colour so a whole second can be checked as one string; for
        // example, 5 in red gives "5r".
        return number->text() + (colour == Red ? "r" : colour == Green ? "g" : "?");
    }

    // Puts Oper_Mode at 0 and the tick counter at 0 so the clock starts counting from a fresh
    // second. The label and image are shown here so a test can see the job hide them when it ends.
    void ArmTurnClock(int seconds, bool local)
    {
        table().Countdown = static_cast<int16_t>(seconds);
        table().AutoOnTimeout = local;
        table().Oper_Mode = 0;
        client->jobs.TurnClockOn = true;
        client->jobs.TurnClockTicks = 0;
        controls().Number->show();
        controls().Time_Img->show();
    }

    // Like ArmTurnClock, but it arms the start job, which has neither a local flag nor an
    // operation mode.
    void ArmStartClock(int seconds)
    {
        table().Countdown = static_cast<int16_t>(seconds);
        client->jobs.StartClockOn = true;
        client->jobs.StartClockTicks = 0;
        controls().Number->show();
        controls().Time_Img->show();
    }
};

TEST_F(ClocksTest, LocalTurnClockRunsOutIntoTheAutomaticAction)
{
    ArmTurnClock(8, true);
    seams->log.clear();
    QStringList shown;
    for (int second = 1; second <= 8; ++second) {
        // The label changes only on the 20th tick of a second, so after 19 ticks it still holds
        // the value from the previous second.
        Tick(19);
        if (second > 1) {
            // For second 2 this expects 7 (9 - 2), the value shown after second 1.
            EXPECT_EQ(controls().Number->text(), QString::number(9 - second)); // still the last second's
        }
        Tick();
        shown << Shown();
    }
    // Counting down from 8 shows 7 and 6 in green, then 5 through 0 in red. The six red readings
    // match the six sound and volume calls counted below.
    EXPECT_EQ(shown, (QStringList{"7g", "6g", "5r", "4r", "3r", "2r", "1r", "0r"}));
    EXPECT_EQ(seams->log.count(QStringLiteral("PlaySoundFile 6 0")), 6);
    EXPECT_EQ(seams->log.count(QStringLiteral("SetSoundVolume 3000")), 6);
    EXPECT_FALSE(seams->log.contains(QStringLiteral("AutoDiscard")));

    // One more second after the label reaches 0 is needed before the automatic discard runs. That
    // second also resets Countdown to TurnSeconds and hides the clock.
    Tick(20); // 9 seconds after the clock was armed
    EXPECT_TRUE(seams->log.contains(QStringLiteral("AutoDiscard")));
    EXPECT_EQ(table().Oper_Mode, 3);
    EXPECT_EQ(table().TimeoutCount, 1);
    EXPECT_FALSE(client->jobs.TurnClockOn);
    EXPECT_EQ(table().Countdown, table().TurnSeconds);
    EXPECT_FALSE(controls().Number->isVisible());
    EXPECT_FALSE(controls().Time_Img->isVisible());
}

TEST_F(ClocksTest, TurnClockVariants)
{
    struct Case {
        bool local;
        int operMode;
        bool online;
        bool stopped;     // the clock stopped at 0
        bool autoDiscard; // and took the automatic action
    };
    // The fields are local seat, operation mode and online, then the two expected results. Each
    // case arms a one-second clock and runs it for three seconds.
    const Case cases[] = {
        {false, 0, true, true, false}, // another seat's clock only stops
        {true, 2, true, false, false}, // an action is under way: the clock waits at 0
        {true, 1, true, true, true},
        {true, 0, false, false, false}, // offline the clock does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << c.operMode << c.online);
        table().Online = c.online;
        ArmTurnClock(1, c.local);
        table().Oper_Mode = static_cast<int16_t>(c.operMode);
        seams->log.clear();
        // 60 ticks are three seconds, which leaves a one-second clock time to reach 0 and run out.
        Tick(60);
        EXPECT_EQ(!client->jobs.TurnClockOn, c.stopped);
        EXPECT_EQ(seams->log.contains(QStringLiteral("AutoDiscard")), c.autoDiscard);
        // Clears the flag so a clock that kept running does not carry over into the next case.
        client->jobs.TurnClockOn = false;
    }
}

TEST_F(ClocksTest, TimeoutLimitPressesTheBossKey)
{
    struct Case {
        int limit;
        bool bossHidden;
        QStringList second; // what the second time-out does
    };
    // With a limit of 2, the second time-out reaches the limit and logs key 112 before the
    // discard. A limit of 0 counts nothing, so only the discard is logged.
    const Case cases[] = {
        {2, false, {"SetKeyDown 112", "Pic1_KeyDown 112 0", "AutoDiscard"}},
        {0, false, {"AutoDiscard"}},
        {2, true, {"AutoDiscard"}}, // time-outs are not counted while the table is hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        table().TimeoutLimit = static_cast<int16_t>(c.limit);
        table().TimeoutCount = 0;
        table().BossHidden = c.bossHidden;
        linkSeams->gameDllState = 1;
        // A zero-second clock runs out within the next 20 ticks, so each Tick(20) below produces
        // exactly one time-out.
        ArmTurnClock(0, true);
        Tick(20);
        ArmTurnClock(0, true);
        seams->log.clear();
        Tick(20);
        EXPECT_EQ(seams->log, c.second);
    }
}

TEST_F(ClocksTest, StartClockSendsTheReadyFrame)
{
    // This seat bit reappears in byte 6 of the ready frame checked at the end.
    table().SeatTable[0].SeatBit = 2;
    table().RoundPrepared = false;
    controls().Label3->setText(QStringLiteral("x"));
    ArmStartClock(15);
    // 300 ticks are 15 seconds. The label reads 0 in red, and nothing has been queued yet.
    Tick(15 * 20);
    EXPECT_EQ(Shown(), "0r");
    EXPECT_EQ(client->link->SendRing.Unread(), 0);
    Tick(20); // 16 seconds: the ready frame is queued ...
    EXPECT_EQ(client->link->SendRing.Unread(), kFrameSize);
    EXPECT_FALSE(client->jobs.StartClockOn);
    EXPECT_TRUE(table().RoundPrepared);
    EXPECT_TRUE(table().ButtonLatch[2]);
    EXPECT_EQ(controls().AnNiu[2]->PictureId(), client->ids.ButtonPics[6]);
    EXPECT_TRUE(controls().Label3->text().isEmpty());
    EXPECT_FALSE(controls().Number->isVisible());
    // Only one queued frame goes out per tick, so the ready frame is sent one tick after it was
    // queued.
    Tick(); // ... and leaves on the next tick
    MessageFrame ready = SentFrames().back();
    // Byte 3 carries the frame code, 16 here. Byte 6 carries the seat bit, 2. The eight bytes from
    // byte 8 hold the value whose last byte is 1.
    EXPECT_EQ(ready[3], 16);
    EXPECT_EQ(ready[6], 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&ready[8]), 8), QByteArray::fromHex("0000000000000001"));
}

TEST_F(ClocksTest, StartClockOnAPreparedHandStartsTheSeatShuffle)
{
    table().SeatTable[0].SeatBit = 2;
    table().SeatTable[1].SeatBit = 4;
    table().RoundPrepared = true;
    table().ButtonLatch[2] = false;
    table().ShuffleOn = true;
    table().ShufflePending = true;
    ArmStartClock(0);
    seams->log.clear();
    Tick(20);
    EXPECT_FALSE(table().ButtonLatch[2]); // nothing prepared again
    EXPECT_EQ(seams->log, QStringList{"StartShuffleDisplay"});
    EXPECT_TRUE(table().Shuffling);
    EXPECT_FALSE(table().ShufflePending);
    for (const SeatRecord& seat : table().SeatTable)
        EXPECT_EQ(seat.SeatBit, 0);
    Tick();
    EXPECT_EQ(SentFrames().back()[6], 2); // the ready frame was built before the seats were cleared
}

TEST_F(ClocksTest, LastDiscardBlinksThreeTimes)
{
    ImageControl* tile = controls().MJ_Image[5];
    tile->show();
    table().LastDiscardImage = 5;
    table().BlinkCount = 3;
    client->jobs.BlinkOn = true;
    client->jobs.BlinkTicks = 0;
    std::vector<bool> visible;
    // Each 8-tick run is one blink pass. BlinkCount 3 gives hidden, shown, hidden, shown, and the
    // tile then stays shown once the count is used up.
    for (int run = 0; run < 5; ++run) {
        Tick(8);
        visible.push_back(tile->isVisible());
    }
    EXPECT_EQ(visible, (std::vector<bool>{false, true, false, true, true}));

    // The next discard blinks, and the one before is shown for good.
    ImageControl* next = controls().MJ_Image[6];
    next->show();
    table().LastDiscardImage = 6;
    table().BlinkCount = 1;
    // The old tile is hidden on purpose, and the next pass must show it again while it hides the
    // new tile.
    tile->hide();
    Tick(8);
    EXPECT_TRUE(tile->isVisible());
    EXPECT_FALSE(next->isVisible());

    // An image number out of range is left alone.
    table().LastDiscardImage = 300;
    table().BlinkCount = 2;
    // Two 8-tick passes use up BlinkCount 2 even though image 300 has no control.
    Tick(16);
    EXPECT_EQ(table().BlinkCount, 0);
}

TEST_F(ClocksTest, ChatButtonBlinksForANewChatLine)
{
    table().ChatBlink = 8;
    client->jobs.BlinkOn = true;
    client->jobs.BlinkTicks = 0;
    std::vector<int> pictures;
    for (int run = 0; run < 10; ++run) {
        Tick(8);
        pictures.push_back(controls().AnNiu[1]->PictureId());
    }
    const int normal = client->ids.ButtonPics[2];
    const int lit = client->ids.ButtonPics[3];
    // ChatBlink 8 gives eight passes that alternate the normal and lit pictures, starting with
    // normal. After that the button stays on the normal picture.
    EXPECT_EQ(pictures, (std::vector<int>{normal, lit, normal, lit, normal, lit, normal, lit, normal, normal}));
}

TEST_F(ClocksTest, ClaimBubbleHidesAfterTwoSeconds)
{
    table().BubbleSeat = 1;
    controls().Speak[1]->show();
    controls().Words->show();
    client->jobs.BubbleOn = true;
    client->jobs.BubbleTicks = 0;
    // The bubble lasts 40 ticks, so after 39 it is still up and the 40th tick hides it.
    Tick(39);
    EXPECT_TRUE(controls().Speak[1]->isVisible());
    Tick();
    EXPECT_FALSE(controls().Speak[1]->isVisible());
    EXPECT_FALSE(controls().Words->isVisible());
    // The job stays armed after hiding the bubble, which is why the next part needs no re-arming.
    EXPECT_TRUE(client->jobs.BubbleOn);

    table().BubbleSeat = 7; // a bubble number out of range hides only the claim word
    controls().Words->show();
    Tick(40);
    EXPECT_FALSE(controls().Words->isVisible());
}

} // namespace
