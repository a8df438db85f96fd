/*
 * Checks how TablePlay::ApplyClaim lays out a kong on each side of the table: where the three meld
 * images and the fourth tile stand, which pictures they show, their drawing order, and how the
 * seat's HandStart, HandCount and MeldTop move. Each test deals a hand with Deal, and a claimed
 * discard may be planted with WaitingDiscard. For the local seat, the choice is sent first, with
 * KongChoices[0] naming the slot; then the claim is applied with a code and a seat bit. The tests
 * pair 16 with exposed kongs, 32 with concealed ones, 8 with a peng and 64 with a one-tile kong.
 * Some tests then call ReceiveTiles to see where the replacement tile comes from and lands.
 */
#include "PlayFixture.h"

#include "mainwindow/TableInput.h"
#include "model/TileCodes.h"

namespace {

// Adds two helpers to PlayTest: one plants a waiting discard, the other turns design coordinates
// into pixels.
class KongMeldTest : public PlayTest {
protected:
    // Sets the three LastDiscard fields as a discard would leave them. By default the discard is
    // image 100 with tile 0x85, which the exposed-kong claims then take as their fourth tile.
    void WaitingDiscard(int discarder, int index = 100, int16_t tile = 0x85)
    {
        table().LastDiscarder = static_cast<uint8_t>(discarder);
        table().LastDiscardImage = static_cast<int16_t>(index);
        table().LastDiscardTile = tile;
    }
    // Each coordinate goes through DesignScale::ToPixel on its own, so the expected rectangles
    // round the same way as the code under test.
    QPoint At(double x, double y) { return {DesignScale::ToPixel(x), DesignScale::ToPixel(y)}; }
};

TEST_F(KongMeldTest, TheLeftSeatsExposedKongStandsAlongItsRowWithTheDiscardOnTop)
{
    // Thirteen tiles fill slots 4 to 16, because a fresh hand starts at slot 4.
    Deal(1, std::vector<int16_t>(13, 0x41));
    const int first = seat(1).Slots[4].ImageIndex;
    WaitingDiscard(2);
    ASSERT_TRUE(play().ApplyClaim(16, kSeatBits[1], {0x85, 0x85, 0x85}));

    for (int s = 2; s <= 4; ++s) {
        const double p = s + 0.25;
        // A left-seat meld tile stands a quarter slot further on than its slot index. For s = 2, p
        // is 2.25, which gives the design point (163 − 11.25, 192 + 40.5) = (151.75, 232.5). Each
        // later slot steps 5 units left and 18 down.
        EXPECT_EQ(slotImage(1, s).geometry(), QRect(At(163 - 5 * p, 192 + 18 * p), QSize(45, 35))) << s;
        EXPECT_EQ(picture(slotImage(1, s)), TilePicture(1, 0x85)) << s;
    }
    EXPECT_EQ(seat(1).Slots[4].ImageIndex, first); // slots m - 2 .. m take the row's slots h + 2 .. h
    // The fourth tile stands over the middle meld tile, 18 pixels higher, at the same left-seat
    // meld size.
    EXPECT_EQ(image(100).geometry(), QRect(slotImage(1, 3).x(), slotImage(1, 3).y() - 18, 45, 35));
    EXPECT_GT(stack(image(100)), stack(slotImage(1, 4)));
    // Three of the 13 concealed tiles go into the meld, leaving 10. The row now starts after the
    // meld, at slot 7.
    EXPECT_EQ(seat(1).HandCount, 10);
    EXPECT_EQ(seat(1).HandStart, 7);
    EXPECT_EQ(seat(1).MeldTop, 7);
    // DrawFromFront is cleared so the next tile comes from the back of the wall. ClaimPending
    // stays set until that tile arrives.
    EXPECT_FALSE(table().DrawFromFront);
    EXPECT_TRUE(table().ClaimPending);

    // The replacement comes from the back of the wall and leaves the discard where it is.
    const QRect fourth = image(100).geometry();
    // With the back cursor at image 111, the replacement is image 111. It lands in slot HandStart
    // + HandCount = 7 + 10 = 17.
    table().WallBack = 111;
    ASSERT_TRUE(play().ReceiveTiles(kSeatBits[1], 1, {}));
    EXPECT_EQ(seat(1).Slots[17].ImageIndex, 111);
    EXPECT_EQ(image(100).geometry(), fourth);
    // Because a claim is pending, this arrival is treated as a replacement, so no blocking sleep
    // is recorded.
    EXPECT_TRUE(TakeSleeps().empty());
}

TEST_F(KongMeldTest, TheOppositeSeatsSecondKongIsAQuarterStepFurtherOn)
{
    // Moving MeldTop and HandStart to 7 stands for one earlier meld, which makes this kong the
    // seat's second.
    seat(2).MeldTop = 7;
    seat(2).HandStart = 7;
    Deal(2, std::vector<int16_t>(10, 0x41));
    WaitingDiscard(1);
    ASSERT_TRUE(play().ApplyClaim(16, kSeatBits[2], {0x85, 0x85, 0x85}));
    // Opposite-seat meld tiles step 34 design units left per slot from x 842, half a slot further
    // on. Slot 5 gives 842 − 187 = 655.
    EXPECT_EQ(slotImage(2, 5).pos(), At(842 - 5.5 * 34, 122));
    EXPECT_EQ(slotImage(2, 7).pos(), At(842 - 7.5 * 34, 122));
    // The fourth tile sits at slot 6's position, 6.5 steps in, raised 18 units, at 34 × 40.
    EXPECT_EQ(image(100).geometry(), QRect(At(842 - 6.5 * 34, 122 - 18), QSize(34, 40)));
    // MeldTop advances by the three slots this kong takes, from 7 to 10.
    EXPECT_EQ(seat(2).MeldTop, 10);
}

TEST_F(KongMeldTest, TheRightSeatsConcealedKongShowsBacksAndEntersTheConcealedKongList)
{
    Deal(3, std::vector<int16_t>(14, 0x41));
    // A 14th tile lands in slot 4 + 13 = 17. The test expects its image to become the kong's
    // fourth tile.
    const int last = seat(3).Slots[17].ImageIndex;
    // Zeroing the count makes this kong's record land at index 0 of the concealed-kong lists.
    table().ConcealedKongCount = 0;
    ASSERT_TRUE(play().ApplyClaim(32, kSeatBits[3], {0x85, 0x86, 0x87}));
    for (int s = 2; s <= 4; ++s)
        EXPECT_EQ(picture(slotImage(3, s)), 116) << s;
    // Each sent to the back in slot order, so the meld's first tile lies over the later ones.
    EXPECT_GT(stack(slotImage(3, 2)), stack(slotImage(3, 3)));
    EXPECT_GT(stack(slotImage(3, 3)), stack(slotImage(3, 4)));
    // The fourth tile is recorded as the last discard image and is shown face up with the middle
    // claimed code, 0x86.
    EXPECT_EQ(table().LastDiscardImage, last);
    EXPECT_EQ(picture(last), TilePicture(3, 0x86));
    EXPECT_EQ(image(last).pos(), QPoint(slotImage(3, 3).x(), slotImage(3, 3).y() - 18));
    EXPECT_GT(stack(image(last)), stack(slotImage(3, 3)));
    // All four tiles come out of the 14 concealed ones, leaving 10.
    EXPECT_EQ(seat(3).HandCount, 10);
    ASSERT_EQ(table().ConcealedKongCount, 1);
    // The list records the fourth image, the third claimed code (0x87) and relative seat 3.
    EXPECT_EQ(table().ConcealedKongImages[0], last);
    EXPECT_EQ(table().ConcealedKongTiles[0], 0x87);
    EXPECT_EQ(table().ConcealedKongViews[0], 3);
}

TEST_F(KongMeldTest, TheLocalConcealedKongLaysThreeBacksTheFourthOnTopAndTheRowAnew)
{
    Deal(0, {0x22, 0x23, 0x85, 0x85, 0x85, 0x85, 0x89, 0x11});
    // The dealt tiles fill slots 4 to 11, so the four 0x85 tiles sit in slots 6 to 9. The image in
    // slot 9 is the one that ends up on top.
    const int fourth = seat(0).Slots[9].ImageIndex;
    // The local choice names slot 6, the first of the four matching tiles.
    client->input->state.KongChoices[0] = 6;
    play().SendConcealedKong(6);
    ASSERT_TRUE(play().ApplyClaim(32, kLocalBit, {0x85, 0x85, 0x85}));

    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(picture(slotImage(0, s)), 8) << s;
        // Local meld tiles step 43 design units from x 19 and stand 1.25 slots further on. For s =
        // 1 that gives 19 + 2.25 × 43 = 115.75.
        EXPECT_EQ(slotImage(0, s).geometry(), QRect(At(19 + (s + 1.25) * 43, 564), QSize(45, 60))) << s;
    }
    EXPECT_EQ(table().LastDiscardImage, fourth);
    EXPECT_EQ(image(fourth).geometry(), QRect(slotImage(0, 2).x(), 564 - 18, 45, 60));
    EXPECT_EQ(picture(fourth), TilePicture(0, 0x85));
    // Four of the eight tiles stay concealed, in slots 7 to 10. MeldTop ends at 6.
    EXPECT_EQ(seat(0).HandStart, 7);
    EXPECT_EQ(seat(0).HandCount, 4);
    EXPECT_EQ(seat(0).MeldTop, 6);
    const std::vector<int16_t> row = {seat(0).Slots[7].Tile, seat(0).Slots[8].Tile, seat(0).Slots[9].Tile,
                                      seat(0).Slots[10].Tile};
    // The remaining tiles keep their dealt order and close up past the removed four.
    EXPECT_EQ(row, (std::vector<int16_t>{0x22, 0x23, 0x89, 0x11}));
    for (int s = 7; s <= 10; ++s)
        EXPECT_EQ(slotImage(0, s).geometry(), QRect(19 + s * 48, 564, 48, 78)) << s;
    EXPECT_FALSE(table().DrawFromFront);
}

TEST_F(KongMeldTest, TheLocalExposedKongTakesTheDiscardAsItsFourthTile)
{
    Deal(0, {0x22, 0x85, 0x85, 0x85, 0x89});
    // Slot 8 holds 0x89, the tile to the right of the three matching ones in slots 5 to 7.
    const int right = seat(0).Slots[8].ImageIndex;
    WaitingDiscard(1);
    client->input->state.KongChoices[0] = 5;
    play().SendExposedKong(5);
    ASSERT_TRUE(play().ApplyClaim(16, kLocalBit, {0x85, 0x85, 0x85}));
    // The claimed discard stands over middle meld slot 2, 18 pixels higher, at the local meld size
    // of 45 × 60.
    EXPECT_EQ(image(100).geometry(), QRect(slotImage(0, 2).x(), 564 - 18, 45, 60));
    EXPECT_GT(stack(image(100)), stack(slotImage(0, 2)));
    EXPECT_EQ(seat(0).Slots[7].Tile, 0x22); // shifted three slots on
    // Slot 7's x is 19 + 336 = 355 pixels, the plain row position.
    EXPECT_EQ(slotImage(0, 7).x(), 19 + 7 * 48);
    EXPECT_EQ(seat(0).Slots[8].ImageIndex, right); // the tiles right of the kong stay
    // Three of the five tiles go into the kong, leaving 2.
    EXPECT_EQ(seat(0).HandCount, 2);
}

TEST_F(KongMeldTest, AOneTileKongStandsOnThePengItCompletes)
{
    // The right seat's peng of the 5 of dots in slots 2-4, then the same tile declared.
    Deal(3, std::vector<int16_t>(13, 0x41));
    WaitingDiscard(2);
    ASSERT_TRUE(play().ApplyClaim(8, kSeatBits[3], {0x85, 0x85, 0x85}));
    // The last concealed slot is HandStart + HandCount − 1. Its image is the one the one-tile kong
    // uses.
    const int last = seat(3).Slots[seat(3).HandStart + seat(3).HandCount - 1].ImageIndex;
    ASSERT_TRUE(play().ApplyClaim(64, kSeatBits[3], {0, 0, 0x85}));
    EXPECT_EQ(seat(3).Slots[5].ImageIndex, last);
    // This tile is raised 17 pixels above the middle peng tile, where the kong tests above raise
    // the fourth tile 18.
    EXPECT_EQ(image(last).geometry(), QRect(slotImage(3, 3).x(), slotImage(3, 3).y() - 17, 45, 35));
    EXPECT_EQ(picture(last), TilePicture(3, 0x85));
    EXPECT_TRUE(image(last).isVisible());
    EXPECT_EQ(seat(3).HandCount, 10);
    // The declared tile becomes the waiting discard, and ClaimPending stays set for the
    // replacement.
    EXPECT_EQ(table().LastDiscardImage, last);
    EXPECT_EQ(table().LastDiscardTile, 0x85);
    EXPECT_TRUE(table().ClaimPending);
}

TEST_F(KongMeldTest, ALoneRedDragonKeepsItsPlaceAtTheMeldSize)
{
    Deal(1, std::vector<int16_t>(14, 0x41));
    // Fourteen tiles put the last one in slot 17, and it is this image that is declared.
    const int last = seat(1).Slots[17].ImageIndex;
    const QPoint place = image(last).pos();
    ASSERT_TRUE(play().ApplyClaim(64, kSeatBits[1], {0, 0, kRedDragon}));
    // The same image is recorded in both slot 0 and slot 2.
    EXPECT_EQ(seat(1).Slots[0].ImageIndex, last);
    EXPECT_EQ(seat(1).Slots[2].ImageIndex, last);
    // The image keeps its position and only takes the left seat's meld size of 45 × 35.
    EXPECT_EQ(image(last).geometry(), QRect(place, QSize(45, 35)));
    EXPECT_EQ(picture(last), 43);
    EXPECT_TRUE(image(last).isVisible());
    table().WallBack = 111;
    ASSERT_TRUE(play().ReceiveTiles(kSeatBits[1], 1, {}));
    // The replacement from the back of the wall fills slot 17 again, the slot the declared tile
    // left.
    EXPECT_EQ(seat(1).Slots[17].ImageIndex, 111);
}

TEST_F(KongMeldTest, TheLocalOneTileKongStandsOnItsPengAndTheRowCloses)
{
    Deal(0, {0x22, 0x85, 0x85, 0x89, 0x11});
    WaitingDiscard(1);
    play().SendPeng(0x85);
    // A peng takes the discard plus two of the five tiles, leaving the row 0x22, 0x89, 0x11.
    ASSERT_TRUE(play().ApplyClaim(8, kLocalBit, {0x85, 0x85, 0x85}));
    // Now slots 1-3 hold the peng and 7-9 the row 0x22, 0x89, 0x11; draw the fourth 5 of dots.
    table().WildTile = 0;
    ASSERT_TRUE(play().ReceiveTiles(kLocalBit, 1, {0, 0, 0, 0x85}));
    // The drawn tile lands in slot 10, straight after the three-tile row in slots 7 to 9.
    const int declared = seat(0).Slots[10].ImageIndex;
    client->input->state.KongChoices[0] = 10;
    play().SendOneTileKong(10);
    ASSERT_TRUE(play().ApplyClaim(64, kLocalBit, {0, 0, 0x85}));

    // The declared tile stands over the middle peng tile in slot 2, 18 pixels higher.
    EXPECT_EQ(image(declared).geometry(), QRect(slotImage(0, 2).x(), 564 - 18, 45, 60));
    EXPECT_EQ(picture(declared), TilePicture(0, 0x85));
    EXPECT_EQ(table().LastDiscardImage, declared);
    // Only the declared tile leaves the row, so four tiles become three. HandStart and MeldTop are
    // where the peng left them.
    EXPECT_EQ(seat(0).HandCount, 3);
    EXPECT_EQ(seat(0).HandStart, 7);
    EXPECT_EQ(seat(0).MeldTop, 6);
}

} // namespace
