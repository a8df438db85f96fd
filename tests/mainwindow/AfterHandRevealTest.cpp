/*
 * Tests how the tiles listed for reveal at the end of a won hand react to clicks, using the
 * InputTest fixture's Press helper. The fixture puts the table online in mode 1 with seat 2 as
 * winner and lays out the wall, and ListWallTiles then fills the reveal list. A pressed listed
 * tile moves to row place k and shows WallRevealTiles[k]. Its list entry is cleared to -1, and the
 * tile stacked above it may drop into its old place. Concealed kong tiles turn face up where they
 * lie.
 */
#include "InputFixture.h"

#include "mainwindow/AfterHandReveal.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "model/TileCodes.h"
#include "model/Wall.h"

namespace {

class AfterHandRevealTest : public InputTest {
protected:
    AfterHandRevealTest()
    {
        table().Online = true;
        table().Oper_Mode = 1;
        table().WinnerSeat = 2;
        SetWallTileSizes(table());
        LayOutWall(controls(), table());
    }

    ImageControl* Tile(int image) { return controls().MJ_Image[image]; }

    // The wall-reveal list as the reveal message leaves it, for the cursors at the end of a hand.
    void ListWallTiles(int16_t wallBack, int16_t wallFront, int frontTiles)
    {
        table().WallBack = wallBack;
        table().WallFront = wallFront;
        table().WallRevealCount = static_cast<uint8_t>(2 + frontTiles);
        table().WallRevealImages[0] = wallBack;
        // Entry 1 is the back's partner. An even back such as 60 gives 61. An odd back such as 61
        // gives (61 + 109) % 112 = 58, three images further down.
        table().WallRevealImages[1] = static_cast<int16_t>(wallBack % 2 == 0 ? (wallBack + 1) % 112 : (wallBack + 109) % 112);
        for (int k = 2; k < 2 + frontTiles; ++k)
            table().WallRevealImages[k] = static_cast<int16_t>((wallFront + k - 2) % 112);
        table().WallRevealTiles = {0x81, 0x82, 0x83, 0x84, 0x85};
        for (int16_t image : table().WallRevealImages)
            Tile(image)->show();
    }

    // The row place of list entry k is 45 pixels wide and starts at x = 400, so entry 3 (image 41
    // in the first test) lies at x = 535 and shows WallRevealTiles[3], 0x84.
    QRect RowPlace(int place) { return {400 + 45 * place, 340, 45, 60}; }
};

TEST_F(AfterHandRevealTest, FrontTilesGoToTheirPlacesInTheRowAndUpperTilesDrop)
{
    ListWallTiles(60, 40, 3); // entries 2-4: images 40, 41, 42
    const QPoint lowerPlace = Tile(41)->pos();
    // A right press reveals the tile, and so does the middle press further down.
    Press(Tile(41), Qt::RightButton);
    EXPECT_EQ(Tile(40)->pos(), lowerPlace) << "the upper tile drops into the lower one's place";
    EXPECT_EQ(Tile(41)->geometry(), RowPlace(3));
    EXPECT_EQ(Tile(41)->PictureId(), hand.ids.TilePics[TilePicture(0, 0x84)]);

    Press(Tile(40), Qt::MiddleButton);
    EXPECT_EQ(Tile(40)->geometry(), RowPlace(2));
    // Both revealed entries are cleared to -1.
    EXPECT_EQ(table().WallRevealImages[2], -1);
    EXPECT_EQ(table().WallRevealImages[3], -1);
}

TEST_F(AfterHandRevealTest, NothingDropsWhenTheUpperTileWentFirstOrWasDrawn)
{
    ListWallTiles(60, 40, 3);
    // The upper tile 40 is revealed first, so later, when its lower tile 41 is pressed, nothing
    // stands above 41 to drop.
    Press(Tile(40));
    const QRect upper = Tile(40)->geometry();
    Press(Tile(41));
    EXPECT_EQ(Tile(40)->geometry(), upper);

    ListWallTiles(60, 41, 3); // a lower first front tile: its upper tile was drawn
    const QPoint beforeForty = Tile(40)->pos();
    Press(Tile(41));
    EXPECT_EQ(Tile(40)->pos(), beforeForty);
    const QPoint lowerPlace = Tile(43)->pos();
    // Entry 3 is image 43, and its upper tile 42 is still standing, so 42 drops.
    Press(Tile(43));
    EXPECT_EQ(Tile(42)->pos(), lowerPlace);
}

TEST_F(AfterHandRevealTest, BackTilesDropOnlyBelowAnEvenWallBack)
{
    ListWallTiles(60, 10, 0); // entries 60 and 61, on the top side
    const QPoint lowerPlace = Tile(61)->pos();
    Press(Tile(61));
    EXPECT_EQ(Tile(60)->pos(), lowerPlace);
    EXPECT_LT(hand.StackPosition(Tile(60)), hand.StackPosition(Tile(59))) << "sent behind the top side's tiles";
    EXPECT_EQ(Tile(61)->geometry(), RowPlace(1));

    ListWallTiles(61, 10, 0); // entries 61 and 58
    // With an odd back, the partner 58 lies three images lower, and neither pressed tile lets 60
    // or 57 drop.
    const QPoint sixty = Tile(60)->pos();
    const QPoint fiftySeven = Tile(57)->pos();
    Press(Tile(61));
    Press(Tile(58));
    EXPECT_EQ(Tile(60)->pos(), sixty);
    EXPECT_EQ(Tile(57)->pos(), fiftySeven);
    EXPECT_EQ(Tile(58)->geometry(), RowPlace(1));
}

TEST_F(AfterHandRevealTest, ImageZeroCountsAsAStandingUpperTile)
{
    const struct {
        const char* what;
        int16_t wallBack;
        int16_t wallFront;
        int frontTiles;
    } cases[] = {
        {"the back of the wall starts at the first stack", 0, 40, 0},
        {"the front of the wall runs over the end into the first stack", 60, 111, 3}, // 111, 0, 1
    };
    for (const auto& c : cases) {
        // The wall is laid out again so that each case starts from untouched positions.
        LayOutWall(controls(), table());
        ListWallTiles(c.wallBack, c.wallFront, c.frontTiles);
        // In both cases image 1 is listed with image 0 above it, and image 0 must still drop.
        const QPoint lowerPlace = Tile(1)->pos();
        Press(Tile(1));
        EXPECT_EQ(Tile(0)->pos(), lowerPlace) << c.what;
    }
}

TEST_F(AfterHandRevealTest, ConcealedKongTurnsFaceUpWhereItLies)
{
    table().ConcealedKongCount = 1;
    table().ConcealedKongImages[0] = 70;
    table().ConcealedKongTiles[0] = 0x45;
    // View 2 selects the picture set, so the tile shows TilePicture(2, 0x45).
    table().ConcealedKongViews[0] = 2;
    const QRect place = Tile(70)->geometry();
    Press(Tile(70));
    EXPECT_EQ(Tile(70)->PictureId(), hand.ids.TilePics[TilePicture(2, 0x45)]);
    EXPECT_EQ(Tile(70)->geometry(), place);
    EXPECT_EQ(table().ConcealedKongImages[0], -1);

    // The picture is cleared so that the check can see whether a second press sets it again; the
    // kong's entry is already -1.
    Tile(70)->ClearPicture();
    Press(Tile(70));
    EXPECT_FALSE(Tile(70)->HasPicture()) << "a second click does nothing";
}

TEST_F(AfterHandRevealTest, NothingIsRevealedAfterADrawnHandOrOutOfTurn)
{
    const struct {
        const char* what;
        int16_t winner;
        int16_t mode;
        bool online;
    } cases[] = {{"a drawn hand", -1, 1, true}, {"after a time-out", 2, 3, true}, {"offline", 2, 1, false}};
    for (const auto& c : cases) {
        // The list is rebuilt for each case, and each case breaks one of the fixture's online,
        // mode 1 or winner-seat settings; entry 3 must keep image 41.
        ListWallTiles(60, 40, 3);
        table().WinnerSeat = c.winner;
        table().Oper_Mode = c.mode;
        table().Online = c.online;
        const QRect before = Tile(41)->geometry();
        Press(Tile(41));
        EXPECT_EQ(Tile(41)->geometry(), before) << c.what;
        EXPECT_EQ(table().WallRevealImages[3], 41) << c.what;
    }
}

} // namespace
