/*
 * Checks how discards are laid in each seat's river. WatchDiscard moves the seat's last concealed
 * image into rows of eight and speaks the tile; while live, it also shows the tile enlarged for a
 * second. TakeDiscardFromRiver gives a claimed place back, and WatchLayStartTiles lays restored
 * rivers face down from wall images. The right seat keeps a list of at most 24 river images whose
 * rows are restacked as they fill, and a 25th restored tile for that list fails.
 */
#include "SpectatorFixture.h"

#include <QLabel>

#include "model/DesignScale.h"
#include "model/TileCodes.h"
#include "spectator/ClaimWork.h"
#include "spectator/Discard.h"
#include "spectator/StartTiles.h"

namespace {

class RiversTest : public SpectatorTest {
protected:
    // Takes the scale so the small-scale fixture can reuse every helper.
    explicit RiversTest(float scale = 1.0f) : SpectatorTest(scale) {}

    // One discard of the seat: the tile shown by `image` is its only concealed tile.
    void DiscardWith(int rel, int index, int16_t tile = 0x43)
    {
        // A one-tile hand at `index` makes that image the one discarded.
        GiveHand(rel, 1, index);
        WatchDiscard(view, kSeatBits[rel], tile);
    }

    // The right seat's river list as laid: each entry's row is stacked with its oldest tile in
    // front, and the newest row lies in front of the row before it.
    void ExpectRightRiverStacking(int n)
    {
        const auto& list = table().RightDiscardImages;
        // Rows of eight, capped at the third: n = 10 gives row 1 starting at entry 8, and n = 24
        // gives row 2 starting at 16.
        const int row = std::min((n - 1) / 8, 2);
        const int rowStart = 8 * row;
        for (int e = rowStart + 1; e < n; ++e)
            EXPECT_GT(Stack(list[e - 1]), Stack(list[e])) << "entry " << e << " of " << n;
        if (row == 0)
            return;
        // Every entry of the row before lies under the newest entry.
        for (int e = rowStart - 8; e < rowStart; ++e)
            EXPECT_LT(Stack(list[e]), Stack(list[n - 1])) << "entry " << e << " of " << n;
        for (int e = rowStart - 7; e < rowStart; ++e)
            EXPECT_GT(Stack(list[e - 1]), Stack(list[e])) << "previous row, entry " << e << " of " << n;
    }
};

// One seat's expected river: the first, second and ninth places, the river tile size, and the hand
// tile size restored after a discard.
struct RiverCase {
    int rel;
    QPoint first, second, ninth;
    QSize size;
    QSize handSize;
};

// At scale 1, from the river origins (358, 438), (287, 238), (635, 238), (758, 438).
const RiverCase kRivers[] = {
    {0, {358, 438}, {394, 438}, {358, 406}, {36, 50}, {48, 78}},
    {1, {287, 238}, {282, 256}, {330, 238}, {48, 35}, {35, 66}},
    {2, {635, 238}, {605, 238}, {635, 260}, {30, 36}, {36, 50}},
    {3, {758, 438}, {753, 420}, {715, 438}, {48, 35}, {35, 66}},
};

} // namespace

TEST_F(RiversTest, DiscardsLieInRowsOfEightAndTheEighthMovesTheCursorToTheNextRowAtOnce)
{
    for (const RiverCase& c : kRivers) {
        SCOPED_TRACE(testing::Message() << "seat " << c.rel);
        // Seat 0 uses images 10 to 18, seat 1 20 to 28 and so on, so no two seats share an image.
        const int firstImage = 10 + 10 * c.rel;
        for (int i = 0; i < 9; ++i) {
            DiscardWith(c.rel, firstImage + i);
            EXPECT_EQ(table().LastDiscardImage, firstImage + i);
            EXPECT_EQ(table().LastDiscarder, c.rel);
            EXPECT_EQ(QPoint(table().LastDiscardLeft, table().LastDiscardTop), image(firstImage + i).pos());
            // The eighth discard already moves the cursor to the next row's origin: along x for
            // seats 0 and 2, along y for seats 1 and 3.
            if (i == 7) {
                EXPECT_EQ(c.rel % 2 == 0 ? seat(c.rel).NextDiscardX : seat(c.rel).NextDiscardY,
                          c.rel % 2 == 0 ? seat(c.rel).DiscardRowX : seat(c.rel).DiscardRowY);
            }
        }
        EXPECT_EQ(image(firstImage).geometry(), QRect(c.first, c.size));
        EXPECT_EQ(image(firstImage + 1).pos(), c.second);
        EXPECT_EQ(image(firstImage + 8).pos(), c.ninth);
        EXPECT_EQ(image(firstImage + 8).PictureId(), Picture(TilePicture(c.rel, 0x43)));
        EXPECT_EQ(QSize(table().TileW[c.rel], table().TileH[c.rel]), c.handSize) << "the hand size is back";
    }
}

TEST_F(RiversTest, AClaimedEighthTileGivesItsPlaceBackAndTheNextDiscardMovesToTheNextRowAgain)
{
    for (int i = 0; i < 8; ++i)
        DiscardWith(2, 30 + i);
    // Taking the eighth tile gives its place back, 635 - 210 = 425.
    ASSERT_TRUE(TakeDiscardFromRiver(view));
    EXPECT_EQ(seat(2).NextDiscardX, 635 - 7 * 30);

    DiscardWith(2, 40);

    EXPECT_EQ(image(40).pos(), QPoint(635 - 7 * 30, 238));
    // Laying there moves the cursor to the ninth place, (635, 260), at once again.
    EXPECT_EQ(QPoint(seat(2).NextDiscardX, seat(2).NextDiscardY), QPoint(635, 260));
}

TEST_F(RiversTest, TheRightRiversRowsAreRestackedAsTheyFillAndOnlyTwentyFourAreListed)
{
    for (int n = 1; n <= 25; ++n) {
        DiscardWith(3, 30 + n);
        if (n <= 24)
            ExpectRightRiverStacking(n);
    }
    // The list stops at 24, yet the 25th tile, image 55, is still laid and the program keeps
    // running.
    EXPECT_EQ(table().RightDiscardCount, 24);
    EXPECT_EQ(table().LastDiscardImage, 55) << "the 25th discard is laid all the same";
    EXPECT_TRUE(image(55).isVisibleTo(controls().Pic1));
    EXPECT_FALSE(hand.platform.programEnd.ended());
}

TEST_F(RiversTest, TheDiscardersVoiceNamesTheTile)
{
    // Each discard goes to the next seat in turn, and each tile code has its own expected item.
    const std::pair<int16_t, const char*> cases[] = {{0x43, "83.wav"}, {0x85, "45.wav"}, {0x11, "11.wav"}, {0x27, "27.wav"}};
    int rel = 0;
    for (const auto& [tile, item] : cases) {
        DiscardWith(rel, 60 + rel, tile);
        EXPECT_EQ(outlets.log.last(), QStringLiteral("voice %1 %2").arg(rel).arg(QLatin1String(item)));
        rel = (rel + 1) % 4;
    }
}

TEST_F(RiversTest, OnlyTheLiveViewShowsTheDiscardEnlargedForASecond)
{
    DiscardWith(1, 70);
    // Not live, so no pause.
    EXPECT_TRUE(Sleeps().empty());

    // A clock that looks at the discard when the window is blocked.
    struct LookingClock final : Clock {
        ImageControl* watched = nullptr;
        std::vector<QRect> seen;
        std::vector<int> sleeps;
        double MonotonicSeconds() override { return 0; }
        void WaitForEvents(double) override {}
        void SleepMilliseconds(int ms) override
        {
            sleeps.push_back(ms);
            seen.push_back(watched->geometry());
        }
    } clock;
    // Image 71 is the one seat 1 discards below.
    clock.watched = &image(71);
    TableContext tableContext{table(), controls(), hand.ids, {clock, hand.platform.programEnd, hand.platform.messageBoxes},
                              hand.hooks};
    SpectatorContext liveView{tableContext, players, state, outlets};
    state.WatchLive = true;
    GiveHand(1, 1, 71);

    WatchDiscard(liveView, kSeatBits[1], 0x43);

    ASSERT_EQ(clock.sleeps, std::vector<int>{1000});
    // 1.2 x 48 x 35 in the middle of the 1024 x 768 table.
    EXPECT_EQ(clock.seen[0], QRect(483, 363, 58, 42));
    // Afterwards it stands in the second place of seat 1's river, (282, 256), because image 70
    // took the first.
    EXPECT_EQ(image(71).geometry(), QRect(QPoint(282, 256), QSize(48, 35)));
}

TEST_F(RiversTest, TheDiscardTakesOnlyTheLastConcealedImageAndTheIndicatorComesToTheFront)
{
    // Images 80 to 82; the discard takes 82, the last, and leaves 80 in place.
    GiveHand(2, 3, 80);
    const QPoint before = image(80).pos();
    // An indicator image that must end on top of Pic1.
    table().IndicatorImage = 99;
    image(99).show();

    WatchDiscard(view, kSeatBits[2], 0x43);

    EXPECT_EQ(seat(2).HandCount, 2);
    EXPECT_EQ(table().LastDiscardImage, 82);
    EXPECT_EQ(image(80).pos(), before);
    EXPECT_EQ(Stack(99), static_cast<int>(controls().Pic1->children().size()) - 1);
}

TEST_F(RiversTest, ADiscardFromAnEmptyHandTakesItsRiverPlaceWithoutAnImage)
{
    seat(3).HandCount = 0;

    // With no hand image LastDiscardImage becomes -1, yet the right river still advances from 438
    // to 420 and counts the place.
    WatchDiscard(view, kSeatBits[3], 0x43);

    EXPECT_EQ(seat(3).HandCount, 0);
    EXPECT_EQ(table().LastDiscardImage, -1);
    EXPECT_EQ(seat(3).NextDiscardY, 420);
    EXPECT_EQ(table().RightDiscardCount, 1);
    EXPECT_FALSE(hand.platform.programEnd.ended());
}

TEST_F(RiversTest, RestoredRiversAreLaidFaceDownFromTheWallImagesAfterTheRestoresOwn)
{
    table().WallFront = 20;
    table().StartTileCounter = 30;
    table().LastDiscarder = 1;

    // Counts per relative seat are 3, 2, 4 and 1, and 40 is the counter limit. With the front at
    // 20 and the counter at 30, the first river image is 50, and ten tiles bring the counter to
    // 40.
    ASSERT_TRUE(WatchLayStartTiles(view, {3, 2, 4, 1}, 40));

    const std::vector<int> expected[4] = {{50, 51, 52}, {53, 54}, {55, 56, 57, 58}, {59}};
    for (int rel = 0; rel < 4; ++rel) {
        for (int index : expected[rel]) {
            EXPECT_EQ(image(index).PictureId(), Picture(LyingBackPicture(rel))) << index;
            EXPECT_TRUE(image(index).isVisibleTo(controls().Pic1));
        }
    }
    EXPECT_EQ(image(50).geometry(), QRect(358, 438, 36, 50));
    EXPECT_EQ(image(51).pos(), QPoint(394, 438));
    EXPECT_EQ(image(53).geometry(), QRect(287, 238, 48, 35));
    EXPECT_EQ(image(59).geometry(), QRect(758, 438, 48, 35));
    EXPECT_EQ(table().StartTileCounter, 40);
    EXPECT_EQ(table().LastDiscardImage, 59);
    // Seat 3 is laid last, so its image 59 becomes the last discard.
    EXPECT_EQ(table().LastDiscarder, 3);
    EXPECT_EQ(table().RightDiscardCount, 1);
    // Seat 0's cursor stands after its three tiles, at 358 + 108 = 466.
    EXPECT_EQ(QPoint(seat(0).NextDiscardX, seat(0).NextDiscardY), QPoint(358 + 3 * 36, 438));
}

TEST_F(RiversTest, RestoredRiversStopForGoodWhenTheUsableImagesRunOut)
{
    table().WallFront = 20;
    table().StartTileCounter = 30;
    table().LastDiscarder = 1;

    ASSERT_TRUE(WatchLayStartTiles(view, {3, 2, 4, 1}, 38));

    // With 38 the laying stops at image 58, before seat 3's tile, so its list stays empty and
    // LastDiscarder keeps 1.
    EXPECT_EQ(table().LastDiscardImage, 58);
    EXPECT_EQ(table().StartTileCounter, 39);
    EXPECT_EQ(table().RightDiscardCount, 0);
    EXPECT_EQ(table().LastDiscarder, 1) << "not every river was laid";
}

TEST_F(RiversTest, RestoredRiverImagesWrapAroundTheWallAndAFullRowStartsTheNext)
{
    table().WallFront = 100;
    table().StartTileCounter = 15;

    // Front 100 plus counter 15 is 115, which wraps to image 3; nine tiles take images 3 to 11,
    // and the ninth starts the next row at y 406.
    ASSERT_TRUE(WatchLayStartTiles(view, {9, 0, 0, 0}, 60));

    EXPECT_EQ(image(3).pos(), QPoint(358, 438));
    EXPECT_EQ(image(11).pos(), QPoint(358, 406));
}

TEST_F(RiversTest, ATwentyFifthRestoredTileOfTheRightRiverEndsTheProgramThroughTheLobby)
{
    // Twenty-five restored tiles for the right seat: the call fails and the list holds 24.
    EXPECT_FALSE(WatchLayStartTiles(view, {0, 0, 0, 25}, 100));
    EXPECT_TRUE(Failed());
    EXPECT_EQ(table().RightDiscardCount, 24);
}

class SmallRiversTest : public RiversTest {
protected:
    SmallRiversTest() : RiversTest(kSmallScale) {}
};

TEST_F(SmallRiversTest, TheBottomRiverStepsByTheScaledWidthAndStillHoldsEight)
{
    const int x0 = seat(0).NextDiscardX;
    for (int i = 0; i < 8; ++i)
        DiscardWith(0, 10 + i);
    // The step is the scaled river width of 28 px, and after eight discards the cursor is back at
    // the row's starting x.
    EXPECT_EQ(image(11).x() - image(10).x(), 28);
    EXPECT_EQ(seat(0).NextDiscardX, x0);
}
