#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "model/TableState.h"
#include "model/TileCodes.h"
#include "spectator/WatchedHand.h"

namespace {

// The watched player's concealed tiles from slot 4 on.
SeatRecord Hand(const std::vector<int16_t>& tiles)
{
    SeatRecord seat;
    seat.HandStart = 4;
    seat.HandCount = static_cast<int16_t>(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
        seat.Slots[4 + i].Tile = tiles[i];
    return seat;
}

std::vector<int16_t> Codes(const SeatRecord& seat, std::vector<int> places)
{
    std::vector<int16_t> codes;
    for (int slot : places)
        codes.push_back(seat.Slots[slot].Tile);
    return codes;
}

} // namespace

// The tiles that leave the watched player's hand are brought to the places the layout takes them
// from: the first of the row for a meld, the last for a discard or a one-tile kong.
TEST(WatchedHand, LeavingTilesComeToTheSlotsTheLayoutTakes)
{
    const std::vector<int16_t> hand = {0x83, 0x84, 0x21, 0x46, 0x21, 0x29, 0x29, 0x12, 0x29, 0x29, 0x85};
    struct Case {
        const char* what;
        int16_t action; // 0: a discard of tiles[2]
        std::array<int16_t, 3> tiles;
        int16_t discard;
        std::vector<int> places;
        std::vector<int16_t> codes;
    };
    const Case cases[] = {
        {"discard", 0, {0, 0, 0x46}, 0, {14}, {0x46}},
        {"peng", kActionPeng, {0x21, 0x21, 0x21}, 0x21, {4, 5}, {0x21, 0x21}},
        {"chi", kActionChi, {0x82, 0x83, 0x84}, 0x82, {4, 5}, {0x83, 0x84}},
        {"chi of the middle tile", kActionChi, {0x83, 0x84, 0x85}, 0x84, {4, 5}, {0x83, 0x85}},
        {"exposed kong", kActionExposedKong, {0x29, 0x29, 0x29}, 0x29, {4, 5, 6}, {0x29, 0x29, 0x29}},
        {"concealed kong", kActionConcealedKong, {0x29, 0x29, 0x29}, 0x12, {4, 5, 6, 14}, {0x29, 0x29, 0x29, 0x29}},
        {"one-tile kong", kActionOneTileKong, {0, 0, 0x12}, 0, {14}, {0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeatRecord seat = Hand(hand);
        if (c.action == 0)
            GatherDiscardedCode(seat, c.tiles[2]);
        else
            GatherClaimedCodes(seat, c.action, c.tiles, c.discard);
        EXPECT_EQ(Codes(seat, c.places), c.codes);
        std::vector<int16_t> all = Codes(seat, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        std::vector<int16_t> before = hand;
        std::sort(all.begin(), all.end());
        std::sort(before.begin(), before.end());
        EXPECT_EQ(all, before); // codes only change places
    }
}
