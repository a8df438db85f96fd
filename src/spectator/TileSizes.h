#pragma once

class ImageControl;
struct TableControls;
struct TableState;

// TileW/TileH of all four seats set to the spectator's meld tile sizes: 45x56, 45x35, 34x40 and
// 45x35 design px for relative seats 0-3 (the watched player's melds lie lower than the local
// player's in player mode). The hand and river sizes are table play's (play/TileSizes.h).
void SetMeldTileSizes(TableState& table);

// Tile image MJ_Image(index); null for an index outside 0-111.
ImageControl* TileImage(TableControls& controls, int index);
