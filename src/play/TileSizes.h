#pragma once

#include <cstdint>

struct TableState;

// The tile sizes of the four relative seats, in design pixels, for each way a tile lies on the
// table. TileW/TileH hold the scaled size of the next tile image placed for a seat; each layout
// step sets them first.
enum class TileUse {
    Hand,    // standing in a hand: 48x78, 35x66, 36x50, 35x66
    River,   // a discard, in the centre or in the river: 36x50, 48x35, 30x36, 48x35
    Meld,    // a meld tile: 45x60, 45x35, 34x40, 45x35
    Reveal,  // a hand laid open at the end: 48x60, 45x35, 36x39, 45x35
};

// The scaled width of a tile of relative seat `seat` (0-3) for `use`, leaving TileW/TileH alone;
// 0 for a seat outside 0-3.
int16_t TileWidth(const TableState& table, int seat, TileUse use);

// Sets TileW/TileH of one relative seat (0-3) to its scaled size for `use`.
void SetTileSize(TableState& table, int seat, TileUse use);

// Sets TileW/TileH of all four seats.
void SetTileSizes(TableState& table, TileUse use);
