#pragma once

#include <cstdint>

struct TableControls;
struct TableState;

// The wall: side s (0 bottom, 1 left, 2 top, 3 right, by relative seat) holds the tile images
// 28s to 28s + 27; stack k of a side is the upper image 28s + 2k and the lower image
// 28s + 2k + 1, drawn a little lower on the screen.
inline constexpr int kWallSideImages = 28;
inline constexpr int kWallStacks = 14;

// Design size of a tile lying in each relative seat's wall side and river.
inline constexpr int kLyingTileWidth[4] = {36, 48, 30, 48};
inline constexpr int kLyingTileHeight[4] = {50, 35, 36, 35};

constexpr int WallSide(int image) { return image / kWallSideImages; }

// The wall cursors after a draw. A normal draw moves the front cursor one image on; a kong
// replacement moves the back cursor from an upper tile (even) to the lower one below it, and from
// a lower tile (odd) to the upper tile of the stack before. Any value is first taken mod 112.
int16_t NextWallFront(int16_t wallFront);
int16_t NextWallBack(int16_t wallBack);

// The wall cursors of a restored table, whose dealer sits at relative seat `dealer` and whose dice
// show die0 and die1: the front cursor where the deal began, the back cursor two images before it.
void PlaceRestoredWallCursors(TableState& state, int dealer, int die0, int die1);

// TileW and TileH of each seat to the size of a tile lying in that seat's wall side and river
// (36x50, 48x35, 30x36, 48x35 design pixels, scaled and rounded).
void SetWallTileSizes(TableState& state);

// Sizes the 112 tile images as the wall (each side's images TileW(s) x TileH(s)), places them
// stack by stack and sets their drawing order. Expects every tile image to exist.
void LayOutWall(TableControls& controls, const TableState& state);
