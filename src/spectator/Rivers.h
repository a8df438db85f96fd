#pragma once

#include <cstdint>

class ImageControl;
struct TableControls;
struct TableState;

// The rivers as the spectator view lays them: rows of 8 tiles in front of each seat, running
// right (bottom seat), down (left seat), left (opposite seat) and up (right seat), every river
// tile lying flat. Discards and the tiles of a restored table share this geometry and the
// cursors NextDiscardX/NextDiscardY, so that live discards continue where a restore left off.

// Puts `image` at the seat's river cursor in TileW/TileH(seat), in the seat's drawing order: the
// bottom and right seats' tiles go behind, the left and opposite seats' in front.
void PlaceRiverTile(TableState& table, ImageControl& image, int seat);

// Adds `image` to the right seat's river list and restacks the list's row being filled, so that
// its oldest tile lies in front and the newest row in front of the one before it. Returns false,
// adding nothing, when the list already holds 24 tiles.
bool AddRightRiverTile(TableState& table, TableControls& controls, int16_t image);

// The tile just laid took the cursor's place (kept as LastDiscardLeft/LastDiscardTop); the
// cursor moves on, and to the start of the next row as soon as a row holds 8 tiles.
void AdvanceRiverCursor(TableState& table, int seat);
