/*
 * Checks how a hu claim and the end-of-round reveal lay out the table. HuTest records the first
 * winner and colours it on the score sheet, and a later hu changes nothing. A local win moves the
 * discard to the end of its row only for the hand size that takes it. RevealTest feeds RevealHands
 * four tiles per call for each seat, and tiles are recorded only while concealed tiles remain.
 * Once the last hand is known, the rows are sorted, shown face up and resized, and a winner's
 * winning tile stays apart. The spectator tests check how a watched local hand is sorted and shown
 * face up.
 */
#include "PlayFixture.h"

#include "model/TileCodes.h"
#include "results/HandResults.h"
#include "results/Score.h"

namespace {

class HuTest : public PlayTest {
protected:
    // Colours reads the score sheet's id colour for all four seats in seat order.
    Score& score() { return client->results->ScoreForm(); }
    std::array<int32_t, 4> Colours() { return {score().IdColor(0), score().IdColor(1), score().IdColor(2), score().IdColor(3)}; }
};

TEST_F(HuTest, TheFirstWinnerIsMarkedOnTheResultSheetAndASecondChangesNothing)
{
    Deal(2, std::vector<int16_t>(13, 0x41));
    table().LastDiscardImage = 100;
    image(100).setGeometry(494, 359, 36, 50);
    // After seat 2's hu, its colour is 0xFF and the others stay 0xFF00. The discard image stays in
    // the centre for a remote winner.
    ASSERT_TRUE(play().ApplyClaim(128, kSeatBits[2], {0, 0, 0}));
    EXPECT_EQ(table().WinnerSeat, 2);
    EXPECT_EQ(Colours(), (std::array<int32_t, 4>{0xFF00, 0xFF00, 0xFF, 0xFF00}));
    EXPECT_EQ(image(100).geometry(), QRect(494, 359, 36, 50));

    ASSERT_TRUE(play().ApplyClaim(128, kSeatBits[1], {0, 0, 0}));
    EXPECT_EQ(table().WinnerSeat, 2);
    EXPECT_EQ(Colours(), (std::array<int32_t, 4>{0xFF00, 0xFF00, 0xFF, 0xFF00}));
}

TEST_F(HuTest, ALocalWinOnADiscardStandsItAtTheEndOfTheRow)
{
    struct Case {
        int held;
        bool moved;
    };
    // With 13 held, the discard's image moves to x 19 + (4 + 13) * 48 = 835, y 564, at 48x78 with
    // the local picture. With 14 held, it stays in the centre.
    for (const Case c : {Case{13, true}, Case{14, false}}) {
        SCOPED_TRACE(c.held);
        // Seat bits are set again after the reset so that kLocalBit and kSeatBits find their
        // seats.
        ResetRoundData(table());
        for (int r = 0; r < kSeatCount; ++r)
            seat(r).SeatBit = kSeatBits[r];
        table().WallFront = 0;
        Deal(0, std::vector<int16_t>(static_cast<size_t>(c.held), 0x41));
        table().LastDiscardImage = 100;
        table().LastDiscardTile = 0x85;
        image(100).setGeometry(494, 359, 36, 50);
        ASSERT_TRUE(play().ApplyClaim(128, kLocalBit, {0, 0, 0}));
        EXPECT_EQ(table().WinnerSeat, 0);
        const QRect expected(19 + (4 + c.held) * 48, 564, 48, 78);
        EXPECT_EQ(image(100).geometry(), c.moved ? expected : QRect(494, 359, 36, 50));
        if (c.moved) {
            EXPECT_EQ(picture(100), TilePicture(0, 0x85));
        }
        EXPECT_EQ(seat(0).HandCount, c.held);
    }
}

class RevealTest : public PlayTest {
protected:
    // Sends a seat's tiles as the reveal message does, four to a call, first tile in element 3.
    void Reveal(int r, const std::vector<int16_t>& tiles)
    {
        // Each group is filled from element 3 down. For example, {0x11} becomes {0, 0, 0, 0x11},
        // and a short last group keeps zeros in its front elements.
        for (size_t k = 0; k < tiles.size(); k += 4) {
            std::array<int16_t, 4> group{};
            for (size_t j = 0; j < 4 && k + j < tiles.size(); ++j)
                group[3 - j] = tiles[k + j];
            ASSERT_TRUE(play().RevealHands(kSeatBits[r], group));
        }
    }
    // Reads n tiles of a seat's row, starting at slot 4.
    std::vector<int16_t> Row(int r, int n)
    {
        std::vector<int16_t> row;
        for (int s = 4; s < 4 + n; ++s)
            row.push_back(seat(r).Slots[s].Tile);
        return row;
    }
};

TEST_F(RevealTest, TilesAreRecordedWhileTheSeatHasConcealedTilesLeft)
{
    Deal(1, {0x41, 0x41});
    // Element 3 is read first. 0x31 and 0x822 fill seat 1's two concealed tiles, and 0x113 and
    // 0x14 are dropped because HandCount has reached 0.
    ASSERT_TRUE(play().RevealHands(kSeatBits[1], {0x14, 0x113, 0x822, 0x31}));
    EXPECT_EQ(table().RevealedTiles[0][0], 0x31);
    EXPECT_EQ(table().RevealedTiles[0][1], 0x22); // bits 8-11 dropped
    EXPECT_EQ(table().RevealedTiles[0][2], 0);
    EXPECT_EQ(seat(1).HandCount, 0);
    // Seat 1 has no concealed tile left, so 0x45 is not recorded.
    ASSERT_TRUE(play().RevealHands(kSeatBits[1], {0, 0, 0, 0x45}));
    EXPECT_EQ(table().RevealedTiles[0][2], 0);

    // A local reveal sets the reveal tile sizes for every seat: widths 48, 45, 36, 45 and heights
    // 60, 35, 39, 35.
    ASSERT_TRUE(play().RevealHands(kLocalBit, {0x11, 0x11, 0x11, 0x11}));
    EXPECT_EQ(table().TileW, (std::array<int16_t, 4>{48, 45, 36, 45}));
    EXPECT_EQ(table().TileH, (std::array<int16_t, 4>{60, 35, 39, 35}));
}

TEST_F(RevealTest, OnceEveryHandIsKnownTheTableIsLaidOpen)
{
    Deal(0, {0x43, 0x41});
    Deal(1, std::vector<int16_t>(4, 0));
    Deal(2, std::vector<int16_t>(4, 0));
    Deal(3, std::vector<int16_t>(4, 0));
    // The left seat's place is kept to check that relaying only resizes the tile to 45x35.
    const QPoint leftPlace = slotImage(1, 5).pos();
    table().LastDiscardImage = 100;
    image(100).setGeometry(494, 359, 36, 50);
    // Seats 1 and 2 stay backs. Seat 3's reveal completes the known hands and triggers the laying
    // open.
    Reveal(1, {0x45, 0x41, 0x17, 0x83});
    Reveal(2, {0x22, 0x21, 0x24, 0x23});
    EXPECT_EQ(picture(slotImage(1, 4)), 43); // still backs until the last hand is known
    Reveal(3, {0x89, 0x81, 0x85, 0x82});

    EXPECT_EQ(Row(1, 4), (std::vector<int16_t>{0x83, 0x41, 0x45, 0x17}));
    EXPECT_EQ(Row(2, 4), (std::vector<int16_t>{0x21, 0x22, 0x23, 0x24}));
    EXPECT_EQ(picture(slotImage(1, 4)), TilePicture(1, 0x83));
    EXPECT_EQ(picture(slotImage(3, 7)), TilePicture(3, 0x89));
    EXPECT_EQ(slotImage(1, 5).geometry(), QRect(leftPlace, QSize(45, 35)));
    EXPECT_EQ(slotImage(2, 4).size(), QSize(36, 39));
    EXPECT_EQ(picture(slotImage(0, 4)), TilePicture(0, 0x43)); // the local hand lies face up, unsorted
    EXPECT_EQ(slotImage(0, 4).size(), QSize(48, 78));
    EXPECT_EQ(image(100).geometry(), QRect(494, 359, 36, 50)); // no winner: the discard stays
}

TEST_F(RevealTest, TheWinnersWinningTileStaysApart)
{
    struct Case {
        const char* name;
        int winner;
        int held;
    };
    // Hands of 10 and 4 tiles win on a discard, and 11 tiles, where (11 - 2) % 3 == 0, win by the
    // seat's own draw.
    for (const Case& c : {Case{"left on a discard", 1, 10}, Case{"right by its own draw", 3, 11},
                          Case{"opposite on a discard", 2, 4}}) {
        SCOPED_TRACE(c.name);
        ResetRoundData(table());
        for (int r = 0; r < kSeatCount; ++r)
            seat(r).SeatBit = kSeatBits[r];
        table().WallFront = 0;
        for (int r = 1; r < kSeatCount; ++r)
            Deal(r, std::vector<int16_t>(static_cast<size_t>(r == c.winner ? c.held : 1), 0));
        table().WinnerSeat = static_cast<int16_t>(c.winner);
        table().LastDiscardImage = 100;
        table().LastDiscardTile = 0x85;
        std::vector<int16_t> tiles;
        for (int k = 0; k < c.held; ++k)
            tiles.push_back(static_cast<int16_t>(0x89 - k % 9));
        for (int r = 1; r < kSeatCount; ++r)
            Reveal(r, r == c.winner ? tiles : std::vector<int16_t>{0x11});

        // The row starts at slot 4, so its last slot is 4 + held - 1.
        const int last = 4 + c.held - 1;
        const ImageControl& lastImage = slotImage(c.winner, last);
        if ((c.held - 2) % 3 == 0) { // by its own draw: the last tile stays last and unsorted
            EXPECT_EQ(seat(c.winner).Slots[last].Tile, tiles.back());
            EXPECT_EQ(seat(c.winner).Slots[4].Tile, 0x81);
            EXPECT_EQ(picture(lastImage), TilePicture(c.winner, tiles.back()));
            continue;
        }
        // On a discard, image 100 takes the winner's picture of 0x85. The opposite seat with 4
        // held puts it at x 842 - 8 * 36 - 5 = 549.
        EXPECT_EQ(picture(100), TilePicture(c.winner, 0x85));
        switch (c.winner) {
        case 1:
            EXPECT_EQ(image(100).geometry(), QRect(lastImage.x() - 5, lastImage.y() + 22, 45, 35));
            EXPECT_GT(stack(image(100)), stack(lastImage));
            break;
        case 2:
            EXPECT_EQ(image(100).geometry(), QRect(842 - (4 + c.held) * 36 - 5, 122, 36, 39));
            break;
        default:
            break;
        }
    }
}

class SpectatorRevealTest : public RevealTest {};

TEST_F(SpectatorRevealTest, AWatchedHandIsSortedAndLaidAtTheRevealSize)
{
    // In watch mode the local hand is sorted to 0x41, 0x43 and laid at the 48x60 reveal size
    // instead of 48x78.
    table().WatchMode = true;
    Deal(0, {0x43, 0x41});
    for (int r = 1; r < kSeatCount; ++r) {
        Deal(r, {0});
        Reveal(r, {0x11});
    }
    EXPECT_EQ(Row(0, 2), (std::vector<int16_t>{0x41, 0x43}));
    EXPECT_EQ(slotImage(0, 4).size(), QSize(48, 60));
}

// Once the wild tile is known the sort turns up only the tiles it moves; a spectator still sees
// every tile of the watched hand face up when it is laid open.
TEST_F(SpectatorRevealTest, EveryWatchedTileIsTurnedUpAlsoWhereTheSortMovedNothing)
{
    table().WatchMode = true;
    for (int r = 1; r < kSeatCount; ++r)
        Deal(r, {0});
    Deal(0, {0x41, 0x43});
    // Clearing both pictures means that only the reveal can give them faces.
    slotImage(0, 4).ClearPicture(); // the backs the spectator watched
    slotImage(0, 5).ClearPicture();
    // With the wild tile known, both tiles must still get their pictures, 144 + 18 and 144 + 20,
    // even where the sort moved nothing.
    table().WildTile = 0x49;
    for (int r = 1; r < kSeatCount; ++r)
        Reveal(r, {0x11});
    EXPECT_EQ(picture(slotImage(0, 4)), 144 + 18);
    EXPECT_EQ(picture(slotImage(0, 5)), 144 + 20);
}

} // namespace
