/*
 * Checks which TableState fields the two round resets clear and which they keep, and the values a
 * new TableState starts with. MidHandTable fills every touched field with a non-reset value, and
 * ExpectRoundReset checks the outcome the resets share. The first test then tells the two resets
 * apart by HandBegun alone.
 */
#include <gtest/gtest.h>

#include "model/TableState.h"

namespace {

// A table in the middle of a hand: every field the round resets touch holds a non-reset value.
TableState MidHandTable()
{
    TableState state;
    for (int s = 0; s < kSeatCount; ++s) {
        SeatRecord& seat = state.SeatTable[s];
        seat.HandScore = 12.5;
        seat.IsDealer = true;
        // Tile codes 0x81 + (i % 9) are never zero, so the later EXPECT_NE can tell a kept code
        // from a cleared one.
        for (int i = 0; i < kSlotCount; ++i)
            seat.Slots[i] = TileSlot{kSlotConcealed, static_cast<int16_t>(0x81 + (i % 9)), static_cast<int16_t>(i)};
        seat.HandStart = 7;
        seat.HandCount = 11;
        seat.WildCount = 2;
        seat.RedKongCount = 1;
        seat.OneTileKongCount = 1;
        seat.MeldTop = 9;
        // Entry 17 is set as well as entry 16 so that the check can show only entry 16 is cleared.
        state.RoundResult[s][16] = 5;
        state.RoundResult[s][17] = 6;
        state.Gains[s] = 100.0;
        state.SeatNames[s] = QStringLiteral("name");
        state.OneTileKongImages[s][3] = 40;
    }
    state.WildTile = 0x21;
    state.DrawFromFront = false;
    state.CanDiscard = true;
    state.SetupCounter = 5;
    state.RevealedTiles[2][20] = 0x15;
    state.RightDiscardImages[23] = 77;
    state.RightDiscardCount = 9;
    state.WinnerSeat = 2;
    state.HandOverFrames = 4;
    state.HandBegun = 1;
    state.InGame = true;
    // Both wall cursors get non-default values to show that the resets leave them alone.
    state.WallFront = 33;
    state.WallBack = 31;
    return state;
}

void ExpectRoundReset(const TableState& state)
{
    for (int s = 0; s < kSeatCount; ++s) {
        const SeatRecord& seat = state.SeatTable[s];
        EXPECT_EQ(seat.HandScore, 0.0);
        EXPECT_FALSE(seat.IsDealer);
        for (const TileSlot& slot : seat.Slots) {
            EXPECT_EQ(slot.Kind, kSlotEmpty);
            EXPECT_EQ(slot.ImageIndex, -1);
            EXPECT_NE(slot.Tile, 0) << "tile codes stay until the hand-state reset";
        }
        // HandStart returns to 4 for every seat.
        EXPECT_EQ(seat.HandStart, 4);
        EXPECT_EQ(seat.HandCount, 0);
        EXPECT_EQ(seat.WildCount, 0);
        EXPECT_EQ(seat.RedKongCount, 0);
        EXPECT_EQ(seat.OneTileKongCount, 0);
        // MeldTop resets to 3 for seat 0 and to 4 for the other seats.
        EXPECT_EQ(seat.MeldTop, s == 0 ? 3 : 4);
        EXPECT_EQ(state.RoundResult[s][16], 0);
        EXPECT_EQ(state.RoundResult[s][17], 6) << "other result entries are kept";
        EXPECT_EQ(state.Gains[s], 0.0);
        EXPECT_TRUE(state.SeatNames[s].isEmpty());
        EXPECT_EQ(state.OneTileKongImages[s][3], 0);
    }
    EXPECT_EQ(state.WildTile, -1);
    EXPECT_TRUE(state.DrawFromFront);
    EXPECT_FALSE(state.CanDiscard);
    EXPECT_EQ(state.SetupCounter, 0);
    EXPECT_EQ(state.RevealedTiles[2][20], 0);
    EXPECT_EQ(state.RightDiscardImages[23], 0);
    EXPECT_EQ(state.RightDiscardCount, 0);
    EXPECT_EQ(state.WinnerSeat, -1);
    EXPECT_EQ(state.HandOverFrames, 0);
    EXPECT_FALSE(state.InGame);
    EXPECT_EQ(state.WallFront, 33) << "the wall cursors are nobody's to reset";
    EXPECT_EQ(state.WallBack, 31);
}

} // namespace

// Both resets must reach the same state except for HandBegun: ResetRoundData keeps its value of 1,
// while ResetRoundDataFull sets it to 0.
TEST(TableState, RoundResetKeepsHandBegunWhileTheFullResetClearsIt)
{
    TableState partial = MidHandTable();
    ResetRoundData(partial);
    ExpectRoundReset(partial);
    EXPECT_EQ(partial.HandBegun, 1);

    TableState full = MidHandTable();
    ResetRoundDataFull(full);
    ExpectRoundReset(full);
    EXPECT_EQ(full.HandBegun, 0);
}

TEST(TableState, StartsWithNoDiscardAndTheDefaultTurnClock)
{
    TableState state;
    // Both image fields start at -1, meaning no discard or blink image yet; the turn clock starts
    // at 8 and ScaleX at 1.
    EXPECT_EQ(state.LastDiscardImage, -1);
    EXPECT_EQ(state.BlinkPrevImage, -1);
    EXPECT_EQ(state.TurnSeconds, 8);
    EXPECT_TRUE(state.StartEnabled);
    EXPECT_EQ(state.ScaleX, 1.0f);
    EXPECT_EQ(state.SeatTable[0].SeatBit, 0);
}
