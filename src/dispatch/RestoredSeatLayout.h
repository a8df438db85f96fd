#pragma once

#include <cstdint>
#include <vector>

struct TableContext;

// The next tile image a table restore hands out: (WallFront + StartTileCounter) mod 112, the
// counter then moving on by one.
int TakeRestoreImage(TableContext& table);

// Lays out one seat of a restored table from the tiles its frame names: the tiles lying open
// (meldTiles, frame order) and the concealed tiles (frame order). Red dragons and wild tiles
// among the open tiles become one-tile kongs, stacked 18 pixels upwards per kind; the rest are
// sorted and laid as melds from the seat's MeldTop, three equal tiles marked as a peng and a
// fourth equal tile stacked on the middle one; the concealed tiles stand from HandStart on, the
// player's own face up, every other seat's (and a spectator's watched hand) as backs. Tiles beyond
// the four kongs of a kind or the seat's 21 slots are left out.
void LayRestoredSeat(TableContext& table, int rel, std::vector<int16_t> meldTiles, const std::vector<int16_t>& concealedTiles);
