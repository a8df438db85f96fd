/*
 * Drives WatchClaim through the spectator fixture and checks how each claim reshapes the table. It
 * checks which images move into which meld slots and where, and how HandStart, HandCount and
 * MeldTop change. It also checks how the right seat's river list and the wall side for the next
 * draw are updated. While the view is live, another seat's claim must be announced with a word, a
 * voice line and a 2000 ms pause. Most tests give a seat a hand with GiveHand, set the discard
 * with LastDiscard, claim, then read back seats, images and the outlet log.
 */
#include "SpectatorFixture.h"

#include "model/TileCodes.h"
#include "platform/ResourcePictures.h"
#include "spectator/Claims.h"
#include "spectator/DrawTiles.h"

namespace {

// The tile code every peng and kong below uses unless a test passes its own.
constexpr int16_t kTile = 0x23;

// Adds helpers that set up the last discard and read back meld slots; the table, seats, images and
// outlets come from SpectatorTest.
class ClaimsTest : public SpectatorTest {
protected:
    // The last discard: `index` lies at (left, top) in the river of relative seat `discarder`.
    void LastDiscard(int discarder, int index, int16_t left = 500, int16_t top = 300)
    {
        // A claim reads these four fields. The first test expects the position to come back as the
        // discarder's next river place, (500, 300).
        table().LastDiscarder = static_cast<uint8_t>(discarder);
        table().LastDiscardImage = static_cast<int16_t>(index);
        table().LastDiscardLeft = left;
        table().LastDiscardTop = top;
        image(index).show();
    }

    bool Claim(int rel, int16_t action, std::array<int16_t, 3> tiles = {kTile, kTile, kTile})
    {
        // kSeatBits turns the relative seat into the seat value WatchClaim takes. A false result
        // marks a claim that fails, as the fifth wild-tile kong test expects.
        return WatchClaim(view, action, kSeatBits[rel], tiles);
    }

    // Both read the image a slot holds now, so they follow the slot rather than a fixed image.
    QRect Geometry(int rel, int slot) { return image(seat(rel).Slots[slot].ImageIndex).geometry(); }
    int PictureOf(int rel, int slot) { return image(seat(rel).Slots[slot].ImageIndex).PictureId(); }
};

} // namespace

TEST_F(ClaimsTest, TheWatchedPlayersPengIsLaidAtOnceFaceUpWithoutAnnouncement)
{
    // Live, yet the watched seat's own claim brings neither a pause nor a voice.
    state.WatchLive = true;
    GiveHand(0, 13, 0, kTile);
    LastDiscard(1, 50);

    ASSERT_TRUE(Claim(0, kActionPeng));

    EXPECT_TRUE(Sleeps().empty());
    EXPECT_TRUE(outlets.log.isEmpty());
    // Hand images 0 and 1 and the discard 50 fill slots 1 to 3, 43 px apart: x is 62, 105 and 148.
    const int images[] = {0, 1, 50};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seat(0).Slots[k].ImageIndex, images[k - 1]);
        EXPECT_EQ(seat(0).Slots[k].Kind, kSlotPeng);
        EXPECT_EQ(seat(0).Slots[k].Tile, kTile);
        EXPECT_EQ(Geometry(0, k), QRect(19 + 43 * k, 564, 45, 56));
        EXPECT_EQ(PictureOf(0, k), Picture(TilePicture(0, kTile)));
    }
    // Two tiles left the hand, so 13 become 11.
    EXPECT_EQ(seat(0).HandStart, 7);
    EXPECT_EQ(seat(0).HandCount, 11);
    EXPECT_EQ(seat(0).MeldTop, 6);
    EXPECT_EQ(seat(0).Slots[17].ImageIndex, 2) << "the third hand tile went to the end of the hand";
    EXPECT_EQ(QPoint(seat(1).NextDiscardX, seat(1).NextDiscardY), QPoint(500, 300)) << "the river place is given back";
}

TEST_F(ClaimsTest, ALeftSeatChiTakesSlotsTwoToFourAndItsMovedTileStandsAtTheEndOfTheRow)
{
    GiveHand(1, 13, 20);
    LastDiscard(0, 60);

    ASSERT_TRUE(Claim(1, kActionChi, {0x21, 0x22, 0x23}));

    EXPECT_EQ(seat(1).HandStart, 7);
    EXPECT_EQ(seat(1).HandCount, 11);
    EXPECT_EQ(seat(1).MeldTop, 7);
    const int16_t shown[] = {0x21, 0x22, 0x23};
    // Slots 2 to 4 step 5 px left and 18 px down: slot 2 at (153, 228), slot 4 at (143, 264), with
    // the claimed discard 60 in slot 4.
    for (int k = 2; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Geometry(1, k), QRect(163 - 5 * k, 192 + 18 * k, 45, 35));
        EXPECT_EQ(PictureOf(1, k), Picture(TilePicture(1, shown[k - 2])));
    }
    EXPECT_EQ(seat(1).Slots[4].ImageIndex, 60);
    EXPECT_EQ(seat(1).Slots[2].Kind, kSlotConcealed) << "a chi keeps the copied kind";
    // Image 22, the third of the hand, ends the eleven-tile hand in slot 17, laid at (78, 490).
    EXPECT_EQ(seat(1).Slots[17].ImageIndex, 22);
    EXPECT_EQ(Geometry(1, 17).topLeft(), QPoint(163 - 5 * 17, 490)) << "slot 17 of the left hand row, 35 px tiles";
    // Every one of the eleven hand slots 7 to 17 must be visible and lie over the one before.
    for (int slot = 7; slot < 18; ++slot) {
        EXPECT_TRUE(image(seat(1).Slots[slot].ImageIndex).isVisibleTo(controls().Pic1));
        if (slot > 7) {
            EXPECT_GT(Stack(seat(1).Slots[slot].ImageIndex), Stack(seat(1).Slots[slot - 1].ImageIndex))
                << "each later tile lies over the one before";
        }
    }
}

TEST_F(ClaimsTest, AnotherSeatsClaimIsAnnouncedWithItsWordAndVoiceForTwoSeconds)
{
    // word is the picture expected on the Words control and voice the item logged for seat 3; a
    // null voice means nothing is logged at all.
    struct Case {
        int16_t action;
        std::array<int16_t, 3> tiles;
        int16_t wildTile;
        int word; // -1: no word shown
        const char* voice;
    };
    // The one-tile kong rows show the word depends on both tile and wild tile: 0x27 matching the
    // wild tile gets 188 and 05.wav, 0x15 gets 187 whether it is the wild tile or not, and 0x33
    // gets 189. Action code 2 still pauses but speaks nothing.
    const Case cases[] = {
        {kActionChi, {0x21, 0x22, 0x23}, -1, 183, "01.wav"},
        {kActionPeng, {kTile, kTile, kTile}, -1, 184, "02.wav"},
        {kActionExposedKong, {kTile, kTile, kTile}, -1, 185, "03.wav"},
        {kActionConcealedKong, {kTile, kTile, kTile}, -1, 186, "03.wav"},
        {kActionOneTileKong, {0, 0, 0x15}, 0x27, 187, "04.wav"},
        {kActionOneTileKong, {0, 0, 0x27}, 0x27, 188, "05.wav"},
        {kActionOneTileKong, {0, 0, 0x15}, 0x15, 187, "04.wav"},
        {kActionOneTileKong, {0, 0, 0x33}, 0x27, 189, "03.wav"},
        {kActionHu, {0, 0, 0}, -1, -1, "09.wav"},
        {2, {0, 0, 0}, -1, -1, nullptr},
    };
    state.WatchLive = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " tile " << c.tiles[2]);
        // Each case starts a fresh round, so no meld or winner from an earlier case is left
        // behind.
        ResetRoundData(table());
        GiveHand(3, 13, 20);
        LastDiscard(0, 60);
        table().WildTile = c.wildTile;
        // Cleared so only this claim's log lines and sleeps are compared.
        outlets.log.clear();
        hand.platform.clock.sleeps.clear();

        ASSERT_TRUE(Claim(3, c.action, c.tiles));

        EXPECT_EQ(Sleeps(), std::vector<int>{2000});
        if (c.word >= 0) {
            EXPECT_EQ(controls().Words->PictureId(), c.word);
        }
        if (c.voice) {
            EXPECT_EQ(outlets.log.value(0), QStringLiteral("voice 3 %1").arg(QLatin1String(c.voice)));
        } else {
            EXPECT_TRUE(outlets.log.isEmpty());
        }
        // After the pause the bubble and the word are hidden again. Seat 3 uses bubble 2, as seat
        // 1 uses bubble 0 in the next test.
        EXPECT_FALSE(controls().Speak[2]->isVisibleTo(controls().Pic1));
        EXPECT_FALSE(controls().Words->isVisibleTo(controls().Pic1));
    }
}

TEST_F(ClaimsTest, TheBubbleAndWordStandByTheClaimersAvatarWhileTheWindowWaits)
{
    // Records where the bubble and the word stand during the pause, while the window is blocked;
    // the other clock calls do nothing.
    struct LookingClock final : Clock {
        ImageControl* bubble = nullptr;
        ImageControl* word = nullptr;
        QRect bubbleAt;
        QRect wordAt;
        bool bothShown = false;
        double MonotonicSeconds() override { return 0; }
        void WaitForEvents(double) override {}
        void SleepMilliseconds(int) override
        {
            bubbleAt = bubble->geometry();
            wordAt = word->geometry();
            bothShown = bubble->isVisibleTo(bubble->parentWidget()) && word->isVisibleTo(word->parentWidget());
        }
    } clock;
    clock.bubble = controls().Speak[0];
    clock.word = controls().Words;
    // A second context sharing the fixture's table, controls, ids and hooks, but sleeping through
    // this clock.
    TableContext tableContext{table(), controls(), hand.ids, {clock, hand.platform.programEnd, hand.platform.messageBoxes},
                              hand.hooks};
    SpectatorContext liveView{tableContext, players, state, outlets};
    state.WatchLive = true;
    GiveHand(1, 13, 20);
    LastDiscard(0, 60);

    ASSERT_TRUE(WatchClaim(liveView, kActionPeng, kSeatBits[1], {kTile, kTile, kTile}));

    // By the left seat's avatar at (8, 280), sized as the claim-bubble-1 picture, with the word
    // inside it.
    EXPECT_EQ(clock.bubbleAt, QRect(QPoint(8, 280), LayoutPicture(QStringLiteral("claim-bubble-1")).size()));
    EXPECT_TRUE(clock.bubbleAt.contains(clock.wordAt));
    EXPECT_TRUE(clock.bothShown);
}

TEST_F(ClaimsTest, NothingIsAnnouncedBeforeTheViewIsLive)
{
    GiveHand(2, 13, 20);
    LastDiscard(0, 60);

    ASSERT_TRUE(Claim(2, kActionPeng));

    EXPECT_TRUE(Sleeps().empty());
    EXPECT_TRUE(outlets.log.isEmpty());
    // The meld is still laid even though nothing is announced.
    EXPECT_EQ(seat(2).MeldTop, 7);
}

TEST_F(ClaimsTest, OnlyTheFirstWinOfTheHandMarksTheWinner)
{
    ASSERT_TRUE(Claim(2, kActionHu, {0, 1, 2}));
    // The second win still returns true but changes neither WinnerSeat nor the log.
    ASSERT_TRUE(Claim(3, kActionHu, {0, 1, 2}));

    EXPECT_EQ(table().WinnerSeat, 2);
    EXPECT_EQ(outlets.log, QStringList{QStringLiteral("winner 2")});
}

TEST_F(ClaimsTest, AClaimOfTheRightSeatsDiscardTakesItOffItsRiverList)
{
    GiveHand(0, 13, 0);
    // Relative seat 3 is the right seat. Only a claim of its discard shortens its list, 5 to 4;
    // seat 1's discard leaves it at 4.
    table().RightDiscardCount = 5;
    LastDiscard(3, 60);
    ASSERT_TRUE(Claim(0, kActionPeng));
    EXPECT_EQ(table().RightDiscardCount, 4);

    LastDiscard(1, 61);
    ASSERT_TRUE(Claim(0, kActionPeng));
    EXPECT_EQ(table().RightDiscardCount, 4);
}

TEST_F(ClaimsTest, ALeftSeatExposedKongLaysTheFourthTileOnTheMiddleOneAndTheNextDrawComesFromTheBack)
{
    GiveHand(1, 13, 20);
    LastDiscard(3, 60);
    table().RightDiscardCount = 3;
    // The wall's back is at image 90, for the replacement draw after the kong.
    table().WallBack = 90;

    ASSERT_TRUE(Claim(1, kActionExposedKong));

    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(Geometry(1, k).topLeft(), QPoint(163 - 5 * k, 192 + 18 * k)) << k;
    // The fourth tile, discard 60, lies where slot 3 stands, (148, 228), the middle of the three.
    EXPECT_EQ(image(60).geometry(), QRect(163 - 15, 192 + 36, 45, 35));
    EXPECT_EQ(image(60).PictureId(), Picture(TilePicture(1, kTile)));
    EXPECT_EQ(table().RightDiscardCount, 2);
    EXPECT_EQ(seat(1).HandStart, 7);
    // Three hand tiles joined the discard: 13 becomes 10.
    EXPECT_EQ(seat(1).HandCount, 10);
    EXPECT_EQ(seat(1).MeldTop, 7);
    EXPECT_FALSE(table().DrawFromFront);

    // The kong cleared DrawFromFront, so this draw takes image 90 into slot 17.
    ASSERT_TRUE(WatchDrawTiles(view, kSeatBits[1], 1, {}));
    EXPECT_EQ(seat(1).Slots[17].ImageIndex, 90);
}

TEST_F(ClaimsTest, AConcealedKongShowsFaceUpForTheWatchedPlayerAndFaceDownForOthers)
{
    GiveHand(0, 14, 0, kTile);
    GiveHand(1, 14, 20);
    // A concealed kong takes no discard; LastDiscardImage is overwritten with the kong's fourth
    // image.
    table().LastDiscardImage = 70;

    ASSERT_TRUE(Claim(0, kActionConcealedKong));
    EXPECT_EQ(table().LastDiscardImage, 13) << "the last concealed tile is the fourth";
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(PictureOf(0, k), Picture(TilePicture(0, kTile))) << k;
    EXPECT_EQ(image(13).PictureId(), Picture(TilePicture(0, kTile)));
    // The fourth tile is lifted 18 px above the row at 564.
    EXPECT_EQ(image(13).y(), 564 - 18);

    // Seat 1 holds images 20 to 33; slots 2 to 4 and image 33 show the lying back, not the tile.
    ASSERT_TRUE(Claim(1, kActionConcealedKong));
    EXPECT_EQ(seat(1).HandStart, 7);
    EXPECT_EQ(seat(1).HandCount, 10);
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(PictureOf(1, k), Picture(LyingBackPicture(1))) << k;
    EXPECT_EQ(image(33).PictureId(), Picture(LyingBackPicture(1)));
    EXPECT_EQ(table().LastDiscardImage, 33);
}

TEST_F(ClaimsTest, RedDragonKongsOfTheLeftSeatStackInTheirColumnAndOnlyTheFirstIsKeptInSlotZero)
{
    GiveHand(1, 14, 20);

    // Two red-dragon kongs from a 14-tile hand take images from its end, 33 then 32, so the hand
    // falls to 12.
    ASSERT_TRUE(Claim(1, kActionOneTileKong, {0, 0, kRedDragon}));
    ASSERT_TRUE(Claim(1, kActionOneTileKong, {0, 0, kRedDragon}));

    EXPECT_EQ(image(33).geometry(), QRect(163, 192, 45, 35));
    // The second stacks 18 px above the first, at y 174, in the same column.
    EXPECT_EQ(image(32).geometry(), QRect(163, 192 - 18, 45, 35));
    EXPECT_EQ(table().OneTileKongImages[1][0], 33);
    EXPECT_EQ(table().OneTileKongImages[1][1], 32);
    EXPECT_EQ(seat(1).Slots[0].ImageIndex, 33);
    EXPECT_EQ(seat(1).RedKongCount, 2);
    EXPECT_EQ(seat(1).HandCount, 12);
    EXPECT_EQ(seat(1).HandStart, 4);
    EXPECT_EQ(seat(1).MeldTop, 4);
    EXPECT_EQ(image(32).PictureId(), Picture(TilePicture(1, kRedDragon)));
    EXPECT_FALSE(table().DrawFromFront);
}

TEST_F(ClaimsTest, AOneTileKongWithoutAPengOfItLeavesTheTileWhereItWas)
{
    seat(2).MeldTop = 7;
    seat(2).HandStart = 7;
    GiveHand(2, 14, 20);
    // Slot 2 holds a chi of 0x33, not a peng, so there is no peng to extend.
    seat(2).Slots[2] = TileSlot{kSlotChi, 0x33, 5};
    image(33).move(700, 120);
    const QPoint before = image(33).pos();
    const int pictureBefore = image(33).PictureId();

    ASSERT_TRUE(Claim(2, kActionOneTileKong, {0, 0, 0x33}));

    // One tile leaves the hand, 14 to 13, but its image keeps both place and picture.
    EXPECT_EQ(seat(2).HandCount, 13);
    EXPECT_EQ(seat(2).Slots[5].ImageIndex, 33) << "the kong tile is kept in the next meld's first slot";
    EXPECT_EQ(image(33).pos(), before);
    EXPECT_EQ(image(33).PictureId(), pictureBefore);
}

TEST_F(ClaimsTest, TheRightSeatsOneTileKongLiesOnTheMiddleTileOfItsPeng)
{
    seat(3).MeldTop = 10;
    seat(3).HandStart = 10;
    GiveHand(3, 11, 20);
    // A peng of kTile in slots 5 to 7, images 55 to 57, all in the column at x 900.
    for (int s = 5; s <= 7; ++s) {
        seat(3).Slots[s] = TileSlot{kSlotPeng, kTile, static_cast<int16_t>(50 + s)};
        image(50 + s).move(900, 400 + s);
    }

    ASSERT_TRUE(Claim(3, kActionOneTileKong, {0, 0, kTile}));

    const int kong = seat(3).Slots[8].ImageIndex;
    // x comes from the peng's column and y is 560 - 108 - 17 = 435; MeldTop and HandStart do not
    // move.
    EXPECT_EQ(image(kong).pos(), QPoint(900, 560 - 6 * 18 - 17));
    EXPECT_EQ(image(kong).PictureId(), Picture(TilePicture(3, kTile)));
    EXPECT_EQ(seat(3).MeldTop, 10);
    EXPECT_EQ(seat(3).HandStart, 10);
}

TEST_F(ClaimsTest, AFifthWildTileKongOfASeatEndsTheProgramThroughTheLobby)
{
    GiveHand(1, 14, 20);
    // A seat already holding four one-tile kongs claims a fifth with the wild tile: the claim
    // fails and the hand keeps all 14 tiles.
    seat(1).OneTileKongCount = 4;
    table().WildTile = 0x27;

    EXPECT_FALSE(Claim(1, kActionOneTileKong, {0, 0, 0x27}));
    EXPECT_TRUE(Failed());
    EXPECT_EQ(seat(1).HandCount, 14);
}

TEST_F(ClaimsTest, TheWatchedPlayersWildTileKongsStackAboveHisRedDragonColumnAndAPengIsExtendedInPlace)
{
    GiveHand(0, 14, 0, kTile);
    LastDiscard(1, 50);
    // The peng takes slots 1 to 3 as in the first test, so the wild kong must stay clear of them.
    ASSERT_TRUE(Claim(0, kActionPeng));
    table().WildTile = 0x27;

    ASSERT_TRUE(Claim(0, kActionOneTileKong, {0, 0, 0x27}));
    // Wild-tile kongs are kept from index 4 of the seat's list; this one stands at (19, 492), 72
    // px above the row.
    const int wild = table().OneTileKongImages[0][4];
    EXPECT_EQ(image(wild).geometry(), QRect(19, 564 - 4 * 18, 45, 56)) << "clear of the melds from slot 1 on";
    EXPECT_EQ(seat(0).OneTileKongCount, 1);

    // A kong of kTile extends the peng: its tile lies on slot 2 at x 105, 18 px up, and the hand
    // falls to 14 - 2 - 1 - 1 = 10.
    ASSERT_TRUE(Claim(0, kActionOneTileKong, {0, 0, kTile}));
    const int kong = seat(0).Slots[4].ImageIndex;
    EXPECT_EQ(image(kong).pos(), QPoint(19 + 2 * 43, 564 - 18)) << "on the peng's middle tile";
    EXPECT_EQ(image(kong).PictureId(), Picture(TilePicture(0, kTile)));
    EXPECT_EQ(seat(0).HandCount, 10);
}

TEST_F(ClaimsTest, ASideSeatsOneTileKongsAreRestackedOverOrUnderItsHand)
{
    table().WildTile = 0x27;
    // A 14-tile hand, then two wild-tile kongs, kept at indexes 4 and 5, and one red-dragon kong
    // at index 0.
    auto threeKongs = [this](int rel) {
        GiveHand(rel, 14, 20 * rel);
        ASSERT_TRUE(Claim(rel, kActionOneTileKong, {0, 0, 0x27}));
        ASSERT_TRUE(Claim(rel, kActionOneTileKong, {0, 0, 0x27}));
        ASSERT_TRUE(Claim(rel, kActionOneTileKong, {0, 0, kRedDragon}));
    };
    // Stacking index of Pic1's topmost child, counted before any kong is laid.
    const int top = static_cast<int>(controls().Pic1->children().size()) - 1;

    threeKongs(1);
    const auto& left = table().OneTileKongImages[1];
    const int leftHand = Stack(seat(1).Slots[seat(1).HandStart + seat(1).HandCount - 1].ImageIndex);
    EXPECT_EQ(Stack(left[5]), top) << "the later wild-tile kong in front of everything";
    EXPECT_LT(Stack(left[4]), leftHand);
    EXPECT_LT(Stack(left[0]), leftHand) << "the red-dragon kong behind the hand";

    // The right seat reverses the order: its red-dragon kong goes on top, and its wild kongs lie
    // over the hand's first tile, the later one higher.
    threeKongs(3);
    const auto& right = table().OneTileKongImages[3];
    EXPECT_EQ(Stack(right[0]), top);
    EXPECT_GT(Stack(right[5]), Stack(right[4]));
    EXPECT_GT(Stack(right[4]), Stack(seat(3).Slots[seat(3).HandStart].ImageIndex));
}
