/*
 * Orders tiles for display and finds the local player's concealed tiles. TileSortsAfter defines
 * the order. ExchangeSort applies it through caller-supplied accessors, so SortHand sorts slot
 * codes in place and SortTiles sorts a plain list with the same comparison. ConcealedRange clips a
 * seat's concealed span to the slot array, and both SortHand and FindHandSlot rely on it.
 */
#include "model/HandSorting.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/PictureLoading.h"
#include "model/TableContext.h"
#include "model/TableState.h"
#include "model/TileCodes.h"

namespace {

// The exchange sort of the display order over the elements first..last of any indexable range.
template <typename Get, typename Swap>
void ExchangeSort(int first, int last, Get tileAt, Swap exchange)
{
    // Compares every pair with i before j and swaps any pair out of order, which costs O(n²); a
    // range with last < first does nothing. For example, tiles of one suit with ranks 3, 1, 2
    // become 1, 3, 2 after the first pass, then 1, 2, 3.
    for (int i = first; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            if (TileSortsAfter(tileAt(i), tileAt(j)))
                exchange(i, j);
}

// The seat's concealed slots first..last (inclusive), cut to the 21 slots; false when empty.
bool ConcealedRange(const SeatRecord& seat, int count, int& first, int& last)
{
    // A negative HandStart is raised to 0, and the end is cut at slot kSlotCount-1. For example,
    // HandStart 18 with count 5 gives slots 18 to 20.
    first = std::max<int>(seat.HandStart, 0);
    last = std::min<int>(seat.HandStart + count - 1, kSlotCount - 1);
    return count > 0 && first <= last;
}

} // namespace

bool TileSortsAfter(int16_t a, int16_t b)
{
    return SuitBit(a) < SuitBit(b) || (SuitBit(a) == SuitBit(b) && Rank(a) > Rank(b));
}

void SortHand(TableContext& table, int seat, int count)
{
    if (seat < 0 || seat >= kSeatCount)
        return;
    SeatRecord& record = table.state.SeatTable[seat];
    int first = 0;
    int last = 0;
    if (!ConcealedRange(record, count, first, last))
        return;
    // The codes are kept from before the sort, so the redraw below can skip slots whose code did
    // not change.
    std::array<int16_t, kSlotCount> before{};
    for (int i = first; i <= last; ++i)
        before[i] = record.Slots[i].Tile;
    ExchangeSort(
        first, last, [&](int i) { return record.Slots[i].Tile; },
        [&](int i, int j) { std::swap(record.Slots[i].Tile, record.Slots[j].Tile); });

    // Seat 0 uses the standing view; any other seat passes its own index as the view.
    const int view = (seat == 0) ? kStandingHandView : seat;
    // Unchanged slots are skipped only for seat 0 with a WildTile above 0; in every other case
    // each slot in the range is redrawn.
    const bool onlyChanged = (seat == 0 && table.state.WildTile > 0);
    for (int i = first; i <= last; ++i) {
        const TileSlot& slot = record.Slots[i];
        if (onlyChanged && slot.Tile == before[i])
            continue;
        SetTilePicture(table.controls, table.ids, slot.ImageIndex, TilePicture(view, slot.Tile));
    }
}

void SortTiles(std::span<int16_t> tiles, int n)
{
    // With n of 0 or less, last becomes negative and nothing is sorted.
    const int count = std::min<int>(n, static_cast<int>(tiles.size()));
    ExchangeSort(
        0, count - 1, [&](int i) { return tiles[i]; }, [&](int i, int j) { std::swap(tiles[i], tiles[j]); });
}

int FindHandSlot(const TableState& state, int image)
{
    // Only seat 0 is searched, over its HandCount slots from HandStart on.
    const SeatRecord& seat = state.SeatTable[0];
    int first = 0;
    int last = 0;
    if (!ConcealedRange(seat, seat.HandCount, first, last))
        return -1;
    for (int i = first; i <= last; ++i)
        if (seat.Slots[i].ImageIndex == image)
            return i;
    return -1;
}

bool IsHandTileControl(const TableState& state, int image)
{
    return FindHandSlot(state, image) != -1;
}
