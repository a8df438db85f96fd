/*
 * Checks WatchDrawTiles, which takes one drawn tile or a deal of four from the wall into a seat's
 * hand slots. The tests check which wall image each slot gets, where and how it stands for each
 * seat, how WallFront, WallBack and DrawFromFront move, and how the images stack. StepWallBack,
 * which walks the back of the wall, is tested on its own. A small-scale fixture checks the hand
 * tile sizes.
 */
#include "SpectatorFixture.h"

#include "model/DesignScale.h"
#include "model/TileCodes.h"
#include "spectator/DrawTiles.h"

namespace {

constexpr int kFirstSlot = 4; // HandStart after the round reset

class DrawTilesTest : public SpectatorTest {
protected:
    // With the front at 20 and the back at 60, a draw from the front takes image 20 and one from
    // the back takes 60.
    DrawTilesTest() { table().WallFront = 20; table().WallBack = 60; table().DrawFromFront = true; }

    // A single draw's code goes in the last of the four entries.
    void Draw(int rel, int16_t tile = 0x35) { ASSERT_TRUE(WatchDrawTiles(view, kSeatBits[rel], 1, {0, 0, 0, tile})); }
    void Deal(int rel, std::array<int16_t, 4> tiles = {0x11, 0x22, 0x43, 0x84})
    {
        ASSERT_TRUE(WatchDrawTiles(view, kSeatBits[rel], 4, tiles));
    }
    QPoint At(int rel, int slot) { return image(seat(rel).Slots[slot].ImageIndex).pos(); }
};

} // namespace

TEST_F(DrawTilesTest, ADealOfTheWatchedSeatStandsItsFourTilesFaceDownSideBySideWithTheirCodesKept)
{
    Deal(0, {0x111, 0x22, 0x43, 0x84});

    const SeatRecord& watched = seat(0);
    EXPECT_EQ(watched.HandCount, 4);
    // 0x111 is expected back as 0x11, so not every bit of a given code is kept.
    const int16_t codes[] = {0x11, 0x22, 0x43, 0x84};
    for (int i = 0; i < 4; ++i) {
        const int slot = kFirstSlot + i;
        SCOPED_TRACE(slot);
        EXPECT_EQ(watched.Slots[slot].Tile, codes[i]);
        EXPECT_EQ(watched.Slots[slot].Kind, kSlotConcealed);
        EXPECT_EQ(watched.Slots[slot].ImageIndex, 20 + i);
        // Standing 48 px apart from the hand origin: slot 4 lies at HandX + 192.
        EXPECT_EQ(image(20 + i).geometry(), QRect(watched.HandX + 48 * slot, watched.HandY, 48, 78));
        EXPECT_EQ(image(20 + i).PictureId(), Picture(StandingBackPicture(0)));
        EXPECT_TRUE(image(20 + i).isVisibleTo(controls().Pic1));
    }
    // Four tiles from the front move it from 20 to 24.
    EXPECT_EQ(table().WallFront, 24);
    EXPECT_TRUE(table().DrawFromFront);
}

TEST_F(DrawTilesTest, TheWatchedSeatsDrawStandsHalfATileApartOnceTheWildTileIsKnownAndClosesTheHandUpFirst)
{
    // Three deals fill slots 4 to 15, so the draw lands in slot 16, at HandX + 768, with no gap
    // while no wild tile is set.
    for (int i = 0; i < 3; ++i)
        Deal(0);
    Draw(0);
    EXPECT_EQ(At(0, 16).x(), seat(0).HandX + 48 * 16) << "before the wild tile the hand stands closed up";

    table().WildTile = 0x15;
    // Moved away to show the whole hand is laid again before the draw.
    image(seat(0).Slots[9].ImageIndex).move(5, 5); // moved by something since
    Draw(0);

    // Slot 17 lies at 48 x 17 + 24 = 840, half a tile past the closed row.
    EXPECT_EQ(At(0, 17).x(), seat(0).HandX + 840);
    EXPECT_EQ(At(0, 9), QPoint(seat(0).HandX + 48 * 9, seat(0).HandY));
    EXPECT_EQ(seat(0).HandCount, 14);
    EXPECT_EQ(seat(0).Slots[17].Tile, 0x35);
}

TEST_F(DrawTilesTest, AReplacementAfterAKongComesFromTheBackOfTheWallHalfATileApart)
{
    Deal(0);
    // A draw from the back, here with the wild tile at 0.
    table().DrawFromFront = false;
    table().WildTile = 0;

    Draw(0);

    // The deal holds slots 4 to 7, so the back image 60 goes to slot 8, at 384 + 24.
    EXPECT_EQ(seat(0).Slots[8].ImageIndex, 60);
    EXPECT_EQ(image(60).x(), seat(0).HandX + 48 * 8 + 24);
    EXPECT_EQ(table().WallBack, 61);
    EXPECT_EQ(table().WallFront, 24);
    // The back draw sets DrawFromFront again and leaves WallFront at 24.
    EXPECT_TRUE(table().DrawFromFront);
}

TEST(StepWallBack, TheBackIsTakenStackByStackBackwardsUpperTileFirst)
{
    // From an even index the back steps up one and from an odd one back three; 1 - 3 wraps to 110,
    // so the wall here runs from 0 to 111.
    const std::pair<int16_t, std::vector<int16_t>> cases[] = {
        {110, {111, 108, 109, 106}},
        {0, {1, 110, 111, 108}},
    };
    for (const auto& [start, expected] : cases) {
        int16_t back = start;
        for (int16_t next : expected) {
            back = StepWallBack(back);
            EXPECT_EQ(back, next) << "from " << start;
        }
    }
}

TEST_F(DrawTilesTest, TheOtherSeatsStandTheirBacksInTheirOwnRows)
{
    // dx and dy are design units added to the hand origin and then passed through
    // DesignScale::ToPixel; back is the expected picture id.
    struct Case {
        int rel;
        bool fromBack;
        int slot;
        double dx, dy; // from the seat's hand origin, scale 1
        QSize size;
        int back;
    };
    // Rows run in order on one table. After seat 3's front draw into slot 4, a back draw into slot
    // 5 is expected where slot 4 stood.
    const Case cases[] = {
        {1, false, 4, -20, 70, {35, 66}, 43},
        {2, false, 4, -144, 0, {36, 50}, 79},
        {3, false, 4, -25, -87.5, {35, 66}, 115},
        {3, false, 5, -30, -105, {35, 66}, 115},
        {3, true, 5, -25, -87.5, {35, 66}, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seat " << c.rel << " slot " << c.slot << (c.fromBack ? " from the back" : ""));
        // The draw lands in slot kFirstSlot + HandCount.
        seat(c.rel).HandCount = static_cast<int16_t>(c.slot - kFirstSlot);
        table().DrawFromFront = !c.fromBack;
        // Read before the draw, which moves the wall index.
        const int16_t expectedImage = c.fromBack ? table().WallBack : table().WallFront;

        Draw(c.rel);

        const TileSlot& slot = seat(c.rel).Slots[c.slot];
        EXPECT_EQ(slot.ImageIndex, expectedImage);
        EXPECT_EQ(slot.Kind, kSlotConcealed);
        EXPECT_EQ(slot.Tile, 0) << "no code is known of another seat's tile";
        const QRect expected(QPoint(DesignScale::ToPixel(seat(c.rel).HandX + c.dx), DesignScale::ToPixel(seat(c.rel).HandY + c.dy)),
                             c.size);
        EXPECT_EQ(image(expectedImage).geometry(), expected);
        EXPECT_EQ(image(expectedImage).PictureId(), Picture(c.back));
    }
}

TEST_F(DrawTilesTest, TheLeftSeatsTilesLieInFrontAndTheRightSeatsBehindEveryOtherImage)
{
    Deal(1);
    Deal(3);
    // The left seat's deal stays on top, while the right seat's deal is pushed under everything,
    // its later tiles under its earlier ones.
    const int last = static_cast<int>(controls().Pic1->children().size()) - 1;
    EXPECT_EQ(Stack(seat(1).Slots[7].ImageIndex), last) << "the right seat's deal went behind, the left's stays on top";
    EXPECT_EQ(Stack(seat(3).Slots[7].ImageIndex), 0);
    EXPECT_LT(Stack(seat(3).Slots[7].ImageIndex), Stack(seat(3).Slots[4].ImageIndex));
}

TEST_F(DrawTilesTest, WallFrontWrapsAndADealForASideSeatAlwaysComesFromTheFront)
{
    table().WallFront = 110;
    table().DrawFromFront = false;

    // Four images from 110 run 110, 111, 0 and 1, so slot 6 gets 0 and the front ends at 2. A deal
    // ignores DrawFromFront false and sets it true again.
    Deal(2);

    EXPECT_EQ(seat(2).Slots[4].ImageIndex, 110);
    EXPECT_EQ(seat(2).Slots[6].ImageIndex, 0);
    EXPECT_EQ(table().WallFront, 2);
    EXPECT_EQ(table().WallBack, 60);
    EXPECT_TRUE(table().DrawFromFront);
}

TEST_F(DrawTilesTest, TheLeftSeatsOneTileKongsStayInFrontOfItsNewTilesAndNoOtherSeatTouchesThem)
{
    // The left seat holds two one-tile kongs, images 100 and 101.
    seat(1).OneTileKongCount = 2;
    table().OneTileKongImages[1][4] = 100;
    table().OneTileKongImages[1][5] = 101;
    image(100).show();
    image(101).show();
    Draw(2);
    // Seat 2's new tile may go over them; what matters is that no other seat's draw lifts them.
    EXPECT_LT(Stack(100), Stack(seat(2).Slots[4].ImageIndex));

    Draw(1);

    const int newTile = Stack(seat(1).Slots[4].ImageIndex);
    // After the left seat's own draw both kongs lie in front of its new tile, 101 over 100.
    EXPECT_GT(Stack(100), newTile);
    EXPECT_GT(Stack(101), Stack(100));
}

TEST_F(DrawTilesTest, ATileBeyondTheLastSlotEndsTheProgramThroughTheLobby)
{
    // The next slot would be 19 and a deal needs four; the call fails before HandCount changes.
    seat(2).HandStart = 18;
    seat(2).HandCount = 1;

    EXPECT_FALSE(WatchDrawTiles(view, kSeatBits[2], 4, {}));
    EXPECT_TRUE(Failed());
    EXPECT_EQ(seat(2).HandCount, 1);
}

class SmallDrawTilesTest : public SpectatorTest {
protected:
    SmallDrawTilesTest() : SpectatorTest(kSmallScale) {}
};

TEST_F(SmallDrawTilesTest, HandTilesShrinkWithTheScale)
{
    ASSERT_TRUE(WatchDrawTiles(view, kSeatBits[1], 1, {}));
    // Sizes for relative seats 0 to 3 at kSmallScale; both side seats get the same size.
    const QSize sizes[] = {{38, 61}, {27, 52}, {28, 39}, {27, 52}};
    for (int rel = 0; rel < 4; ++rel)
        EXPECT_EQ(QSize(table().TileW[rel], table().TileH[rel]), sizes[rel]) << rel;
}
