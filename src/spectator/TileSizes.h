#pragma once

#include <cstdint>

class ImageControl;
struct TableControls;
struct TableState;

// The tile sizes of the spectator's table per relative seat, in pixels (design px scaled and
// rounded): standing hand tiles, lying meld tiles and lying river tiles.
int16_t HandTileWidth(const TableState& table, int seat);
int16_t HandTileHeight(const TableState& table, int seat);
int16_t RiverTileWidth(const TableState& table, int seat);
int16_t RiverTileHeight(const TableState& table, int seat);

// TileW/TileH of one seat, or of all four, set to one of the sizes.
void SetHandTileSize(TableState& table, int seat);
void SetHandTileSizes(TableState& table);
void SetRiverTileSize(TableState& table, int seat);
void SetRiverTileSizes(TableState& table);
void SetMeldTileSizes(TableState& table);

// Tile image MJ_Image(index); null for an index outside 0-111.
ImageControl* TileImage(TableControls& controls, int index);
