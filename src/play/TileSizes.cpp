/*
 * Looks up a seat's tile size in design pixels in one of four fixed tables, chosen by how the tile
 * lies, and scales it by the table's ScaleX and ScaleY. TileWidth only computes. SetTileSize
 * writes TileW and TileH of one seat, and SetTileSizes does so for all four seats before a layout
 * step places images.
 */
#include "play/TileSizes.h"

#include <array>

#include "model/DesignScale.h"
#include "model/TableState.h"

namespace {

struct DesignSize {
    int width;
    int height;
};

using SeatSizes = std::array<DesignSize, kSeatCount>;

// Each table is indexed by relative seat, 0 being the local seat; seats 1 and 3 always share a
// size.
constexpr SeatSizes kHandSizes{{{48, 78}, {35, 66}, {36, 50}, {35, 66}}};
constexpr SeatSizes kRiverSizes{{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};
constexpr SeatSizes kMeldSizes{{{45, 60}, {45, 35}, {34, 40}, {45, 35}}};
constexpr SeatSizes kRevealSizes{{{48, 60}, {45, 35}, {36, 39}, {45, 35}}};

// Reveal, and any value outside the enum, falls through to the reveal table, so a table is always
// returned.
const SeatSizes& SizesFor(TileUse use)
{
    switch (use) {
    case TileUse::Hand:
        return kHandSizes;
    case TileUse::River:
        return kRiverSizes;
    case TileUse::Meld:
        return kMeldSizes;
    case TileUse::Reveal:
        break;
    }
    return kRevealSizes;
}

} // namespace

int16_t TileWidth(const TableState& table, int seat, TileUse use)
{
    // A seat outside 0-3 gives 0 rather than reading past the four rows.
    if (seat < 0 || seat >= kSeatCount)
        return 0;
    const DesignScale scale(table.ScaleX, table.ScaleY);
    return static_cast<int16_t>(scale.PixelX(SizesFor(use)[seat].width));
}

void SetTileSize(TableState& table, int seat, TileUse use)
{
    if (seat < 0 || seat >= kSeatCount)
        return;
    const DesignScale scale(table.ScaleX, table.ScaleY);
    // The width comes through TileWidth, so both axes use the same DesignScale built from the
    // table's scales.
    table.TileW[seat] = TileWidth(table, seat, use);
    table.TileH[seat] = static_cast<int16_t>(scale.PixelY(SizesFor(use)[seat].height));
}

void SetTileSizes(TableState& table, TileUse use)
{
    for (int seat = 0; seat < kSeatCount; ++seat)
        SetTileSize(table, seat, use);
}
