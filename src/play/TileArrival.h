#pragma once

#include <array>
#include <cstdint>

class PlayContext;

// Tiles arriving for a seat in player mode: the deal (four at a time, elements 0-3), a draw or a
// kong replacement (one, in element 3). Settles the waiting discard into its river, takes each
// tile's image from the wall (the front, or the back for a kong replacement), enters the tile into
// the seat's concealed slots and stands it in the seat's hand row: face up for the local seat,
// backs for the others. The local starting hand, once complete, is turned down for a second and
// sorted. Sets `c.failed` on a slot or image out of range.
void ReceiveTiles(PlayContext& c, uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles);
