#pragma once

#include <array>
#include <cstdint>

struct SpectatorContext;

// The rivers of a restored table, in either mode: for relative seats 0 to 3 in turn, `counts`
// [seat] lying backs at the seat's river cursor, each from the next wall image after those the
// restore used ((WallFront + StartTileCounter) mod 112), until StartTileCounter passes `limit`.
// When every river is laid, the seat of the tile laid last becomes LastDiscarder, so that a claim
// of that tile takes it from the river it lies in. A 25th tile of the right seat's river list
// takes the game-flow failure path; returns false then.
bool WatchLayStartTiles(SpectatorContext& view, const std::array<int16_t, 4>& counts, int16_t limit);
