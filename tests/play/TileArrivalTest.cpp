/*
 * Checks what ReceiveTiles does as tiles arrive. It covers where dealt and drawn tiles stand for
 * each relative seat, how the wall cursors move, and how far a fresh tile is set apart. It also
 * covers when the local row is sorted or turned down, how images are stacked, and when a waiting
 * discard moves into its river first. The last test checks the failure path when tiles would pass
 * the seat's slots. The Draw helper sends a single tile in element 3 and picks the wall end
 * through DrawFromFront.
 */
#include "PlayFixture.h"

#include "model/TileCodes.h"

namespace {

class TileArrivalTest : public PlayTest {
protected:
    // One tile for relative seat r (element 3), as a draw or a kong replacement.
    bool Draw(int r, int16_t tile = 0x22, bool replacement = false)
    {
        // Clearing DrawFromFront takes the tile from the back cursor, as a kong replacement does.
        table().DrawFromFront = !replacement;
        return play().ReceiveTiles(kSeatBits[r], 1, {0, 0, 0, tile});
    }
};

TEST_F(TileArrivalTest, TheDealStandsEachSeatsTilesInItsRow)
{
    struct Case {
        int seat;
        QRect slot5;     // the second tile of a fresh hand, slot 5
        int picture;
        int zOrder;      // +1 each new tile in front, -1 behind, 0 unchanged
    };
    const std::vector<Case> cases = {
        {0, {19 + 5 * 48, 564, 48, 78}, TilePicture(4, 0x42), 0},
        {1, {163 - 25, 280, 35, 66}, 43, +1},      // 192 + 5 x 35 / 2 = 279.5, to the even 280
        {2, {842 - 5 * 36, 122, 36, 50}, 79, 0},
        {3, {942 - 30, 560 - 105, 35, 66}, 115, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        // Each seat takes images from its own part of the wall, starting at 10 × seat. Its second
        // tile is image 10 × seat + 1, which lands in slot 5.
        table().WallFront = static_cast<int16_t>(10 * c.seat);
        ASSERT_TRUE(play().ReceiveTiles(kSeatBits[c.seat], 4, {0x41, 0x42, 0x43, 0x44}));
        EXPECT_EQ(seat(c.seat).HandCount, 4);
        const int first = 10 * c.seat;
        EXPECT_EQ(seat(c.seat).Slots[5].ImageIndex, first + 1);
        EXPECT_EQ(seat(c.seat).Slots[5].Kind, kSlotConcealed);
        EXPECT_EQ(image(first + 1).geometry(), c.slot5);
        EXPECT_TRUE(image(first + 1).isVisible());
        EXPECT_EQ(picture(first + 1), c.picture);
        // Only the local seat records the tile code in its slots. Other seats keep 0.
        EXPECT_EQ(seat(c.seat).Slots[5].Tile, c.seat == 0 ? 0x42 : 0);
        // Compares the third tile's drawing order with the second's, which shows whether each new
        // image goes in front or behind.
        const int order = stack(image(first + 2)) - stack(image(first + 1));
        if (c.zOrder > 0) {
            EXPECT_GT(order, 0);
        } else if (c.zOrder < 0) {
            EXPECT_LT(order, 0);
        }
        // A four-tile deal moves the front cursor on by four.
        EXPECT_EQ(table().WallFront, first + 4);
    }
    // These are the per-seat tile sizes, by relative seat, that the deal leaves.
    EXPECT_EQ(table().TileW, (std::array<int16_t, 4>{48, 35, 36, 35}));
    EXPECT_EQ(table().TileH, (std::array<int16_t, 4>{78, 66, 50, 66}));
}

TEST_F(TileArrivalTest, TheWallCursorsWrapAndStepBackByStacks)
{
    struct Case {
        int16_t front, back;
        bool replacement;
        int taken;
        int16_t frontAfter, backAfter;
    };
    // A back draw takes a stack's even image, then its odd one, then moves to the even image of
    // the stack below. So 110 leads to 111 and then 108, and 1 wraps to 110. The front cursor
    // wraps from 111 to 0.
    const std::vector<Case> cases = {
        {111, 60, false, 111, 0, 60},
        {20, 1, true, 1, 20, 110},
        {20, 110, true, 110, 20, 111},
        {20, 111, true, 111, 20, 108},
        {20, 21, false, 21, 22, 21}, // the upper tile at the front is already gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.front << " " << c.back);
        // An empty hand puts each drawn tile in slot 4.
        seat(2).HandCount = 0;
        table().WallFront = c.front;
        table().WallBack = c.back;
        ASSERT_TRUE(Draw(2, 0x22, c.replacement));
        EXPECT_EQ(seat(2).Slots[4].ImageIndex, c.taken);
        EXPECT_EQ(table().WallFront, c.frontAfter);
        EXPECT_EQ(table().WallBack, c.backAfter);
        // After every draw, replacement or not, the next draw comes from the front again.
        EXPECT_TRUE(table().DrawFromFront);
    }
}

TEST_F(TileArrivalTest, AFreshTileIsSetApartByItsKindAndTheWildTile)
{
    struct Case {
        const char* name;
        int seat;
        int16_t wild;
        int held;          // tiles held before
        bool replacement;
        QPoint offset;     // from the slot's place
    };
    const std::vector<Case> cases = {
        {"local draw with the wild tile known", 0, 0x22, 4, false, {24, 0}},
        {"local draw with wild tile 0", 0, 0, 4, false, {0, 0}},
        {"local replacement before the wild tile", 0, -1, 4, true, {24, 0}},
        {"left 14th tile with wild tile 0", 1, 0, 13, false, {0, 10}},
        {"opposite replacement before the wild tile", 2, -1, 4, true, {-10, 0}},
        {"right draw before the wild tile", 3, -1, 4, false, {0, 0}},
        {"right draw with the wild tile known", 3, 0x22, 4, false, {0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh round data and seat bits, as the fixture constructor leaves
        // them.
        ResetRoundData(table());
        for (int r = 0; r < kSeatCount; ++r)
            seat(r).SeatBit = kSeatBits[r];
        table().WallFront = 0;
        std::vector<int16_t> held(static_cast<size_t>(c.held), 0x41);
        Deal(c.seat, held);
        table().WildTile = c.wild;
        // The hand starts at slot 4, so the new tile lands in slot 4 + held.
        const int slot = 4 + c.held;
        ASSERT_TRUE(Draw(c.seat, 0x45, c.replacement));
        const int index = seat(c.seat).Slots[slot].ImageIndex;
        // The slot's own place, as the deal would have put a tile there.
        QPoint place;
        // These are the plain slot places per seat. For example, left-seat slot 17 gives (163 −
        // 85, ToPixel(192 + 297.5)) = (78, ToPixel(489.5)).
        switch (c.seat) {
        case 0: place = {19 + slot * 48, 564}; break;
        case 1: place = {163 - 5 * slot, DesignScale::ToPixel(192 + slot * 17.5)}; break;
        case 2: place = {842 - slot * 36, 122}; break;
        default: place = {942 - 5 * (slot + 1), DesignScale::ToPixel(560 - (slot + 1) * 17.5)}; break;
        }
        EXPECT_EQ(image(index).pos(), place + c.offset);
    }
}

TEST_F(TileArrivalTest, TheLocalRowStandsBackInPlaceBeforeTheNextDrawAndIsSortedBeforeAReplacement)
{
    Deal(0, {0x45, 0x43, 0x41, 0x42});
    table().WildTile = 0x22;
    ASSERT_TRUE(Draw(0, 0x44));
    const int drawn = seat(0).Slots[8].ImageIndex;
    // The wild tile is known, so the fresh local tile is set apart 24 pixels to the right of slot
    // 8.
    EXPECT_EQ(image(drawn).x(), 19 + 8 * 48 + 24);
    // A replacement draw first puts the earlier tile back in its slot.
    ASSERT_TRUE(Draw(0, 0x49, true));
    EXPECT_EQ(image(drawn).x(), 19 + 8 * 48); // back in its slot
    const std::vector<int16_t> row = {seat(0).Slots[4].Tile, seat(0).Slots[5].Tile, seat(0).Slots[6].Tile,
                                      seat(0).Slots[7].Tile, seat(0).Slots[8].Tile, seat(0).Slots[9].Tile};
    // The five earlier tiles come out in the order 0x41 to 0x45, and the replacement follows in
    // slot 9.
    EXPECT_EQ(row, (std::vector<int16_t>{0x41, 0x42, 0x43, 0x44, 0x45, 0x49}));
}

TEST_F(TileArrivalTest, TheLocalStartingHandLiesFaceDownForASecondOnceComplete)
{
    struct Case {
        const char* name;
        bool dealer;
        int held;
        int16_t wild;
        bool turnedDown;
    };
    const std::vector<Case> cases = {
        {"13th tile of a seat that does not deal", false, 12, -1, true},
        {"13th tile of the dealer", true, 12, -1, false},
        {"14th tile of the dealer", true, 13, -1, true},
        {"wild tile already known", false, 12, 0x22, false},
        {"wild tile 0", false, 12, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRoundData(table());
        for (int r = 0; r < kSeatCount; ++r)
            seat(r).SeatBit = kSeatBits[r];
        table().WallFront = 0;
        std::vector<int16_t> held;
        for (int k = 0; k < c.held; ++k)
            held.push_back(static_cast<int16_t>(0x49 - k % 9));
        Deal(0, held);
        seat(0).IsDealer = c.dealer;
        table().WildTile = c.wild;
        // Twelve held tiles plus this draw make 13, which completes a hand for a seat that does
        // not deal. The dealer needs 14.
        ASSERT_TRUE(Draw(0, 0x81));
        // A single blocking sleep of 1000 ms marks the face-down second. No sleep means the hand
        // was not turned down.
        EXPECT_EQ(TakeSleeps(), c.turnedDown ? std::vector<int>{1000} : std::vector<int>{});
        if (c.turnedDown) { // sorted and face up again: dots first
            // 0x81 ends first in the row, ahead of the lower 0x4x codes, so the sort is not by
            // plain code value.
            EXPECT_EQ(seat(0).Slots[4].Tile, 0x81);
            EXPECT_EQ(picture(seat(0).Slots[4].ImageIndex), TilePicture(4, 0x81));
        }
    }
}

TEST_F(TileArrivalTest, TheLeftRowKeepsTheLocalOneTileKongsInFront)
{
    // Plants two local one-tile kong images, 100 and 101, in the local seat's list.
    table().OneTileKongImages[0][4] = 100;
    table().OneTileKongImages[0][5] = 101;
    seat(0).OneTileKongCount = 2;
    table().WallFront = 10;
    ASSERT_TRUE(play().ReceiveTiles(kSeatBits[1], 4, {}));
    // After the left seat's images 10 to 13 arrive, the kong images are raised in front of them,
    // with 101 over 100.
    EXPECT_GT(stack(image(101)), stack(image(100)));
    EXPECT_GT(stack(image(100)), stack(image(13)));
}

TEST_F(TileArrivalTest, TheWaitingDiscardMovesIntoItsRiverBeforeTheArrival)
{
    Deal(1, {0x41, 0x41, 0x41, 0x41});
    Deal(3, {0x41, 0x41, 0x41, 0x41});
    Deal(2, {0x41});

    // No discard waiting: no wait.
    ASSERT_TRUE(Draw(2));
    EXPECT_TRUE(TakeSleeps().empty());

    // The local player's own discard moves only before the right seat's tile.
    table().LastDiscardImage = 90;
    table().LastDiscarder = 0;
    table().LastDiscardTile = 0x45;
    image(90).setGeometry(494, 359, 36, 50);
    ASSERT_TRUE(Draw(1));
    // Both this arrival and the next sleep 400 ms, but this left-seat arrival leaves the local
    // discard where it is.
    EXPECT_EQ(TakeSleeps(), std::vector<int>{400});
    EXPECT_EQ(image(90).pos(), QPoint(494, 359));
    ASSERT_TRUE(Draw(3));
    EXPECT_EQ(TakeSleeps(), std::vector<int>{400});
    // The right seat's arrival moves the local discard into the local river at (358, 438).
    EXPECT_EQ(image(90).geometry(), QRect(358, 438, 36, 50));
    EXPECT_EQ(table().BlinkCount, 3);
    // The next river place moves on by the discard's width, 36.
    EXPECT_EQ(seat(0).NextDiscardX, 358 + 36);
    EXPECT_EQ(table().TileW[0], 48); // the hand sizes again

    // A kong's replacement leaves the discard alone, without a wait.
    table().ClaimPending = true;
    table().BlinkCount = 0;
    ASSERT_TRUE(Draw(1, 0x22, true));
    EXPECT_TRUE(TakeSleeps().empty());
    EXPECT_EQ(table().BlinkCount, 0);
    EXPECT_FALSE(table().ClaimPending);

    // Another seat's discard moves before any arrival; the deal does not wait.
    Discard(1, 0x45);
    const int discard = table().LastDiscardImage;
    // A four-tile deal to the opposite seat first moves the left seat's discard into its river at
    // (287, 238), without sleeping.
    ASSERT_TRUE(play().ReceiveTiles(kSeatBits[2], 4, {}));
    EXPECT_TRUE(TakeSleeps().empty());
    EXPECT_EQ(image(discard).geometry(), QRect(287, 238, 48, 35));
}

TEST_F(TileArrivalTest, TilesBeyondTheSeatsSlotsEndTheProgramAfterRestoringTheLobby)
{
    // With the hand starting at slot 19, four more tiles cannot fit into the seat's slots.
    seat(2).HandStart = 19;
    EXPECT_FALSE(play().ReceiveTiles(kSeatBits[2], 4, {}));
    EXPECT_TRUE(LobbyRestoredAndEnded());
}

} // namespace
