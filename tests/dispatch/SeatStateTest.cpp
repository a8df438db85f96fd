/*
 * Tests code-16 frames in two forms. A ready phase carries the shuffle switch and shuffle-now
 * flags as its second and third value bytes and a four-byte wealth factor at byte 16. A dealer
 * message has fourth value 2, a seat bit, and the user number at byte 268. A ready phase moves the
 * clock and starts a shuffle only while TableUpdateIdle is set, and it clears that flag; the
 * dealer message sets it again.
 */
#include "DispatchFixture.h"

#include <QLabel>

#include "mainwindow/PropLinkState.h"
#include "model/DesignScale.h"
#include "net/SchedulerJobs.h"
#include "platform/SongFont.h"
#include "platform/WebPanel.h"

namespace {

MessageFrame ReadyPhase(std::uint8_t shuffleNow, std::uint32_t wealth, std::uint8_t shuffleSwitch = 0)
{
    MessageFrame frame = Frame(16, 0, {0, shuffleSwitch, shuffleNow, 0});
    PutNumber(frame, 16, wealth, 4);
    return frame;
}

MessageFrame DealerFixed(std::uint8_t seatBit, std::uint32_t userNumber)
{
    MessageFrame frame = Frame(16, seatBit, {0, 0, 0, 2});
    PutNumber(frame, 268, userNumber, 4);
    return frame;
}

} // namespace

TEST_F(DispatchTest, ReadyPhaseMovesTheClockAndShuffleDisplayOnceBetweenDealerMessages)
{
    table().TableUpdateIdle = table().InGame = true;
    Dispatch(ReadyPhase(0, 0, 1));
    EXPECT_FALSE(table().TableUpdateIdle || table().InGame);
    EXPECT_TRUE(table().ShuffleOn && table().ShufflePending);
    const DesignScale s(table().ScaleX, table().ScaleY);
    // The clock picture sits 200 design pixels above the wealth picture, and the digits sit 48 to
    // the right of the clock, each converted by the table's scale.
    EXPECT_EQ(controls().Time_Img->y(), controls().Imgwealth->y() - s.PixelY(200));
    EXPECT_EQ(controls().Number->x(), controls().Time_Img->x() + s.PixelX(48));
    WebPanels& web = client->input->web;
    EXPECT_EQ(web.ImgShuffle->pos(), QPoint(s.PixelX(136), s.PixelY(520)));
    EXPECT_FALSE(table().Shuffling);

    // The second frame only updates the wealth display.
    table().ShuffleOn = table().ShufflePending = false;
    controls().Time_Img->move(1, 1);
    // TableUpdateIdle is now false, so only the wealth label changes.
    Dispatch(ReadyPhase(0, 10, 1));
    EXPECT_EQ(controls().Time_Img->pos(), QPoint(1, 1));
    EXPECT_FALSE(table().ShuffleOn || table().ShufflePending);
    EXPECT_EQ(controls().lbwealth->text(), QStringLiteral("10"));

    // A shuffle switch other than 1 leaves ShuffleOn; value 2 of 1 starts the display at once.
    table().TableUpdateIdle = true;
    // Switch 2 leaves ShuffleOn off, while the shuffle-now flag 1 starts Shuffling and its timer
    // at once.
    Dispatch(ReadyPhase(1, 0, 2));
    EXPECT_FALSE(table().ShuffleOn);
    EXPECT_TRUE(table().Shuffling && table().ShufflePending);
    EXPECT_TRUE(web.TimerShuffle.isActive());
}

TEST_F(DispatchTest, ReadyPhaseShowsTheWealthFactorByItsSizeAndScreen)
{
    struct Case {
        float scaleX, scaleY;
        std::uint32_t factor;
        int points;
        double left, top; // design values as the placement computes them
    };
    const float sx = 800.0f / 1024, sy = 600.0f / 768;
    // At scale 1, a three-digit factor takes 13 points at (52, 622) and a two-digit one takes 18
    // points at (56, 616). At the 800 by 600 scale the offsets mix scaled and unscaled parts, so
    // each case gives the design value before a single rounding by ToPixel.
    const Case cases[] = {
        {1, 1, 300, 13, 52, 622},
        {1, 1, 10, 18, 56, 616},
        {sx, sy, 300, 13, 56 * sx - 4 * sx + 10, 616 * sy + 3 * sy},
        {sx, sy, 10, 18, 56 * sx + 8, 620 * sy},
    };
    for (const Case& c : cases) {
        table().ScaleX = c.scaleX;
        table().ScaleY = c.scaleY;
        Dispatch(ReadyPhase(0, c.factor));
        QLabel& label = *controls().lbwealth;
        EXPECT_EQ(label.text(), QString::number(c.factor));
        EXPECT_EQ(label.font().pixelSize(), FontPixels(c.points));
        EXPECT_EQ(label.pos(), QPoint(DesignScale::ToPixel(c.left), DesignScale::ToPixel(c.top))) << c.factor;
        EXPECT_FALSE(label.isHidden() || controls().Imgwealth->isHidden());
        EXPECT_EQ(table().WealthFactor[0], static_cast<int32_t>(c.factor));
    }
    // A zero factor hides the display and leaves wealth doubling on.
    Dispatch(ReadyPhase(0, 0));
    EXPECT_TRUE(controls().lbwealth->isHidden() && controls().Imgwealth->isHidden());
    EXPECT_TRUE(table().WealthDouble);
}

TEST_F(DispatchTest, ReadyPhaseOfASpectatorStartingAShuffleOnlyDisarms)
{
    table().WatchMode = true;
    table().TableUpdateIdle = table().InGame = true;
    controls().Time_Img->move(1, 1);
    controls().lbwealth->setText(QStringLiteral("7"));
    // A spectator whose frame asks for a shuffle only has TableUpdateIdle and InGame cleared; the
    // clock, the shuffle flags and the wealth label stay as they were.
    Dispatch(ReadyPhase(1, 300, 1));
    EXPECT_FALSE(table().TableUpdateIdle || table().InGame);
    EXPECT_EQ(controls().Time_Img->pos(), QPoint(1, 1));
    EXPECT_FALSE(table().ShuffleOn || table().ShufflePending);
    EXPECT_EQ(controls().lbwealth->text(), QStringLiteral("7"));
}

TEST_F(DispatchTest, DealerMessageNamesTheDealerWindTakesTheUserNumberAndRearms)
{
    struct Case {
        std::uint8_t seatBit;
        QString wind;
        int dealer; // relative seat, -1 none
    };
    // Each seat bit shows its own wind: 4 north, 1 south, 8 east, 2 west. The dealer is the
    // display seat holding that bit, so with the fixture's bits 4, 2, 1, 8 for seats 0 to 3, bit 1
    // marks seat 2.
    for (const Case& c : {Case{4, QStringLiteral("北"), 0}, Case{1, QStringLiteral("南"), 2},
                          Case{8, QStringLiteral("东"), 3}, Case{2, QStringLiteral("西"), 1}}) {
        for (SeatRecord& seat : table().SeatTable)
            seat.IsDealer = false;
        // Cleared so the check proves that the dealer message sets it again.
        table().TableUpdateIdle = false;
        Dispatch(DealerFixed(c.seatBit, 12345));
        EXPECT_EQ(controls().Zhuang->text(), c.wind);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(table().SeatTable[s].IsDealer, s == c.dealer) << int(c.seatBit);
        EXPECT_EQ(table().MyUserNumber, 12345);
        EXPECT_TRUE(table().TableUpdateIdle);
    }
    // A seat bit no seat holds marks nobody, the rest happens all the same.
    for (SeatRecord& seat : table().SeatTable)
        seat.SeatBit = 0;
    table().SeatTable[0].IsDealer = false;
    Dispatch(DealerFixed(4, 7));
    EXPECT_FALSE(table().SeatTable[0].IsDealer);
    EXPECT_EQ(table().MyUserNumber, 7);
}

TEST_F(DispatchTest, DealerMessageBringsAMinimisedWindowBackUnlessTheBossKeyHidIt)
{
    client->form->setWindowState(Qt::WindowMinimized);
    table().BossHidden = true;
    MarkLobby();
    // The lobby's "minimise" message is checked over both frames together.
    Dispatch(DealerFixed(4, 1));
    EXPECT_TRUE(client->form->windowState() & Qt::WindowMinimized);

    table().BossHidden = false;
    Dispatch(DealerFixed(4, 1));
    EXPECT_FALSE(client->form->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(LobbyMessagesSinceMark().contains(QStringLiteral("minimise")));
}

// Numbers that do not fit the signed 32-bit fields end the handling by the dispatcher's rule.
TEST_F(DispatchTest, SeatStateNumbersBeyondThirtyOneBitsRestoreTheLobbyAndEnd)
{
    // 0x80000000 is one above the largest signed 32-bit value, so either field overflows and the
    // handling ends the program after a lobby "restore".
    for (const MessageFrame& frame : {ReadyPhase(0, 0x80000000u), DealerFixed(4, 0x80000000u)}) {
        platform.programEnd.ends.clear();
        MarkLobby();
        Dispatch(frame);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(LobbyMessagesSinceMark(), QStringList({"restore"}));
    }
}
