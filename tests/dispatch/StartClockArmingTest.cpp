/*
 * Tests that each way of arming the 15-second start clock stops a running turn clock for the local
 * player. When the start clock then runs out, the only frame sent is the ready frame and no
 * automatic discard happens. Time advances through Tick at 20 ticks to a second. The four arming
 * paths are a player's leave, four settle frames, and two settlement sheets.
 */
#include <QLabel>

#include <functional>

#include "DispatchFixture.h"
#include "mainwindow/PropLinkState.h"
#include "net/SchedulerJobs.h"
#include "results/HandResults.h"

namespace {

constexpr int kTicksPerSecond = 20;

// A logged-in client whose local player still has the hand's last prompt on the clock when the
// hand ends and something arms the start clock.
class StartClockArmingTest : public DispatchTest {
protected:
    StartClockArmingTest()
    {
        Tick(4);
        table().Online = true;
        table().ReconnectAllowed = true;
    }

    // Sets up a running turn clock with AutoOnTimeout, so a clock left running would act on its
    // own at zero.
    void RunLocalTurnClock(int seconds)
    {
        table().Countdown = static_cast<int16_t>(seconds);
        table().AutoOnTimeout = true;
        table().Oper_Mode = 0;
        client->jobs.TurnClockOn = true;
        client->jobs.TurnClockTicks = 0;
    }

    // The frames written since the mark, as "code value3".
    QStringList SentSince(size_t mark)
    {
        QStringList sent;
        const std::vector<MessageFrame> frames = SentFrames();
        for (size_t i = mark; i < frames.size(); ++i)
            sent << QStringLiteral("%1 %2").arg(frames[i][3]).arg(frames[i][15]);
        return sent;
    }

    // One settle frame per seat bit; after a frame for every bit in kSeatBits the hand counts as
    // drawn.
    void Settle(std::uint8_t seatBit)
    {
        MessageFrame frame = Frame(9, seatBit, {0, 1, 0, 0});
        Dispatch(frame);
    }
};

TEST_F(StartClockArmingTest, ArmingTheStartClockStopsARunningTurnClock)
{
    struct Case {
        const char* place;
        std::function<void()> arm;
    };
    const std::vector<Case> cases = {
        {"a player leaves", [this] {
             table().TableUpdateIdle = true;
             MessageFrame left = Frame(21, 2);
             PutBytes(left, 16, "bob");
             Dispatch(left);
         }},
        {"a drawn hand", [this] {
             for (std::uint8_t bit : kSeatBits)
                 Settle(bit);
         }},
        {"a won hand's sheet", [this] { client->results->ShowHandSettlement(); }},
        {"the plug-in's drawn-hand sheet", [this] { client->results->ShowPropSettlement(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        table().InGame = false;
        table().RoundPrepared = true;
        RunLocalTurnClock(3);
        Tick(10); // half a second into the prompt's first second
        seams->log.clear();
        const size_t mark = SentFrames().size();

        c.arm();
        EXPECT_EQ(controls().Number->text(), QStringLiteral("15"));
        EXPECT_FALSE(client->jobs.TurnClockOn);
        // 319 ticks is one tick short of 16 seconds, so the 15-second clock shows 0 but has sent
        // nothing. Two ticks later the ready frame, code 16 with value 1, goes out.
        Tick(16 * kTicksPerSecond - 1);
        EXPECT_TRUE(SentSince(mark).isEmpty()) << SentSince(mark).join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(controls().Number->text(), QStringLiteral("0"));
        Tick(2);
        EXPECT_EQ(SentSince(mark), QStringList{QStringLiteral("16 1")}); // the ready frame only
        EXPECT_FALSE(seams->log.contains(QStringLiteral("AutoDiscard")));
    }
}

TEST_F(StartClockArmingTest, APlayerLeavingRaisesTheClockPictureThenItsDigits)
{
    table().TableUpdateIdle = true;
    controls().Number->show();
    controls().Time_Img->show();
    controls().Number->raise();
    controls().Time_Img->raise();
    // Time_Img was raised last, so only the leave's own raising can put the digits back in front
    // of the picture.
    Dispatch(Frame(21, 2));
    QWidget* parent = controls().Number->parentWidget();
    ASSERT_EQ(parent, controls().Time_Img->parentWidget());
    const QObjectList& order = parent->children(); // back to front
    EXPECT_GT(order.indexOf(controls().Number), order.indexOf(controls().Time_Img));
}

} // namespace
