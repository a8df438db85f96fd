/*
 * Tests the animations and pictures that open a hand: DrawWall, RollDice, ShowWallIndicator,
 * PlaySeatDrawAnimation and ShowCompass. Each test builds a HandTable, and most run both resets
 * through PrepareHand first. The fake clock exposes each animation without real waiting: onEvents
 * runs at every event pass, onSleep runs at every hold, and sleeps records the hold lengths. Hooks
 * record sounds, posts and lobby restores, and programEnd reports when a request outside the
 * table's range ends the game.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <utility>
#include <vector>

#include "TableFixture.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/SeatDraw.h"
#include "model/WallDrawing.h"
#include "platform/ResourcePictures.h"

namespace {

// Tile picture ids used below are offsets from this base.
constexpr int kFirstTilePicture = 201;

bool Shown(const QWidget* widget)
{
    return !widget->isHidden();
}

// An ASSERT failing here returns from PrepareHand only, and the calling test goes on.
void PrepareHand(HandTable& table)
{
    ASSERT_TRUE(ResetHandState(table.context));
    ASSERT_TRUE(ResetTableDisplay(table.context));
}

} // namespace

TEST(HandSetup, DrawWallGrowsTheWallWithEachSidesBacks)
{
    HandTable table;
    PrepareHand(table);
    TableState& s = table.state;
    // Nonzero values that DrawWall must clear, as checked after the draw.
    s.ConcealedKongCount = 3;
    s.ConcealedKongImages[15] = 9;
    s.KongCount = 2;
    s.HuResultFrames = 4;
    s.WallRevealCount = 2;
    s.WallRevealImages[4] = 17;
    s.HandSlotBase[0] = 6;
    s.ClaimVoiceOverride = true;

    std::vector<int> shownPerStep;
    // Counts the shown tile images at every event pass of the animation.
    table.platform.clock.onEvents = [&] {
        int shown = 0;
        for (ImageControl* tile : table.controls().MJ_Image)
            shown += Shown(tile) ? 1 : 0;
        shownPerStep.push_back(shown);
    };
    DrawWall(table.context);

    // Four corner stacks first, then one stack more on every side per step.
    std::vector<int> expectedGrowth;
    // Thirteen samples are expected: 16 tiles at the first pass, growing by 8 each pass to 112 at
    // the last.
    for (int k = 1; k < 14; ++k)
        expectedGrowth.push_back(8 * (k + 1));
    EXPECT_EQ(shownPerStep, expectedGrowth);
    for (int i = 0; i < kTileImageCount; ++i) {
        EXPECT_TRUE(Shown(table.controls().MJ_Image[i])) << i;
        // Each side of 28 images uses its own back picture, 201 + 36 × side + 8; image 30, for
        // example, is on side 1 and gets 245.
        EXPECT_EQ(table.controls().MJ_Image[i]->PictureId(), kFirstTilePicture + 36 * (i / 28) + 8) << i;
    }
    EXPECT_EQ(table.hooks.sounds, std::vector<int>{kShuffleSound});
    EXPECT_EQ(table.hooks.newWallPosts, 1);
    EXPECT_FALSE(table.platform.programEnd.ended());

    EXPECT_EQ(s.ConcealedKongCount, 0);
    EXPECT_EQ(s.ConcealedKongImages[15], 0);
    EXPECT_EQ(s.KongCount, 0);
    EXPECT_EQ(s.HuResultFrames, 0);
    EXPECT_EQ(s.WallRevealCount, 0);
    EXPECT_EQ(s.WallRevealImages[4], 0);
    EXPECT_EQ(s.HandSlotBase[0], 0);
    EXPECT_FALSE(s.ClaimVoiceOverride);
}

TEST(HandSetup, DrawWallShowsTheWallEvenWithoutABackPicture)
{
    // The loader has no picture for side 0's back, so the first 28 images are shown without a
    // picture, while image 28 on side 1 gets 201 + 36 + 8 = 245.
    HandTable table(1.0f, [](int id) { return id == kFirstTilePicture + 8 ? QPixmap() : FakeResourcePicture(id); });
    PrepareHand(table);
    DrawWall(table.context);
    for (int i = 0; i < 28; ++i) {
        EXPECT_TRUE(Shown(table.controls().MJ_Image[i])) << i;
        EXPECT_FALSE(table.controls().MJ_Image[i]->HasPicture()) << i;
    }
    EXPECT_EQ(table.controls().MJ_Image[28]->PictureId(), kFirstTilePicture + 44);
}

TEST(HandSetup, RollDiceShowsTwoRollsEndingOnTheCorrectedFaces)
{
    HandTable table;
    PrepareHand(table);
    TableControls& c = table.controls();
    // Picture ids of both dice at every frame, by the number of holds so far.
    std::vector<std::vector<std::pair<int, int>>> rolls(4);
    table.platform.clock.onEvents = [&] {
        // Frames are filed by the number of holds so far: the first roll lands in rolls[0] and the
        // second, after two holds, in rolls[2].
        rolls[table.platform.clock.sleeps.size()].emplace_back(c.Sai_Image[0]->PictureId(), c.Sai_Image[1]->PictureId());
    };
    // The out-of-range values are corrected into 1 to 6: 0 becomes 1, 7 becomes 6, 3 stays and −2
    // becomes 1.
    std::array<int16_t, 4> dice = {0, 7, 3, -2};
    RollDice(table.context, 2, dice);

    EXPECT_EQ(dice, (std::array<int16_t, 4>{1, 6, 3, 1}));
    EXPECT_EQ(table.platform.clock.sleeps, (std::vector<int>{600, 600, 600}));
    EXPECT_EQ(table.hooks.sounds, (std::vector<int>{kDiceSound, kDiceSound}));
    // The last frame shows 160 plus each corrected value: 1 and 6 give 161 and 166, and 3 and 1
    // give 163 and 161.
    const std::pair<int, int> faces[] = {{161, 166}, {163, 161}};
    for (int roll = 0; roll < 2; ++roll) {
        const auto& frames = rolls[roll == 0 ? 0 : 2];
        // Each roll runs between 21 and 25 frames, and every frame but the last shows a picture
        // from 167 to 176.
        ASSERT_GE(frames.size(), 21u) << roll;
        ASSERT_LE(frames.size(), 25u) << roll;
        for (size_t f = 0; f + 1 < frames.size(); ++f) {
            EXPECT_TRUE(frames[f].first >= 167 && frames[f].first <= 176) << roll << " frame " << f;
            EXPECT_TRUE(frames[f].second >= 167 && frames[f].second <= 176) << roll << " frame " << f;
        }
        EXPECT_EQ(frames.back(), faces[roll]) << roll;
    }
    EXPECT_TRUE(rolls[1].empty() && rolls[3].empty());
    EXPECT_EQ(c.Sai_Image[0]->pos(), QPoint(400, 344));
    EXPECT_EQ(c.Sai_Image[1]->pos(), QPoint(560, 344));
    EXPECT_FALSE(Shown(c.Sai_Image[0]) || Shown(c.Sai_Image[1]));
}

TEST(HandSetup, RollDiceForASeatBeyondTheTableRollsOnePair)
{
    HandTable table;
    PrepareHand(table);
    std::array<int16_t, 4> dice = {2, 5, 9, 0};
    // Seat 4 rolls only the first pair, with one hold and one sound; the second pair's 9 and 0 are
    // left as they were.
    RollDice(table.context, 4, dice);
    EXPECT_EQ(table.platform.clock.sleeps, std::vector<int>{600});
    EXPECT_EQ(table.hooks.sounds, std::vector<int>{kDiceSound});
    EXPECT_EQ(dice, (std::array<int16_t, 4>{2, 5, 9, 0})) << "the second pair is neither shown nor corrected";
}

TEST(HandSetup, WallIndicatorLiesOnTheBackEndOfTheWall)
{
    const struct {
        float scale;
        int wallBack;
        int image;
        QSize size;
        int raise;
        bool toFront;
    } cases[] = {
        {1.0f, 30, 40, {48, 35}, 20, true},
        {1.0f, 31, 41, {48, 35}, 20, false},
        {1.0f, 56, 42, {30, 36}, 16, true},
        {1.0f, 5, 90, {36, 50}, 22, false},
        {kSmallScale, 30, 40, {38, 27}, 20, true},
    };
    // Size and raise depend on the side, which is wallBack / 28, and on the scale. Position 30 or
    // 56 moves the indicator to the top of the stacking order, while 31 or 5 keeps its place.
    for (const auto& c : cases) {
        HandTable table(c.scale);
        PrepareHand(table);
        DrawWall(table.context);
        table.state.WallBack = static_cast<int16_t>(c.wallBack);
        table.state.IndicatorTile = 0x23; // three of bamboo
        TableControls& controls = table.controls();
        const int positionBefore = table.StackPosition(controls.MJ_Image[c.image]);
        const QPoint wallTile = controls.MJ_Image[c.wallBack]->pos();
        ShowWallIndicator(table.context, c.image);

        const ImageControl& indicator = *controls.MJ_Image[c.image];
        const int side = c.wallBack / 28;
        EXPECT_EQ(indicator.size(), c.size) << c.wallBack;
        EXPECT_EQ(indicator.pos(), wallTile - QPoint(0, c.raise)) << c.wallBack;
        // For wallBack 30 this is 201 + 36 + 9 + 3 − 1 = 248.
        EXPECT_EQ(indicator.PictureId(), kFirstTilePicture + 36 * side + 9 * 1 + 3 - 1) << c.wallBack;
        EXPECT_TRUE(Shown(&indicator));
        const bool inFront = table.StackPosition(&indicator) == static_cast<int>(controls.Pic1->children().size()) - 1;
        EXPECT_EQ(inFront, c.toFront) << c.wallBack;
        if (!c.toFront) {
            EXPECT_EQ(table.StackPosition(&indicator), positionBefore) << c.wallBack;
        }
        EXPECT_FALSE(table.platform.programEnd.ended());
    }
}

TEST(HandSetup, WallIndicatorOutsideTheWallEndsTheGame)
{
    const struct {
        int wallBack;
        int image;
    } cases[] = {{200, 3}, {-1, 3}, {30, 112}, {30, -1}};
    for (const auto& c : cases) {
        HandTable table;
        PrepareHand(table);
        table.state.WallBack = static_cast<int16_t>(c.wallBack);
        ShowWallIndicator(table.context, c.image);
        EXPECT_EQ(table.hooks.lobbyRestores, 1) << c.wallBack << " " << c.image;
        EXPECT_TRUE(table.platform.programEnd.ended()) << c.wallBack << " " << c.image;
    }
}

TEST(HandSetup, DrawingTheWallOnATableNotLaidOutEndsTheGame)
{
    // On a table that was not laid out, DrawWall ends the game before it posts a new wall.
    HandTable table(1.0f, FakeResourcePicture, Layout::Skip);
    DrawWall(table.context);
    EXPECT_EQ(table.hooks.lobbyRestores, 1);
    EXPECT_TRUE(table.platform.programEnd.ended());
    EXPECT_EQ(table.hooks.newWallPosts, 0);
}

TEST(HandSetup, SeatDrawTurnsOneTileToTheSeatsWind)
{
    const struct {
        int seat;
        int windPicture;
    } cases[] = {{0, 147}, {1, 146}, {2, 145}, {3, 144}};
    for (const auto& c : cases) {
        HandTable table;
        PrepareHand(table);
        PlaySeatDrawAnimation(table.context, c.seat);
        int turned = 0;
        for (int i = 0; i < 4; ++i) {
            const ImageControl& tile = *table.controls().MJ_Image[i];
            // The four tiles lie in a row from (440, 334), each 36×50; afterwards they are hidden,
            // one shows the seat's wind and the others show 201 + 7.
            EXPECT_EQ(tile.geometry(), QRect(440 + 36 * i, 334, 36, 50)) << i;
            EXPECT_FALSE(Shown(&tile));
            if (tile.PictureId() == kFirstTilePicture + c.windPicture)
                ++turned;
            else
                EXPECT_EQ(tile.PictureId(), kFirstTilePicture + 7) << i;
        }
        EXPECT_EQ(turned, 1) << c.seat;
        // Each case makes two 500 ms holds and plays one draw sound.
        EXPECT_EQ(table.platform.clock.sleeps, (std::vector<int>{500, 500}));
        EXPECT_EQ(table.hooks.sounds, std::vector<int>{kDrawSound});
    }
}

TEST(HandSetup, TheSeatDrawsFourTilesStandOnTheTableDuringItsPauses)
{
    // Real resource pictures are used because this test compares grabbed pixels of the form.
    HandTable table(1.0f, ResourcePicture);
    table.form->resize(1024, 768);
    table.controls().Pic1->resize(1024, 768);
    table.form->ShowTableBackground(false);
    PrepareHand(table);
    // This snapshot of the empty table is the baseline that each pause's grab is compared with.
    const QImage empty = table.form->grab().toImage();
    std::vector<QImage> pauses;
    table.platform.clock.onSleep = [&] { pauses.push_back(table.form->grab().toImage()); };

    PlaySeatDrawAnimation(table.context, 0);

    ASSERT_EQ(pauses.size(), 2u);
    for (std::size_t pause = 0; pause < pauses.size(); ++pause) {
        for (int i = 0; i < 4; ++i) {
            // Each tile's place is mapped from Pic1 to the form's coordinates, because the grab is
            // of the whole form.
            const QRect place(table.controls().Pic1->mapTo(table.form.get(), QPoint(440 + 36 * i, 334)), QSize(36, 50));
            int changed = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    changed += pauses[pause].pixel(x, y) != empty.pixel(x, y) ? 1 : 0;
            // More than three quarters of each tile's pixels must differ from the empty table,
            // which shows the tile is painted during the pause itself.
            EXPECT_GT(changed, place.width() * place.height() * 3 / 4) << "tile " << i << " in pause " << pause;
        }
    }
}

TEST(HandSetup, CompassFollowsTheLocalSeat)
{
    const struct {
        uint8_t seatBit;
        uint8_t seatBitAfter;
        int compass;
    } cases[] = {{1, 1, 126}, {8, 8, 129}, {0, 1, 126}, {4, 4, 128}};
    for (const auto& c : cases) {
        HandTable table;
        PrepareHand(table);
        table.state.SeatTable[0].SeatBit = c.seatBit;
        ShowCompass(table.context);
        EXPECT_EQ(table.state.SeatTable[0].SeatBit, c.seatBitAfter);
        EXPECT_EQ(table.controls().ZhiNan->PictureId(), c.compass) << int(c.seatBit);
        EXPECT_TRUE(Shown(table.controls().ZhiNan));
    }
}

TEST(HandSetup, CompassWithoutItsPictureKeepsTheOldOneAndShows)
{
    // The loader has no picture 129, so bits 8 and 16 keep the 127 that bit 2 set, and the compass
    // is shown again anyway.
    HandTable table(1.0f, [](int id) { return id == 129 ? QPixmap() : FakeResourcePicture(id); });
    PrepareHand(table);
    table.state.SeatTable[0].SeatBit = 2;
    ShowCompass(table.context);
    table.controls().ZhiNan->hide();
    for (uint8_t seatBit : {uint8_t{8}, uint8_t{16}}) {
        table.state.SeatTable[0].SeatBit = seatBit;
        ShowCompass(table.context);
        EXPECT_EQ(table.controls().ZhiNan->PictureId(), 127) << int(seatBit);
        EXPECT_TRUE(Shown(table.controls().ZhiNan));
    }
}
