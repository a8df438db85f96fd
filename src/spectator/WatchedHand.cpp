/*
 * Moves the codes of tiles that leave the watched hand into the slots the layout removes.
 * ExchangeLeavingCodes does the swapping. GatherDiscardedCode and GatherClaimedCodes build its
 * tile and place lists for a discard or a claim.
 */
#include "spectator/WatchedHand.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/TableState.h"
#include "model/TileCodes.h"

void ExchangeLeavingCodes(SeatRecord& seat, std::span<const int16_t> tiles, std::span<const int> places)
{
    // The concealed range is clamped to the slot array, and any target outside it is skipped.
    const int first = std::max<int>(seat.HandStart, 0);
    const int end = std::min<int>(seat.HandStart + seat.HandCount, kSlotCount);
    // Entries beyond the shorter of the two spans are ignored.
    const size_t count = std::min(tiles.size(), places.size());
    for (size_t i = 0; i < count; ++i) {
        const int target = places[i];
        if (target < first || target >= end)
            continue;
        // A slot that already took an earlier leaving tile keeps it.
        const std::span<const int> taken = places.first(i);
        for (int s = first; s < end; ++s) {
            // Example: slots 4-6 hold B,A,A, with tiles A,A and places 4,5. The first A swaps 5
            // with 4, giving A,B,A. The second skips slot 4 and swaps 6 with 5, giving A,A,B.
            if (std::ranges::find(taken, s) == taken.end() && (seat.Slots[s].Tile & 255) == (tiles[i] & 255)) {
                std::swap(seat.Slots[s].Tile, seat.Slots[target].Tile);
                break;
            }
        }
    }
}

void GatherDiscardedCode(SeatRecord& seat, int16_t tile)
{
    const int16_t leaving[] = {tile};
    const int places[] = {seat.HandStart + seat.HandCount - 1};
    ExchangeLeavingCodes(seat, leaving, places);
}

void GatherClaimedCodes(SeatRecord& seat, int16_t action, const std::array<int16_t, 3>& tiles, int16_t discard)
{
    const int first = seat.HandStart;
    const int last = seat.HandStart + seat.HandCount - 1;
    const int16_t kong = tiles[2];
    switch (action) {
    case kActionChi:
    case kActionPeng: {
        // Only the first tile matching the discard by low byte is removed. If none matches,
        // resize(2) drops the third tile instead.
        std::vector<int16_t> fromHand(tiles.begin(), tiles.end());
        const auto claimed = std::find_if(fromHand.begin(), fromHand.end(),
                                          [&](int16_t tile) { return (tile & 255) == (discard & 255); });
        if (claimed != fromHand.end())
            fromHand.erase(claimed);
        fromHand.resize(2);
        const int places[] = {first, first + 1};
        ExchangeLeavingCodes(seat, fromHand, places);
        break;
    }
    case kActionExposedKong: {
        const int16_t fromHand[] = {kong, kong, kong};
        const int places[] = {first, first + 1, first + 2};
        ExchangeLeavingCodes(seat, fromHand, places);
        break;
    }
    case kActionConcealedKong: {
        const int16_t fromHand[] = {kong, kong, kong, kong};
        // The fourth kong tile goes to the last concealed slot.
        const int places[] = {first, first + 1, first + 2, last};
        ExchangeLeavingCodes(seat, fromHand, places);
        break;
    }
    case kActionOneTileKong:
        // A one-tile kong takes the last slot, like a discard.
        GatherDiscardedCode(seat, kong);
        break;
    default:
        break;
    }
}
