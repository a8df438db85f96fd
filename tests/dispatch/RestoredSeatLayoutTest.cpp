#include <gtest/gtest.h>

#include "dispatch/RestoredSeatLayout.h"
#include "model/ImageControl.h"
#include "model/TableFixture.h"
#include "model/TileCodes.h"

namespace {

constexpr int kHX = 400;
constexpr int kHY = 500;

class RestoredSeatLayoutTest : public ::testing::Test {
protected:
    RestoredSeatLayoutTest()
    {
        ResetRoundDataFull(t.state);
        for (SeatRecord& seat : t.state.SeatTable) {
            seat.HandX = kHX;
            seat.HandY = kHY;
        }
        t.state.WallFront = 100;
        t.state.StartTileCounter = 0;
        t.state.WildTile = 0x41;
    }

    ImageControl& Image(int i) { return *t.controls().MJ_Image[i]; }
    SeatRecord& Seat(int rel) { return t.state.SeatTable[rel]; }
    QRect Geometry(int i) { return Image(i).geometry(); }
    // Position of image i among its siblings in the drawing order, higher is on top.
    int Layer(int i)
    {
        const QObjectList& siblings = Image(i).parentWidget()->children();
        return static_cast<int>(siblings.indexOf(&Image(i)));
    }

    HandTable t;
};

TEST_F(RestoredSeatLayoutTest, TakesImagesFromTheWallFrontAcrossTheWrap)
{
    t.state.WallFront = 110;
    t.state.StartTileCounter = 1;
    EXPECT_EQ(TakeRestoreImage(t.context), 111);
    EXPECT_EQ(TakeRestoreImage(t.context), 0);
    EXPECT_EQ(t.state.StartTileCounter, 3);
}

TEST_F(RestoredSeatLayoutTest, RedDragonBecomesAOneTileKongAndThreeEqualTilesAPeng)
{
    LayRestoredSeat(t.context, 0, {0x23, kRedDragon, 0x23, 0x23}, {0x11, 0x12});
    // The red dragon first, at the anchor, lying face up in view 0 (picture 4), at the meld size.
    EXPECT_EQ(Seat(0).RedKongCount, 1);
    EXPECT_EQ(t.state.OneTileKongImages[0][0], 100);
    EXPECT_EQ(Image(100).PictureId(), 201 + 4);
    EXPECT_EQ(Geometry(100), QRect(kHX, kHY, 45, 56));
    // The peng from slot MeldTop (3) on, 43 pixels apart, marked as a peng.
    EXPECT_EQ(Seat(0).HandStart, 4 + 3);
    EXPECT_EQ(Seat(0).MeldTop, 6);
    for (int k = 0; k < 3; ++k) {
        const TileSlot& slot = Seat(0).Slots[3 + k];
        EXPECT_EQ(slot.Kind, kSlotPeng);
        EXPECT_EQ(slot.Tile, 0x23);
        EXPECT_EQ(slot.ImageIndex, 101 + k);
        EXPECT_EQ(Geometry(101 + k).topLeft(), QPoint(kHX + 43 * (1 + k), kHY));
        EXPECT_EQ(Image(101 + k).PictureId(), 201 + TilePicture(0, 0x23));
    }
    // The concealed tiles stand face up from HandStart on, 48x78, slot kind untouched.
    EXPECT_EQ(Seat(0).HandCount, 2);
    EXPECT_EQ(Seat(0).Slots[7].ImageIndex, 104);
    EXPECT_EQ(Seat(0).Slots[8].Tile, 0x12);
    EXPECT_EQ(Seat(0).Slots[8].Kind, kSlotEmpty);
    EXPECT_EQ(Image(104).PictureId(), 201 + TilePicture(kStandingHandView, 0x11));
    EXPECT_EQ(Image(105).PictureId(), 201 + TilePicture(kStandingHandView, 0x12));
    EXPECT_EQ(Geometry(105), QRect(kHX + 8 * 48, kHY, 48, 78));
    EXPECT_EQ(t.state.TileW[0], 48);
    EXPECT_EQ(t.state.StartTileCounter, 6);
}

// The local hand stands face up in the places, sizes and drawing order of the backs it replaces;
// a spectator's watched hand stands as backs.
TEST_F(RestoredSeatLayoutTest, TheLocalHandStandsFaceUpUnlessWatched)
{
    for (const bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "watching" : "playing");
        ResetRoundDataFull(t.state);
        t.state.WatchMode = watching;
        t.state.StartTileCounter = 0;
        const QObjectList before = Image(100).parentWidget()->children();
        LayRestoredSeat(t.context, 0, {}, {0x89, 0x13, 0x41});
        EXPECT_EQ(Image(100).PictureId(), 201 + (watching ? 7 : 144 + 27 + 8));
        EXPECT_EQ(Image(101).PictureId(), 201 + (watching ? 7 : 144 + 2));
        EXPECT_EQ(Image(102).PictureId(), 201 + (watching ? 7 : 144 + 18));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Geometry(100 + k), QRect(kHX + (4 + k) * 48, kHY, 48, 78));
            EXPECT_FALSE(Image(100 + k).isHidden());
        }
        EXPECT_EQ(Image(100).parentWidget()->children(), before);
    }
}

TEST_F(RestoredSeatLayoutTest, TheFourthOfFourEqualTilesLiesOnTheMiddleOneAndItsSlotIsReused)
{
    LayRestoredSeat(t.context, 0, {0x27, 0x27, 0x29, 0x27, 0x27}, {});
    EXPECT_EQ(Seat(0).MeldTop, 3 + 4);
    EXPECT_EQ(Seat(0).HandStart, 4 + 5);
    // Images 100-102 in a row, 103 (the fourth) 17 pixels above 101, then 0x29 in slot 6.
    EXPECT_EQ(Geometry(103).topLeft(), Geometry(101).topLeft() - QPoint(0, 17));
    EXPECT_GT(Layer(103), Layer(101));
    EXPECT_EQ(Seat(0).Slots[6].Tile, 0x29);
    EXPECT_EQ(Seat(0).Slots[6].ImageIndex, 104);
    EXPECT_EQ(Geometry(104).topLeft(), QPoint(kHX + 43 * 4, kHY));
    for (int slot = 3; slot <= 6; ++slot)
        EXPECT_EQ(Seat(0).Slots[slot].Kind, kSlotPeng) << slot; // four equal tiles mark four slots
}

TEST_F(RestoredSeatLayoutTest, SortingMergesMeldsAndStacksAKongsFourthAcrossTheWrap)
{
    t.state.WallFront = 108;
    LayRestoredSeat(t.context, 2, {0x44, 0x42, 0x43, 0x44, 0x44, 0x44}, {});
    // 2, 3, 4, 4, 4, 4: the last 4 lies on the second 4, two images before it across the wrap.
    const int last = (108 + 5) % 112;
    EXPECT_EQ(last, 1);
    EXPECT_EQ(Geometry(1).topLeft(), Geometry(111).topLeft() - QPoint(0, 17));
    EXPECT_EQ(Seat(2).Slots[5].Tile, 0x43);
    EXPECT_EQ(Seat(2).Slots[5].Kind, kSlotEmpty);
    EXPECT_EQ(Seat(2).Slots[6].Kind, kSlotPeng);
    EXPECT_EQ(Seat(2).MeldTop, 4 + 5);
}

TEST_F(RestoredSeatLayoutTest, WildTilesAndRedDragonsAnywhereAreLaidFirstAndStackUpwards)
{
    LayRestoredSeat(t.context, 0, {0x41, 0x22, kRedDragon, 0x41, 0x22, 0x22}, {});
    EXPECT_EQ(Seat(0).OneTileKongCount, 2);
    EXPECT_EQ(Seat(0).RedKongCount, 1);
    EXPECT_EQ(Seat(0).HandStart, 4 + 3);
    // Wild, red, wild: images 100, 101, 102; the wild kongs beside the red ones, 18 pixels apart.
    EXPECT_EQ(t.state.OneTileKongImages[0][4], 100);
    EXPECT_EQ(t.state.OneTileKongImages[0][0], 101);
    EXPECT_EQ(t.state.OneTileKongImages[0][5], 102);
    EXPECT_EQ(Geometry(100).topLeft(), QPoint(kHX + 45 - 2, kHY));
    EXPECT_EQ(Geometry(102).topLeft(), QPoint(kHX + 45 - 2, kHY - 18));
    EXPECT_EQ(Image(100).PictureId(), 201 + TilePicture(0, 0x41));
    EXPECT_EQ(Seat(0).Slots[3].ImageIndex, 103);
}

TEST_F(RestoredSeatLayoutTest, SideSeatsStepTheirConcealedTilesByHalfATileAndFivePixels)
{
    LayRestoredSeat(t.context, 1, {}, {0x11, 0x12, 0x13});
    // Left seat: slots 4-6 step down by 17.5 and left by 5 pixels, standing backs of view 1.
    EXPECT_EQ(Geometry(100), QRect(kHX - 20, kHY + 70, 35, 66));
    EXPECT_EQ(Geometry(101).topLeft(), QPoint(kHX - 25, kHY + 88)); // 87.5 rounds to the even 88
    EXPECT_EQ(Image(100).PictureId(), 201 + 43);
    EXPECT_GT(Layer(101), Layer(100));

    LayRestoredSeat(t.context, 3, {}, {0x11, 0x12});
    // Right seat: counts from slot + 1 and steps up.
    EXPECT_EQ(Geometry(103), QRect(kHX - 25, kHY - 88, 35, 66));
    EXPECT_EQ(Geometry(104).topLeft(), QPoint(kHX - 30, kHY - 105));
    EXPECT_EQ(Image(104).PictureId(), 201 + 115);
    EXPECT_LT(Layer(104), Layer(103));
}

TEST_F(RestoredSeatLayoutTest, TilesBeyondTheSlotsAndKongColumnsAreLeftOut)
{
    std::vector<int16_t> open;
    for (int16_t tile : {0x21, 0x22, 0x23, 0x24, 0x25})
        open.insert(open.end(), 4, tile);
    for (int k = 0; k < 5; ++k)
        open.push_back(kRedDragon);
    LayRestoredSeat(t.context, 1, open, std::vector<int16_t>(14, 0x31));
    EXPECT_EQ(Seat(1).RedKongCount, 4);
    EXPECT_LE(Seat(1).MeldTop, 21);
    EXPECT_LE(Seat(1).HandStart, 21);
    EXPECT_EQ(Seat(1).HandCount, 0);
    for (const TileSlot& slot : Seat(1).Slots)
        EXPECT_LT(slot.ImageIndex, 112);
}

} // namespace
