/*
 * Scales the fixed design sizes of meld tiles to pixels for each seat using DesignScale. Also
 * gives tile image controls by index, within bounds.
 */
#include "spectator/TileSizes.h"

#include "model/DesignScale.h"
#include "model/TableControls.h"
#include "model/TableState.h"

namespace {

struct DesignSize {
    int width;
    int height;
};

constexpr DesignSize kMeldTile[kSeatCount] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};

} // namespace

void SetMeldTileSizes(TableState& table)
{
    const DesignScale scale(table.ScaleX, table.ScaleY);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        table.TileW[seat] = static_cast<int16_t>(scale.PixelX(kMeldTile[seat].width));
        table.TileH[seat] = static_cast<int16_t>(scale.PixelY(kMeldTile[seat].height));
    }
}

ImageControl* TileImage(TableControls& controls, int index)
{
    // Any index outside 0 to kTileImageCount-1 gives null, so callers only need to check the
    // pointer.
    return index >= 0 && index < kTileImageCount ? controls.MJ_Image[index] : nullptr;
}
