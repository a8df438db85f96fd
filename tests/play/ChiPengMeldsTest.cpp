/*
 * Tests how ApplyClaim lays out a chi or peng meld in a seat's slot row. Each test deals a seat
 * and records its concealed row with Images and Tiles. It then sets the claimable discard with
 * WaitingDiscard, applies a claim, and checks several results: which images moved into the meld
 * slots, the seat's MeldTop, HandStart and HandCount, the pixel geometry, and the stacking order.
 * Local claims first go through SendChi or SendPeng, and a local peng that cannot be laid out must
 * restore the lobby and end the program.
 */
#include "PlayFixture.h"

#include "mainwindow/TableInput.h"
#include "model/TileCodes.h"

namespace {

class ChiPengMeldTest : public PlayTest {
protected:
    // Images of seat r's slots s0..s1.
    std::vector<int> Images(int r, int s0, int s1)
    {
        // Collects the ImageIndex of slots s0 through s1 inclusive, so slots 4..16 give thirteen
        // entries, one per dealt tile.
        std::vector<int> images;
        for (int s = s0; s <= s1; ++s)
            images.push_back(seat(r).Slots[s].ImageIndex);
        return images;
    }
    std::vector<int16_t> Tiles(int r, int s0, int s1)
    {
        std::vector<int16_t> tiles;
        for (int s = s0; s <= s1; ++s)
            tiles.push_back(seat(r).Slots[s].Tile);
        return tiles;
    }
    // Records the discard a claim takes: its seat, image index and tile. The default index 100 is
    // the image the tests then expect to find inside the meld.
    void WaitingDiscard(int discarder, int index = 100, int16_t tile = 0x85)
    {
        table().LastDiscarder = static_cast<uint8_t>(discarder);
        table().LastDiscardImage = static_cast<int16_t>(index);
        table().LastDiscardTile = tile;
    }
};

TEST_F(ChiPengMeldTest, AnotherSeatsMeldLiesAlongItsRowWithTheTakenTileFaceDown)
{
    struct Case {
        const char* name;
        int seat;
        int16_t action;
        int discarder;
        std::array<int, 3> pictures;
        QRect first;            // the meld's first tile, slot 2, q = 2.25
        int order;              // +1 each meld tile in front of the one before, -1 behind, 0 unchanged
    };
    const std::vector<Case> cases = {
        {"left peng of the opposite's discard", 1, 8, 2, {44, TilePicture(1, 0x85), TilePicture(1, 0x85)}, {152, 232, 45, 35}, +1},
        {"left peng of the local discard", 1, 8, 0, {TilePicture(1, 0x85), TilePicture(1, 0x85), 44}, {152, 232, 45, 35}, +1},
        {"right chi of the local discard", 3, 4, 0, {116, TilePicture(3, 0x85), TilePicture(3, 0x86)}, {921, 520, 45, 35}, -1},
        {"opposite peng of the right's discard", 2, 8, 3, {80, TilePicture(2, 0x85), TilePicture(2, 0x85)}, {766, 122, 34, 40}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh round with the seat bits and WallFront set again, so no
        // slot from an earlier case leaks into the next.
        ResetRoundData(table());
        for (int r = 0; r < kSeatCount; ++r)
            seat(r).SeatBit = kSeatBits[r];
        table().WallFront = 0;
        // Thirteen equal tiles make the row slots 4..16, so which images move is decided by
        // position alone.
        Deal(c.seat, std::vector<int16_t>(13, 0x41));
        const std::vector<int> row = Images(c.seat, 4, 16);
        WaitingDiscard(c.discarder);
        // Action 4 is used by the chi case and needs a run of tiles; action 8 is used by the peng
        // cases and takes three equal tiles.
        const std::array<int16_t, 3> tiles = c.action == 4 ? std::array<int16_t, 3>{0x85, 0x85, 0x86}
                                                             : std::array<int16_t, 3>{0x85, 0x85, 0x85};
        ASSERT_TRUE(play().ApplyClaim(c.action, kSeatBits[c.seat], tiles));

        // The first two concealed images move to slots 2 and 3 and the discard's image 100 takes
        // slot 4, so the meld fills slots 2..4.
        EXPECT_EQ(Images(c.seat, 2, 4), (std::vector<int>{row[0], row[1], 100}));
        // Two concealed tiles left the hand: 13 - 2 = 11 remain, now starting at slot 7 and
        // running to slot 17.
        EXPECT_EQ(seat(c.seat).MeldTop, 7);
        EXPECT_EQ(seat(c.seat).HandStart, 7);
        EXPECT_EQ(seat(c.seat).HandCount, 11);
        EXPECT_EQ(seat(c.seat).Slots[17].ImageIndex, row[2]); // the third concealed image ends the row
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(picture(seat(c.seat).Slots[2 + k].ImageIndex), c.pictures[k]) << k;
        EXPECT_EQ(image(row[0]).geometry(), c.first);
        // Compares the stacking of the first two meld images; with order 0 the case makes no claim
        // about it.
        const int order = stack(image(row[1])) - stack(image(row[0]));
        if (c.order > 0) {
            EXPECT_GT(order, 0);
        } else if (c.order < 0) {
            EXPECT_LT(order, 0);
        }
        // Only a peng's three tile codes are all known in advance, equal to the claimed tile.
        if (c.action == 8) {
            EXPECT_EQ(Tiles(c.seat, 2, 4), (std::vector<int16_t>{0x85, 0x85, 0x85}));
        }
    }
}

TEST_F(ChiPengMeldTest, TheLeftRowsLastTileStandsApartAndTheRowIsStackedAgain)
{
    Deal(1, std::vector<int16_t>(13, 0x41));
    WaitingDiscard(2);
    ASSERT_TRUE(play().ApplyClaim(8, kSeatBits[1], {0x85, 0x85, 0x85}));
    // Slot 16 kept its place (163 - 80, 192 + 280); slot 17 stands 5 left and 0.65 x 45 down of it.
    EXPECT_EQ(slotImage(1, 16).pos(), QPoint(83, 472));
    EXPECT_EQ(slotImage(1, 17).pos(), QPoint(78, 501));
    // On the left seat's row, each later slot is stacked above the one before it.
    for (int s = 7; s < 17; ++s)
        EXPECT_GT(stack(slotImage(1, s + 1)), stack(slotImage(1, s))) << s;

    // The second meld takes slots 5-7, a quarter step further on.
    WaitingDiscard(2, 101);
    ASSERT_TRUE(play().ApplyClaim(8, kSeatBits[1], {0x85, 0x85, 0x85}));
    EXPECT_EQ(seat(1).Slots[7].ImageIndex, 101);
    // Image 101 now sits in slot 7, the last slot of the second meld. Its place is worked out in
    // design units, x = 163 - 37.5 and y = 192 + 135, and then converted by DesignScale::ToPixel.
    EXPECT_EQ(image(101).pos(), QPoint(DesignScale::ToPixel(163 - 5 * 7.5), DesignScale::ToPixel(192 + 7.5 * 18)));
}

TEST_F(ChiPengMeldTest, TheRightRowIsStackedFromItsFirstSlotUp)
{
    Deal(3, std::vector<int16_t>(13, 0x41));
    WaitingDiscard(0);
    ASSERT_TRUE(play().ApplyClaim(4, kSeatBits[3], {0x85, 0x86, 0x87}));
    // The right seat's row is stacked the other way from the left one: each later slot lies below
    // the one before it.
    for (int s = 7; s < 17; ++s)
        EXPECT_LT(stack(slotImage(3, s + 1)), stack(slotImage(3, s))) << s;
}

TEST_F(ChiPengMeldTest, TheLocalChiClosesTheRowOverItsPartners)
{
    Deal(0, {0x41, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x21, 0x22, 0x23, 0x24, 0x25});
    const std::vector<int> row = Images(0, 4, 16);
    const std::vector<int16_t> tiles = Tiles(0, 4, 16);
    WaitingDiscard(1, 100, 0x82);
    // Slots 5 and 9 are row[1] and row[5], because the row begins at slot 4.
    play().SendChi(5, 9);
    client->input->state.ChiChoices[0] = 5;
    client->input->state.ChiChoices[1] = 9;
    ASSERT_TRUE(play().ApplyClaim(4, kLocalBit, {0x83, 0x87, 0x82}));

    EXPECT_EQ(seat(0).HandStart, 7);
    EXPECT_EQ(seat(0).HandCount, 11);
    // The local meld ends one slot lower than a remote seat's meld, which ends at 7.
    EXPECT_EQ(seat(0).MeldTop, 6);
    // The row without its two chi partners: eleven images that now fill slots 7..17 in their old
    // order.
    const std::vector<int> kept = {row[0], row[2], row[3], row[4], row[6], row[7], row[8], row[9], row[10], row[11], row[12]};
    EXPECT_EQ(Images(0, 7, 17), kept);
    for (int s = 7; s <= 17; ++s)
        EXPECT_EQ(slotImage(0, s).pos(), QPoint(19 + s * 48, 564)) << s;
    const std::array<int, 3> meld = {row[1], row[5], 100};
    const std::array<int16_t, 3> faces = {0x83, 0x87, 0x82};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Meld tiles step 43 apart from an offset of 1.25. For k = 0 this gives 19 + 2.25 * 43 =
        // 115.75 before ToPixel.
        EXPECT_EQ(image(meld[k]).geometry(), QRect(DesignScale::ToPixel(19 + (k + 1 + 1.25) * 43), 564, 45, 60));
        EXPECT_EQ(picture(meld[k]), TilePicture(0, faces[k]));
    }
    // The taken discard image is drawn over its neighbour row[5].
    EXPECT_GT(stack(image(100)), stack(image(row[5])));
    EXPECT_EQ(table().TileW[0], 48); // the hand size on return
}

TEST_F(ChiPengMeldTest, TheLocalPengLaysTheTakenTileFaceDownTowardsItsDiscarder)
{
    struct Case {
        int discarder;
        int facedown; // meld position
    };
    // The face-down position follows the discarder: right seat 3 gives meld position 2, opposite
    // seat 2 gives position 1, and left seat 1 gives position 0.
    for (const Case c : {Case{3, 2}, Case{2, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.discarder);
        ResetRoundData(table());
        for (int r = 0; r < kSeatCount; ++r)
            seat(r).SeatBit = kSeatBits[r];
        table().WallFront = 0;
        // The pair sits in slots 5 and 6, between row[0] and row[3].
        Deal(0, {0x22, 0x85, 0x85, 0x89});
        const std::vector<int> row = Images(0, 4, 7);
        WaitingDiscard(c.discarder);
        play().SendPeng(0x85);
        ASSERT_TRUE(play().ApplyClaim(8, kLocalBit, {0x85, 0x85, 0x85}));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(picture(seat(0).Slots[1 + k].ImageIndex), k == c.facedown ? 8 : TilePicture(0, 0x85)) << k;
        // After the pair leaves, the two remaining concealed images slide down into slots 7 and 8.
        EXPECT_EQ(Images(0, 7, 8), (std::vector<int>{row[0], row[3]}));
        EXPECT_EQ(slotImage(0, 7).pos(), QPoint(19 + 7 * 48, 564));
        EXPECT_EQ(slotImage(0, 8).pos(), QPoint(19 + 8 * 48, 564));
        EXPECT_EQ(seat(0).HandCount, 2);
    }
}

// A confirmed local peng whose pair is no longer in the row cannot be laid out: the table would
// no longer match the server's, so the game flow's failure path runs.
TEST_F(ChiPengMeldTest, ALocalPengWithoutItsPairEndsTheProgramAfterRestoringTheLobby)
{
    // Only one 0x85 is in the hand, so the peng's pair cannot be found in the row.
    Deal(0, {0x22, 0x85, 0x86, 0x89});
    WaitingDiscard(1);
    EXPECT_FALSE(play().ApplyClaim(8, kLocalBit, {0x85, 0x85, 0x85}));
    EXPECT_TRUE(LobbyRestoredAndEnded());
}

} // namespace
