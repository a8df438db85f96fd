#include "spectator/TileSizes.h"

#include "model/Rounding.h"
#include "model/TableControls.h"
#include "model/TableState.h"

namespace {

struct DesignSize {
    int width;
    int height;
};

constexpr DesignSize kHandTile[kSeatCount] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};
constexpr DesignSize kMeldTile[kSeatCount] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr DesignSize kRiverTile[kSeatCount] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};

int16_t Width(const TableState& table, const DesignSize (&sizes)[kSeatCount], int seat)
{
    return static_cast<int16_t>(RoundHalfEven(sizes[seat & 3].width * table.ScaleX));
}

int16_t Height(const TableState& table, const DesignSize (&sizes)[kSeatCount], int seat)
{
    return static_cast<int16_t>(RoundHalfEven(sizes[seat & 3].height * table.ScaleY));
}

void SetSize(TableState& table, const DesignSize (&sizes)[kSeatCount], int seat)
{
    table.TileW[seat & 3] = Width(table, sizes, seat);
    table.TileH[seat & 3] = Height(table, sizes, seat);
}

} // namespace

int16_t HandTileWidth(const TableState& table, int seat) { return Width(table, kHandTile, seat); }
int16_t HandTileHeight(const TableState& table, int seat) { return Height(table, kHandTile, seat); }
int16_t RiverTileWidth(const TableState& table, int seat) { return Width(table, kRiverTile, seat); }
int16_t RiverTileHeight(const TableState& table, int seat) { return Height(table, kRiverTile, seat); }

void SetHandTileSize(TableState& table, int seat) { SetSize(table, kHandTile, seat); }
void SetRiverTileSize(TableState& table, int seat) { SetSize(table, kRiverTile, seat); }

void SetHandTileSizes(TableState& table)
{
    for (int seat = 0; seat < kSeatCount; ++seat)
        SetSize(table, kHandTile, seat);
}

void SetRiverTileSizes(TableState& table)
{
    for (int seat = 0; seat < kSeatCount; ++seat)
        SetSize(table, kRiverTile, seat);
}

void SetMeldTileSizes(TableState& table)
{
    for (int seat = 0; seat < kSeatCount; ++seat)
        SetSize(table, kMeldTile, seat);
}

ImageControl* TileImage(TableControls& controls, int index)
{
    return index >= 0 && index < kTileImageCount ? controls.MJ_Image[index] : nullptr;
}
