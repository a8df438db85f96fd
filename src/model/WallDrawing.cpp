/*
 * Animates a hand's start on the laid-out table. DrawWall builds the face-down wall stack by
 * stack, RollDice tumbles the dice once or twice, and ShowWallIndicator lays the face-up indicator
 * over the wall tile at WallBack. Each first checks TableIsLaidOut and, failing it, takes the
 * game-flow failure path without touching any control or state.
 */
#include "model/WallDrawing.h"

#include <algorithm>

#include "model/ClockRandom.h"
#include "model/DesignScale.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableHooks.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "model/Wall.h"
#include "model/Waits.h"

namespace {

// The stack-0 images in the order they are shown; every later stack copies the picture of the
// stack-0 image of the same layer on its side.
constexpr int kCornerImages[8] = {1, 0, 29, 28, 57, 56, 84, 85};

constexpr float kWallStepSeconds = 0.01f;
constexpr float kDiceFrameSeconds = 0.002f;
constexpr float kDiceHoldSeconds = 0.6f;
// SZ_Image 0-5 are the faces 1-6, shown as SZ_Image[face - 1]; the tumbling pictures follow from
// index 6.
constexpr int kFirstTumblingPicture = 6;

// The indicator lies this many screen pixels above its wall tile, per side (not scaled).
constexpr int kIndicatorRaise[kSeatCount] = {22, 20, 16, 20};

// Clamping keeps face - 1 within SZ_Image 0-5: a value of 0 shows 1, a value of 9 shows 6.
int16_t DieFace(int16_t value)
{
    return std::clamp<int16_t>(value, 1, 6);
}

void ShowDice(TableControls& c, bool shown)
{
    for (ImageControl* die : c.Sai_Image)
        die->setVisible(shown);
}

// One roll: tumbling frames, the last showing the two faces.
void Roll(TableContext& table, std::minstd_rand& random, int16_t first, int16_t second)
{
    TableControls& c = table.controls;
    // Frames 0 to lastFrame make 21 to 25 frames. Every frame, the last included, first draws two
    // tumbling pictures, and the last then overwrites them with the faces.
    const int lastFrame = 20 + RandomBetween(random, 0, 4);
    for (int frame = 0; frame <= lastFrame; ++frame) {
        c.Sai_Image[0]->SharePicture(*c.SZ_Image[kFirstTumblingPicture + RandomBetween(random, 0, 9)]);
        c.Sai_Image[1]->SharePicture(*c.SZ_Image[kFirstTumblingPicture + RandomBetween(random, 0, 9)]);
        if (frame == lastFrame) {
            c.Sai_Image[0]->SharePicture(*c.SZ_Image[first - 1]);
            c.Sai_Image[1]->SharePicture(*c.SZ_Image[second - 1]);
        }
        WaitSeconds(table.platform.clock, kDiceFrameSeconds);
    }
}

} // namespace

void DrawWall(TableContext& table)
{
    TableControls& c = table.controls;
    if (!TableIsLaidOut(c)) {
        FailGameFlow(table);
        return;
    }
    table.hooks.PlaySoundEffect(kShuffleSound);
    for (int image : kCornerImages) {
        // Each corner image gets the lying back of its own side's view. For example, image 29 lies
        // on side 1 and gets picture 36 + 8 = 44.
        SetTilePicture(c, table.ids, image, LyingBackPicture(WallSide(image)));
        c.MJ_Image[image]->show();
    }
    for (int k = 1; k < kWallStacks; ++k) {
        for (int corner : kCornerImages) {
            // corner + 2k keeps the corner's layer: odd corners give the lower tiles of stack k,
            // even ones the upper tiles. For example, corner 57 and k 3 give image 63, the lower
            // tile of side 2's stack 3.
            ImageControl* tile = c.MJ_Image[corner + 2 * k];
            tile->SharePicture(*c.MJ_Image[corner]);
            tile->show();
        }
        WaitSeconds(table.platform.clock, kWallStepSeconds);
    }
    table.hooks.PostNewWallToLobby();

    TableState& state = table.state;
    // Only a wall that was built reaches here, so the new hand starts with no kongs, no wall
    // reveals and no claim voice override.
    state.ConcealedKongImages.fill(0);
    state.ConcealedKongTiles.fill(0);
    state.ConcealedKongViews.fill(0);
    state.ConcealedKongCount = 0;
    state.HandSlotBase.fill(0);
    state.KongCount = 0;
    state.HuResultFrames = 0;
    state.WallRevealTiles.fill(0);
    state.WallRevealImages.fill(0);
    state.WallRevealCount = 0;
    state.ClaimVoiceOverride = false;
}

void RollDice(TableContext& table, int seat, std::array<int16_t, 4>& dice)
{
    TableControls& c = table.controls;
    if (!TableIsLaidOut(c)) {
        FailGameFlow(table);
        return;
    }
    // The first pair is corrected in place before it is shown, so the caller's wall cursors use
    // the faces on screen.
    dice[0] = DieFace(dice[0]);
    dice[1] = DieFace(dice[1]);
    table.hooks.PlaySoundEffect(kDiceSound);
    const DesignScale scale(table.state.ScaleX, table.state.ScaleY);
    DesignScale::Place(*c.Sai_Image[0], scale.X(400), scale.Y(344));
    DesignScale::Place(*c.Sai_Image[1], scale.X(560), scale.Y(344));
    ShowDice(c, true);
    std::minstd_rand random = ClockSeededRandom(table.platform.clock);
    Roll(table, random, dice[0], dice[1]);
    SleepSeconds(table.platform.clock, kDiceHoldSeconds);
    ShowDice(c, false);
    // Any seat below kSeatCount rolls the second pair; otherwise dice[2] and dice[3] stay as
    // given.
    if (seat < kSeatCount) {
        SleepSeconds(table.platform.clock, kDiceHoldSeconds);
        table.hooks.PlaySoundEffect(kDiceSound);
        ShowDice(c, true);
        dice[2] = DieFace(dice[2]);
        dice[3] = DieFace(dice[3]);
        Roll(table, random, dice[2], dice[3]);
        SleepSeconds(table.platform.clock, kDiceHoldSeconds);
        ShowDice(c, false);
    }
}

void ShowWallIndicator(TableContext& table, int image)
{
    TableControls& c = table.controls;
    const TableState& state = table.state;
    if (!TableIsLaidOut(c) || image < 0 || image >= kTileImageCount || state.WallBack < 0
        || state.WallBack >= kTileImageCount) {
        FailGameFlow(table);
        return;
    }
    // The indicator takes its wall side's view and size. WallBack 62 lies on side 2, so a red
    // dragon (0x15) shows picture 72 + 0 + 5 - 1 = 76 at 30 x 36 design pixels.
    const int side = WallSide(state.WallBack);
    const ImageControl& wallTile = *c.MJ_Image[state.WallBack];
    ImageControl& indicator = *c.MJ_Image[image];
    const DesignScale scale(state.ScaleX, state.ScaleY);
    DesignScale::Resize(indicator, scale.X(kLyingTileWidth[side]), scale.Y(kLyingTileHeight[side]));
    // Each raise equals that side's gap between upper and lower tile in the wall layout, so the
    // indicator sits one layer higher on the stack.
    indicator.move(wallTile.x(), wallTile.y() - kIndicatorRaise[side]);
    SetTilePicture(c, table.ids, image, TilePicture(side, state.IndicatorTile));
    // The indicator is brought in front of its siblings only over an upper (even) wall tile.
    if (state.WallBack % 2 == 0)
        indicator.raise();
    indicator.show();
}
