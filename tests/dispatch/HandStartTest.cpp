/*
 * Tests the handling of a hand-start frame (code 4): the dealer mark taken from the seat bit, the
 * wall break from the four dice, and the reset of the table's hand flags and buttons. It also
 * covers the dice-doubling display, the one-time release of held plug-in frames, the dropping of a
 * pending score wait, the closing of an open exit dialog, and the reset done only for a spectator.
 * A dealer bit that no seat holds is checked too, and so is the wild-tile frame (code 14). Each
 * test calls Start, which dispatches one frame through the fixture, and then reads the shared
 * table, controls and client state.
 */
#include <QLabel>

#include "DispatchFixture.h"
#include "dispatch/HandStart.h"
#include "mainwindow/InputState.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/PropLinkState.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "net/SchedulerJobs.h"
#include "net/frmExit.h"

namespace {

class HandStartTest : public DispatchTest {
protected:
    // Byte 16 carries the doubling flag. Bytes 260 and 261 are fixed at 0x12 and 0x34 so that the
    // held-frame test can check they are copied into every frame sent.
    void Start(std::uint8_t dealerBit, std::array<std::uint8_t, 4> dice, std::uint8_t doubling = 0)
    {
        Dispatch(Frame(4, dealerBit, dice, {{16, doubling}, {260, 0x12}, {261, 0x34}}));
    }

    std::vector<MessageFrame> Queued()
    {
        // Reads from a copy of the ring, so nothing is drained from the client's queue. Frames
        // sent by an earlier start are therefore counted again on a later call.
        ByteRing ring = client->link->SendRing;
        std::vector<MessageFrame> frames;
        while (ring.HasWholeFrame())
            frames.push_back(TakeFrame(ring));
        return frames;
    }
};

// Seat bits map to relative seats as 4→0, 8→3 and 1→2. Each expected front value is traced from
// its dice case, not worked out from a formula.
TEST_F(HandStartTest, MarksTheDealerAndBreaksTheWallWhereTheDiceSay)
{
    struct Case {
        std::uint8_t dealerBit;
        int dealer;
        std::array<std::uint8_t, 4> dice;
        int front;
    };
    const Case cases[] = {
        {4, 0, {3, 4, 2, 5}, 96},
        {8, 3, {6, 6, 6, 6}, 48},
        {1, 2, {1, 1, 6, 6}, 62},
        {4, 0, {0, 0, 0, 0}, 110}, // a die of 0 counts as 1
    };
    for (const Case& c : cases) {
        // Clears every dealer mark first, so each case checks only the mark set by its own start.
        for (SeatRecord& seat : table().SeatTable)
            seat.IsDealer = false;
        Start(c.dealerBit, c.dice);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(table().SeatTable[s].IsDealer, s == c.dealer) << int(c.dealerBit);
        // The back of the wall sits 110 places after the front, modulo 112. For example, front 96
        // gives back 206 % 112 = 94, and front 110 gives back 108.
        EXPECT_EQ(table().WallBack, (table().WallFront + 110) % 112);
        EXPECT_EQ(table().WallFront, c.front);
    }
    EXPECT_FALSE(Ended());
}

TEST_F(HandStartTest, StartsTheHandAndShowsTheTableInItsIdleState)
{
    table().HandNo = 2;
    table().GameOver = true;
    table().HoldCmd21 = true;
    table().ShuffleOn = true;
    client->link->PlayerInfo[1].Gold = 1234;
    for (ImageControl* button : controls().Operation) {
        button->show();
        button->setEnabled(true);
    }
    controls().OK[2]->show();
    Start(4, {3, 4, 2, 5});
    // HandNo advances by one, from 2 to 3, and the flags that were set beforehand are all cleared.
    EXPECT_EQ(table().HandNo, 3);
    EXPECT_TRUE(table().InGame);
    EXPECT_TRUE(table().HandRunning);
    EXPECT_TRUE(table().HandStartMark);
    EXPECT_EQ(table().HandBegun, 1);
    EXPECT_FALSE(table().GameOver);
    EXPECT_FALSE(table().HoldCmd21);
    EXPECT_FALSE(table().ShuffleOn);
    EXPECT_EQ(table().InitialGold[1], 1234);
    EXPECT_TRUE(client->jobs.BlinkOn);
    EXPECT_TRUE(controls().OK[2]->isHidden());
    EXPECT_FALSE(controls().ZhiNan->isHidden());
    EXPECT_FALSE(controls().Host->isHidden());
    EXPECT_FALSE(controls().Zhuang->isHidden());
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(controls().Operation[k]->isHidden());
        EXPECT_FALSE(controls().Operation[k]->isEnabled());
        // The five operation buttons get pictures 141, 144, 147, 150 and 153, spaced three apart.
        EXPECT_EQ(controls().Operation[k]->PictureId(), 141 + 3 * k);
    }
}

TEST_F(HandStartTest, DiceDoublingShowsTheSecondPairOrHidesTheDisplay)
{
    // With doubling byte 1, the base label shows 5 for these dice, and the two dice pictures 601
    // and 602 are shown.
    Start(4, {3, 4, 2, 3}, 1);
    EXPECT_TRUE(table().DiceDouble);
    EXPECT_EQ(controls().lblDifen->text(), QStringLiteral("5"));
    EXPECT_FALSE(controls().lblDifen->isHidden());
    EXPECT_FALSE(controls().imgBeishu->isHidden());
    EXPECT_EQ(controls().imgsezi[0]->PictureId(), 601);
    EXPECT_EQ(controls().imgsezi[1]->PictureId(), 602);
    EXPECT_FALSE(controls().imgsezi[1]->isHidden());
    for (QLabel* label : controls().lbfont)
        EXPECT_TRUE(label->isHidden());

    // The same dice with doubling 0 hide the whole display.
    Start(4, {3, 4, 2, 3}, 0);
    EXPECT_TRUE(controls().lblDifen->isHidden());
    EXPECT_TRUE(controls().imgBeishu->isHidden());
    EXPECT_TRUE(controls().imgsezi[0]->isHidden());
    EXPECT_TRUE(controls().imgsezi[1]->isHidden());
    // Nothing in the hand start clears DiceDouble, so the earlier doubling still shows here.
    EXPECT_TRUE(table().DiceDouble); // only ever set here
}

TEST_F(HandStartTest, HeldPluginFramesGoOutOnceWithTheOwnSeatBit)
{
    MainWindowState& main = client->main;
    // Byte 3 set to 45 marks a frame as held, and byte 20 tells the two kinds apart in the sent
    // queue.
    main.HeldFrame129[3] = 45;
    main.HeldFrame129[20] = 0x81;
    main.HeldFrame386[3] = 45;
    main.HeldFrame386[20] = 0x86;
    main.HoldSend129 = true;
    main.HoldSend386 = true; // still holding: its frame stays
    Start(4, {1, 2, 3, 4});
    // The hold on the first kind ends only after the held frames were looked at.
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(main.HoldSend129);
    EXPECT_TRUE(main.HoldSend386);

    main.HoldSend386 = false;
    // With neither hold active, both frames go out in order: first the 129 kind, then the 386
    // kind.
    Start(4, {1, 2, 3, 4});
    std::vector<MessageFrame> sent = Queued();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][20], 0x81);
    EXPECT_EQ(sent[1][20], 0x86);
    for (const MessageFrame& frame : sent) {
        // Byte 6 is overwritten with the own seat bit 4, and bytes 260 and 261 come from the start
        // frame.
        EXPECT_EQ(frame[6], 4);
        EXPECT_EQ(frame[260], 0x12);
        EXPECT_EQ(frame[261], 0x34);
    }
    EXPECT_EQ(main.HeldFrame129[3], 0);
    EXPECT_EQ(main.HeldFrame386[3], 0);

    Start(4, {1, 2, 3, 4});
    // The count stays at 2 because Queued reads a copy of the ring. Since byte 3 was zeroed, the
    // third start adds no frame.
    EXPECT_EQ(Queued().size(), 2u);
}

TEST_F(HandStartTest, ScoresAnnouncedForAnEarlierHandAreNotAwaited)
{
    PropLinkState& prop = client->input->prop;
    // A score wait left from the last hand is dropped, so the countdown toward it does not carry
    // into the new hand.
    prop.PropScorePending = true;
    prop.ScoreWaitTicks = 150;
    Start(4, {3, 4, 2, 5});
    EXPECT_FALSE(prop.PropScorePending);
    EXPECT_EQ(prop.ScoreWaitTicks, 0);
}

TEST_F(HandStartTest, AnOpenExitDialogIsClosed)
{
    InputState& input = client->input->state;
    input.ExitDialog = new frmExit(client->net, client->ids, client->pictures, client->form.get());
    input.ExitDialog->show();
    Start(4, {1, 2, 3, 4});
    // The dialog is deleted, not just hidden, so the guarded pointer becomes null.
    EXPECT_TRUE(input.ExitDialog.isNull());
}

TEST_F(HandStartTest, OnlyTheSpectatorResetsTheHandHere)
{
    // Outside watch mode the slot tile survives and RoundPrepared stays false. Only a spectator
    // with HandBegun set gets the reset.
    table().SeatTable[2].Slots[5].Tile = 0x25;
    table().RoundPrepared = false;
    Start(4, {1, 2, 3, 4});
    EXPECT_FALSE(table().RoundPrepared);

    table().WatchMode = true;
    table().SeatTable[2].Slots[5].Tile = 0x25;
    table().HandBegun = 1;
    Start(4, {1, 2, 3, 4});
    EXPECT_TRUE(table().RoundPrepared);
    EXPECT_EQ(table().SeatTable[2].Slots[5].Tile, 0);
}

TEST_F(HandStartTest, ADealerNoSeatHoldsEndsTheStayAfterTheWall)
{
    // Bit pattern 3 holds two seat bits at once, so no single dealer matches. The stay ends with a
    // message box, no seat is marked dealer, and InGame, already set, stays true.
    Start(3, {1, 2, 3, 4});
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("有玩家退出，游戏结束！"));
    EXPECT_TRUE(Ended());
    for (const SeatRecord& seat : table().SeatTable)
        EXPECT_FALSE(seat.IsDealer);
    EXPECT_TRUE(table().InGame);
}

TEST_F(DispatchTest, WildTileMessageKeepsTheWildAndIndicatorTiles)
{
    // The wild and indicator tiles come from the third and fourth value bytes. The 0x7F bytes at
    // 12 and 14 do not change them.
    Dispatch(Frame(14, 4, {0, 0, 21, 20}, {{12, 0x7F}, {14, 0x7F}}));
    EXPECT_EQ(table().WildTile, 21);
    EXPECT_EQ(table().IndicatorTile, 20);
}

} // namespace
