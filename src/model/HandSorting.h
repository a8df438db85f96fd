#pragma once

#include <cstdint>
#include <span>

struct TableContext;
struct TableState;

// The display order of tiles: dots, characters, bamboo, honours (the larger suit bit first),
// each suit by rank; honours East, South, West, North, red, green, white. Flag bits take no part.
// True when `a` must stand after `b`.
bool TileSortsAfter(int16_t a, int16_t b);

// Sorts the tile codes of `count` concealed slots of a seat, from HandStart on (kinds and image
// indexes stay with their slots), and redraws their images: seat 0 in the standing view, seats
// 1-3 face up in their lying view. For seat 0 with a known wild tile only the slots whose code
// changed are redrawn. The range is kept within the seat's 21 slots; a seat outside 0-3 or a
// count of 0 or less changes nothing.
void SortHand(TableContext& table, int seat, int count);

// Sorts the first n tile codes of a list in place, in the same order (n is cut to the list's
// length).
void SortTiles(std::span<int16_t> tiles, int n);

// Whether a tile image shows one of the local player's concealed tiles, and in which slot
// (-1 when it does not).
bool IsHandTileControl(const TableState& state, int image);
int FindHandSlot(const TableState& state, int image);
