/*
 * Checks the hand sorting model against the TableState of a HandTable fixture. DealConcealed fills
 * a seat's concealed range from slot 4, and ConcealedCodes reads the codes back. Each test deals,
 * calls SortTiles, SortHand or FindHandSlot, and then compares codes, slot images and the pictures
 * on the MJ_Image controls.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TableFixture.h"
#include "model/HandReset.h"
#include "model/HandSorting.h"
#include "model/ImageControl.h"
#include "model/TileCodes.h"

namespace {

// A tile's picture is expected at this id plus the TilePicture offset for its view and code, as
// the redraw checks compute it.
constexpr int kFirstTilePicture = 201;

// Puts the codes into seat `seat`'s concealed slots from HandStart 4 on, slot i showing image 10 + i.
void DealConcealed(TableState& state, int seat, const std::vector<int16_t>& codes)
{
    SeatRecord& record = state.SeatTable[seat];
    // With HandStart fixed at 4, slot i always carries image 10 + i, so slot 4 shows image 14; the
    // later tests rely on this.
    record.HandStart = 4;
    record.HandCount = static_cast<int16_t>(codes.size());
    for (size_t k = 0; k < codes.size(); ++k)
        record.Slots[4 + k] = TileSlot{kSlotConcealed, codes[k], static_cast<int16_t>(10 + 4 + k)};
}

std::vector<int16_t> ConcealedCodes(const TableState& state, int seat)
{
    const SeatRecord& record = state.SeatTable[seat];
    std::vector<int16_t> codes;
    for (int i = record.HandStart; i < record.HandStart + record.HandCount; ++i)
        codes.push_back(record.Slots[i].Tile);
    return codes;
}

} // namespace

// The first case shows the rank: 0x89, 0x41, 0x21, then 0x13 before 0x15. The third shows that the
// 0x2000 and 0x4000 bits take no part in the rank and stay on their tile. Only the first n entries
// are sorted, so n = 2 on {0x15, 0x89, 0x41} leaves 0x41 in place.
TEST(HandSorting, TileListsSortDotsCharactersBambooHonoursKeepingFlags)
{
    const struct {
        std::vector<int16_t> tiles;
        int n;
        std::vector<int16_t> sorted;
    } cases[] = {
        {{0x15, 0x89, 0x21, 0x41, 0x13}, 5, {0x89, 0x41, 0x21, 0x13, 0x15}},
        {{0x17, 0x11, 0x16, 0x14, 0x15, 0x12, 0x13}, 7, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}},
        {{0x4015, 0x2089, 0x21}, 3, {0x2089, 0x21, 0x4015}},
        {{0x15, 0x89}, 0, {0x15, 0x89}},
        {{0x15, 0x89}, 1, {0x15, 0x89}},
        {{0x15, 0x89, 0x41}, 2, {0x89, 0x15, 0x41}},
        {{0x15, 0x89}, 200, {0x89, 0x15}}, // a count beyond the list sorts the list
    };
    for (const auto& c : cases) {
        std::vector<int16_t> tiles = c.tiles;
        SortTiles(tiles, c.n);
        EXPECT_EQ(tiles, c.sorted) << "n = " << c.n;
    }
}

TEST(HandSorting, SortHandMovesCodesNotImagesAndRedrawsInTheSeatsView)
{
    const struct {
        int seat;
        // Each seat is paired with the view its pictures are drawn in: seat 0 with view 4, and
        // seats 1 and 3 with their own number.
        int view;
    } cases[] = {{0, 4}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        HandTable table;
        DealConcealed(table.state, c.seat, {0x15, 0x89, 0x4021, 0x41, 0x13});
        SortHand(table.context, c.seat, 5);
        EXPECT_EQ(ConcealedCodes(table.state, c.seat), (std::vector<int16_t>{0x89, 0x41, 0x4021, 0x13, 0x15}));
        const SeatRecord& record = table.state.SeatTable[c.seat];
        // Only Tile codes move: slots 4 to 8 keep images 14 to 18, and each image shows the
        // picture of its slot's new code.
        for (int i = 4; i < 9; ++i) {
            EXPECT_EQ(record.Slots[i].ImageIndex, 10 + i) << "images keep their slots";
            EXPECT_EQ(record.Slots[i].Kind, kSlotConcealed);
            const ImageControl& image = *table.controls().MJ_Image[10 + i];
            EXPECT_EQ(image.PictureId(), kFirstTilePicture + TilePicture(c.view, record.Slots[i].Tile)) << i;
            EXPECT_TRUE(!image.isHidden());
        }
    }
}

TEST(HandSorting, SortHandLeavesTheNewestTileOutAndRedrawsOnlyChangedSlotsOnceTheWildTileIsKnown)
{
    HandTable table;
    DealConcealed(table.state, 0, {0x89, 0x15, 0x41, 0x13});
    // With a wild tile set, sorting the first three of {0x89, 0x15, 0x41, 0x13} swaps only slots 5
    // and 6. Images 15 and 16 are redrawn, while image 14 and slot 7 are untouched.
    table.state.WildTile = 0x41;
    SortHand(table.context, 0, 3);
    EXPECT_EQ(ConcealedCodes(table.state, 0), (std::vector<int16_t>{0x89, 0x41, 0x15, 0x13}));
    const auto& mj = table.controls().MJ_Image;
    EXPECT_FALSE(mj[14]->HasPicture()) << "slot 4 kept its tile and was not redrawn";
    EXPECT_EQ(mj[15]->PictureId(), kFirstTilePicture + TilePicture(4, 0x41));
    EXPECT_EQ(mj[16]->PictureId(), kFirstTilePicture + TilePicture(4, 0x15));
    EXPECT_FALSE(mj[17]->HasPicture()) << "the newest tile is left out";

    // With the wild tile back at -1, a one-slot sort moves nothing yet still draws image 14.
    table.state.WildTile = -1;
    SortHand(table.context, 0, 1);
    EXPECT_EQ(mj[14]->PictureId(), kFirstTilePicture + TilePicture(4, 0x89)) << "one slot: no exchange, redrawn";
}

TEST(HandSorting, SortHandStaysWithinTheSeatsSlots)
{
    HandTable table;
    SeatRecord& record = table.state.SeatTable[2];
    const int16_t codes[kSlotCount] = {0x17, 0x89, 0x11, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x17, 0x89, 0x11, 0x41};
    for (int i = 0; i < kSlotCount; ++i)
        record.Slots[i] = TileSlot{kSlotConcealed, codes[i], static_cast<int16_t>(i)};

    // Slots 18 to 20 hold {0x89, 0x11, 0x41}, which sort to 0x89, 0x41, 0x11, while slot 17 stays
    // 0x17.
    record.HandStart = 18;
    SortHand(table.context, 2, 14); // would reach slot 31: slots 18-20 take part
    EXPECT_EQ(record.Slots[17].Tile, 0x17);
    EXPECT_EQ(record.Slots[18].Tile, 0x89);
    EXPECT_EQ(record.Slots[19].Tile, 0x41);
    EXPECT_EQ(record.Slots[20].Tile, 0x11);

    // A negative start is cut at slot 0: {0x17, 0x89, 0x11} becomes 0x89, 0x11, 0x17, and slot 3
    // keeps 0x41.
    record.HandStart = -2;
    SortHand(table.context, 2, 5); // slots -2..2: only 0-2 take part
    EXPECT_EQ(record.Slots[0].Tile, 0x89);
    EXPECT_EQ(record.Slots[1].Tile, 0x11);
    EXPECT_EQ(record.Slots[2].Tile, 0x17);
    EXPECT_EQ(record.Slots[3].Tile, 0x41);

    SortHand(table.context, 7, 3); // no such seat: nothing happens
    SortHand(table.context, -1, 3);
}

TEST(HandSorting, FindHandSlotSeesOnlyTheLocalConcealedTiles)
{
    HandTable table;
    DealConcealed(table.state, 0, {0x89, 0x15, 0x41});
    table.state.SeatTable[0].Slots[1] = TileSlot{kSlotPeng, 0x21, 70}; // a meld tile of seat 0
    DealConcealed(table.state, 2, {0x11});                               // image 14 shown by seat 2 too
    // Seat 0's hand is slots 4 to 6 with images 14 to 16, so image 17 lies past it and image 70
    // sits in a kSlotPeng slot outside it. Image 14, though also shown by seat 2, resolves to seat
    // 0's slot 4, and IsHandTileControl agrees with each lookup.
    const struct {
        int image;
        int slot;
    } cases[] = {{14, 4}, {16, 6}, {17, -1}, {70, -1}, {-1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FindHandSlot(table.state, c.image), c.slot) << c.image;
        EXPECT_EQ(IsHandTileControl(table.state, c.image), c.slot >= 0) << c.image;
    }
}
