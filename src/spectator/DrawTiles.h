#pragma once

#include <QPointF>

#include <array>
#include <cstdint>

struct SpectatorContext;
struct TableState;

// Tiles coming to a hand as the spectator sees them: `count` standing backs (4 for a deal, 1 for
// a draw, the tile then in tiles[3]) in the hand row of seat bit `seat`, taken from the front of
// the wall, or for the replacement after a kong from its back. Only the watched seat's tile codes
// are known and kept in its slots. Once the wild tile is known, the watched seat's hand closes up
// before each draw, and a drawn tile stands half a tile apart; a kong replacement always does.
// A tile that would not fit the seat's slots takes the game-flow failure path; returns false then.
bool WatchDrawTiles(SpectatorContext& view, uint8_t seat, int count, const std::array<int16_t, 4>& tiles);

// The back of the wall is taken stack by stack backwards, the upper tile before the lower one.
int16_t StepWallBack(int16_t wallBack);

// Where slot `slot` of relative seat `seat`'s hand row stands, for hand tiles `w` pixels wide:
// the watched seat's row runs right, the opposite seat's left, the side seats' down the table (left
// seat) or up it (right seat) by half a tile width per slot, 5 design px further left each
// time. The right seat's tiles from the front of the wall stand one step further than a
// replacement from its back (`fromBack`).
QPointF HandSlotPlace(const TableState& table, int seat, int slot, double w, bool fromBack);
