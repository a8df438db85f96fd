/*
 * Clears the per-hand parts of TableState between hands. Both public resets share one routine and
 * differ only in whether HandBegun goes back to 0. MinWealthFactor reads WealthFactor without
 * changing anything.
 */
#include "model/TableState.h"

namespace {

// The "支数" entry of a seat's result row, the one result value cleared between hands.
constexpr int kRoundResultZhiEntry = 16;

void ResetRoundCommon(TableState& state, bool full)
{
    for (int s = 0; s < kSeatCount; ++s) {
        SeatRecord& seat = state.SeatTable[s];
        seat.HandScore = 0.0;
        seat.IsDealer = false;
        for (TileSlot& slot : seat.Slots) {
            slot.Kind = kSlotEmpty;
            slot.ImageIndex = -1;
        }
        // The first meld takes slots MeldTop-2 to MeldTop. That is slots 1-3 for seat 0 and slots
        // 2-4 for the other seats, and concealed tiles start at slot 4.
        seat.HandStart = 4;
        seat.HandCount = 0;
        seat.WildCount = 0;
        seat.RedKongCount = 0;
        seat.OneTileKongCount = 0;
        seat.MeldTop = (s == 0) ? 3 : 4;
        state.RoundResult[s][kRoundResultZhiEntry] = 0;
        state.Gains[s] = 0.0;
        state.SeatNames[s].clear();
    }
    // A WildTile of -1 means no wild tile yet.
    state.WildTile = -1;
    state.DrawFromFront = true;
    state.CanDiscard = false;
    state.SetupCounter = 0;
    // Only these lists are cleared. FlaggedTiles, the kong lists and the wall-reveal lists are
    // left as they are.
    for (auto& row : state.RevealedTiles)
        row.fill(0);
    state.RightDiscardImages.fill(0);
    for (auto& row : state.OneTileKongImages)
        row.fill(0);
    state.RightDiscardCount = 0;
    state.WinnerSeat = -1;
    state.HandOverFrames = 0;
    if (full)
        state.HandBegun = 0;
    state.InGame = false;
}

} // namespace

void ResetRoundData(TableState& state)
{
    ResetRoundCommon(state, false);
}

void ResetRoundDataFull(TableState& state)
{
    ResetRoundCommon(state, true);
}

int32_t MinWealthFactor(const TableState& state)
{
    // Zero and negative factors are skipped. For example, {0, 5, 3, 0} gives 3, and all zeros give
    // 0.
    int32_t smallest = 0;
    for (int32_t factor : state.WealthFactor)
        if (factor > 0 && (smallest == 0 || factor < smallest))
            smallest = factor;
    return smallest;
}
