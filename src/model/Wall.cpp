#include "model/Wall.h"

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"

namespace {

// Per side: stack 0's upper tile, the step to the next stack's upper tile and how far the lower
// tile lies below its upper tile, in design pixels. A step along x of +-1 "tile" means the
// previous image's own (whole-pixel) width.
struct SideGeometry {
    double left;
    double top;
    double stepX;      // design pixels, used when tileStepX is 0
    int tileStepX;     // -1 or +1: step by the previous image's width
    double stepY;
    double lowerBelow;
};
constexpr SideGeometry kSides[kSeatCount] = {
    {809, 476, 0, -1, 0, 22},  // bottom: grows to the left
    {164, 476, 4, 0, -15, 20}, // left: grows upwards
    {236, 192, 0, +1, 0, 16},  // top: grows to the right
    {748, 192, 4, 0, 15, 20},  // right: grows downwards
};

int16_t WrapImage(int value)
{
    const int wrapped = value % kTileImageCount;
    return static_cast<int16_t>(wrapped < 0 ? wrapped + kTileImageCount : wrapped);
}

void PlaceWallImages(TableControls& controls, const DesignScale& scale)
{
    for (int side = 0; side < kSeatCount; ++side) {
        const SideGeometry& g = kSides[side];
        float left = scale.X(g.left);
        float top = scale.Y(g.top);
        for (int k = 0; k < kWallStacks; ++k) {
            const int upper = kWallSideImages * side + 2 * k;
            if (k > 0) {
                left += g.tileStepX != 0 ? g.tileStepX * controls.MJ_Image[upper - 2]->width() : scale.X(g.stepX);
                top += scale.Y(g.stepY);
            }
            DesignScale::Place(*controls.MJ_Image[upper], left, top);
            DesignScale::Place(*controls.MJ_Image[upper + 1], left, top + scale.Y(g.lowerBelow));
        }
    }
}

// The wall's drawing order: the bottom and top sides' upper tiles in front of their lower tiles,
// the right side's lower tiles over the stack before, the left side with its lowest stack in
// front and each upper tile in front of its lower one.
void StackWallImages(TableControls& controls)
{
    auto front = [&](int image) { controls.MJ_Image[image]->raise(); };
    auto back = [&](int image) { controls.MJ_Image[image]->lower(); };
    front(84);
    for (int k = 1; k < kWallStacks; ++k) {
        front(2 * k);
        back(2 * k + 1);
        front(56 + 2 * k);
        back(57 + 2 * k);
        front(85 + 2 * k);
        front(84 + 2 * k);
    }
    front(0);
    front(2);
    for (int k = kWallStacks - 1; k >= 0; --k) {
        front(29 + 2 * k);
        front(28 + 2 * k);
    }
    back(57);
    back(59);
}

} // namespace

int16_t NextWallFront(int16_t wallFront)
{
    return WrapImage(WrapImage(wallFront) + 1);
}

int16_t NextWallBack(int16_t wallBack)
{
    const int16_t back = WrapImage(wallBack);
    return WrapImage(back % 2 != 0 ? back + 109 : back + 1);
}

void PlaceRestoredWallCursors(TableState& state, int dealer, int die0, int die1)
{
    const int front = ((((13 + dealer) - die0) % 4) * 17 + die0 + die1) * 2 % kTileImageCount;
    state.WallFront = static_cast<int16_t>((front + kTileImageCount) % kTileImageCount);
    state.WallBack = static_cast<int16_t>((state.WallFront + 110) % kTileImageCount);
}

void SetWallTileSizes(TableState& state)
{
    const DesignScale scale(state.ScaleX, state.ScaleY);
    for (int s = 0; s < kSeatCount; ++s) {
        state.TileW[s] = static_cast<int16_t>(scale.PixelX(kLyingTileWidth[s]));
        state.TileH[s] = static_cast<int16_t>(scale.PixelY(kLyingTileHeight[s]));
    }
}

void LayOutWall(TableControls& controls, const TableState& state)
{
    for (int image = 0; image < kTileImageCount; ++image) {
        const int side = WallSide(image);
        controls.MJ_Image[image]->resize(state.TileW[side], state.TileH[side]);
    }
    PlaceWallImages(controls, DesignScale(state.ScaleX, state.ScaleY));
    StackWallImages(controls);
}
