#include "PlayFixture.h"

#include "model/HandReset.h"
#include "model/TileCodes.h"
#include "play/TileSizes.h"

namespace {

class DiscardTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayerRecord& left = client->link->PlayerInfo[1];
        left.VoiceSet = QStringLiteral("27");
        left.VoiceStyle = QStringLiteral("10");
        left.Sex = 1;
        left.VoiceSex = 3;
    }

    // Lays a discard of seat d into its river: the image waits in the centre, then a tile arrives
    // for a seat whose hand is emptied first (the right seat for a local discard).
    void LayIntoRiver(int d, int index)
    {
        table().LastDiscarder = static_cast<uint8_t>(d);
        table().LastDiscardTile = 0x22;
        table().LastDiscardImage = static_cast<int16_t>(index);
        seat(3).HandCount = 0;
        table().WallFront = 0; // the receiver's tiles never take the river's images
        ASSERT_TRUE(play().ReceiveTiles(kSeatBits[3], 4, {}));
    }
};

TEST_F(DiscardTest, AnotherSeatsDiscardLiesInTheCentreAndIsNamed)
{
    struct Case {
        int seat;
        QRect centre; // half a hand tile up and left of the table's centre, at the discard size
        int picture;
        bool inFront;
    };
    const std::vector<Case> cases = {
        {1, {494, 351, 48, 35}, 36 + 18 + 4, true}, // (1024 - 35) / 2 = 494.5, to the even 494
        {2, {494, 359, 30, 36}, 72 + 18 + 4, true},
        {3, {494, 351, 48, 35}, 108 + 18 + 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        Deal(c.seat, {0x41, 0x41, 0x41});
        const int last = seat(c.seat).Slots[6].ImageIndex;
        voices.played.clear();
        ASSERT_TRUE(play().ShowDiscard(kSeatBits[c.seat], 0x45));
        EXPECT_EQ(TakeSleeps(), std::vector<int>{50});
        EXPECT_EQ(table().LastDiscardTile, 0x45);
        EXPECT_EQ(table().LastDiscarder, c.seat);
        EXPECT_EQ(table().LastDiscardImage, last);
        EXPECT_EQ(image(last).geometry(), c.centre);
        EXPECT_EQ(picture(last), c.picture);
        const int neighbour = seat(c.seat).Slots[5].ImageIndex;
        EXPECT_EQ(stack(image(last)) > stack(image(neighbour)), c.inFront);
        EXPECT_EQ(seat(c.seat).HandCount, 2);
        EXPECT_EQ(voices.played.size(), 1);
    }
}

TEST_F(DiscardTest, TheVoiceNamesTheTileInTheDiscardersVoice)
{
    Deal(1, {0x41});
    ASSERT_TRUE(play().ShowDiscard(kSeatBits[1], 0x45));
    EXPECT_EQ(voices.played, QStringList{"v27101385.wav 0"});

    voices.played.clear();
    linkSeams->soundOn = false;
    Deal(1, {0x41});
    ASSERT_TRUE(play().ShowDiscard(kSeatBits[1], 0x45));
    EXPECT_TRUE(voices.played.isEmpty());
    EXPECT_EQ(seat(1).HandCount, 0);
}

// A seat with no concealed tile left has no image to show its discard by: the showing is skipped,
// the discard is still recorded and the game goes on. The previous discard, already in its river,
// is no longer the waiting one: the next arrival leaves it where it lies.
TEST_F(DiscardTest, ADiscardOfASeatWithoutTilesIsRecordedButNotShown)
{
    LayIntoRiver(1, 90);
    const QRect inRiver = image(90).geometry();
    const SeatRecord before = seat(2);
    ASSERT_TRUE(play().ShowDiscard(kSeatBits[2], 0x45));
    EXPECT_EQ(table().LastDiscarder, 2);
    EXPECT_EQ(table().LastDiscardTile, 0x45);
    EXPECT_EQ(table().LastDiscardImage, -1);
    EXPECT_EQ(seat(2).HandCount, 0);
    EXPECT_FALSE(Ended());

    TakeSleeps();
    ASSERT_TRUE(play().ReceiveTiles(kSeatBits[1], 1, {}));
    EXPECT_TRUE(TakeSleeps().empty());
    EXPECT_EQ(image(90).geometry(), inRiver);
    EXPECT_EQ(seat(2).NextDiscardX, before.NextDiscardX);
    EXPECT_EQ(seat(2).NextDiscardY, before.NextDiscardY);
}

TEST_F(DiscardTest, TheLocalDiscardReportedBackMovesNothing)
{
    Deal(0, {0x41, 0x42});
    table().LastDiscardImage = 90;
    image(90).setGeometry(494, 359, 36, 50);
    ASSERT_TRUE(play().ShowDiscard(kLocalBit, 0x45));
    EXPECT_EQ(voices.played.size(), 1);
    EXPECT_EQ(table().LastDiscarder, 0);
    EXPECT_EQ(table().LastDiscardImage, 90);
    EXPECT_EQ(image(90).geometry(), QRect(494, 359, 36, 50));
    EXPECT_EQ(seat(0).HandCount, 2);
}

TEST_F(DiscardTest, ATileZeroOnlyClearsTheDiscardsTileSoTheWaitingOneStays)
{
    Deal(1, {0x41, 0x41});
    Discard(1, 0x45);
    const int waiting = table().LastDiscardImage;
    const QRect centre = image(waiting).geometry();
    voices.played.clear();
    ASSERT_TRUE(play().ShowDiscard(kSeatBits[2], 0));
    EXPECT_EQ(table().LastDiscardTile, 0);
    EXPECT_TRUE(TakeSleeps().empty());
    EXPECT_TRUE(voices.played.isEmpty());
    ASSERT_TRUE(play().ReceiveTiles(kSeatBits[2], 1, {}));
    EXPECT_EQ(image(waiting).geometry(), centre);
}

TEST_F(DiscardTest, RiversRunInRowsOfEightAndTheNinthStartsTheNextRow)
{
    struct Case {
        int seat;
        QPoint second;
        QPoint ninth;
        QSize size;
    };
    const std::vector<Case> cases = {
        {0, {358 + 36, 438}, {358, 438 - 50 + 18}, {36, 50}},
        {1, {287 - 5, 238 + 18}, {287 + 43, 238}, {48, 35}},
        {2, {635 - 30, 238}, {635, 238 + 36 - 14}, {30, 36}},
        {3, {758 - 5, 438 - 18}, {758 - 43, 438}, {48, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        for (int k = 0; k < 9; ++k)
            LayIntoRiver(c.seat, 80 + k);
        EXPECT_EQ(image(81).geometry(), QRect(c.second, c.size));
        EXPECT_EQ(image(88).geometry(), QRect(c.ninth, c.size));
        ResetTableDisplay(client->tableContext);
        table().RightDiscardCount = 0;
    }
}

TEST_F(DiscardTest, TheRightRiverKeepsEarlierTilesOfARowAndLaterRowsInFront)
{
    for (int k = 0; k < 9; ++k)
        LayIntoRiver(3, 80 + k);
    for (int k = 0; k < 7; ++k)
        EXPECT_GT(stack(image(80 + k)), stack(image(81 + k))) << k;
    EXPECT_GT(stack(image(88)), stack(image(80)));

    for (int k = 9; k < 17; ++k)
        LayIntoRiver(3, 80 + k);
    for (int k = 8; k < 15; ++k)
        EXPECT_GT(stack(image(80 + k)), stack(image(81 + k))) << k;
    EXPECT_GT(stack(image(96)), stack(image(88)));
    EXPECT_GT(stack(image(88)), stack(image(80)));
    EXPECT_EQ(table().RightDiscardCount, 17);
}

// The right seat's list holds three rows; a longer river still lays its tiles and keeps the list
// within bounds.
TEST_F(DiscardTest, ARightRiverLongerThanThreeRowsKeepsItsListInBounds)
{
    for (int k = 0; k < 26; ++k)
        LayIntoRiver(3, 80 + k);
    EXPECT_EQ(table().RightDiscardCount, 24);
    EXPECT_EQ(table().RightDiscardImages[23], 103);
    EXPECT_EQ(image(105).size(), QSize(48, 35));
    EXPECT_FALSE(Ended());
}

class SmallScreenRiverTest : public PlayTest {
protected:
    SmallScreenRiverTest() : PlayTest({800, 600}) {}
};

// Scaled cursors are rounded at every step; the 5 pixels per tile and the 40 at a new row are not
// scaled.
TEST_F(SmallScreenRiverTest, TheLeftRiverOnASmallScreen)
{
    for (int k = 0; k < 9; ++k) {
        table().LastDiscarder = 1;
        table().LastDiscardTile = 0x22;
        table().LastDiscardImage = static_cast<int16_t>(80 + k);
        seat(2).HandCount = 0;
        table().WallFront = 0;
        ASSERT_TRUE(play().ReceiveTiles(kSeatBits[2], 4, {}));
    }
    EXPECT_EQ(image(80).geometry(), QRect(224, 186, 38, 27));
    EXPECT_EQ(image(81).geometry(), QRect(219, 200, 38, 27));
    EXPECT_EQ(image(88).geometry(), QRect(258, 186, 38, 27));
    table().TileW[1] = 0;
    EXPECT_EQ(TileWidth(table(), 1, TileUse::River), 38); // 37.5 to the even 38
    EXPECT_EQ(table().TileW[1], 0);
}

} // namespace
