#pragma once

#include <array>
#include <cstdint>

struct TableContext;

// Turns the laid-out tile images into the face-down wall at a hand's start: the shuffle sound,
// the four corner stacks with their sides' lying backs, then one more stack per side every
// 0.01 s (window events run meanwhile) until the wall stands; tells the lobby a new wall was
// built and clears the hand's kong and reveal lists. A table that is not laid out takes the
// game-flow failure path.
void DrawWall(TableContext& table);

// Rolls the two dice at the table centre and shows the values of the hand-start message: the
// first pair (dice[0], dice[1]) and, for a dealer seat 0-3, the second pair (dice[2], dice[3]).
// Each roll shows 21 to 25 frames 0.002 s apart, ending on the faces, held 0.6 s. The values of
// each pair shown are corrected in place to the faces shown (a value below 1 shows 1, above 6
// shows 6), so the caller computes the wall cursors from them; a pair not rolled is left as it is. A table that is not laid out takes the game-flow
// failure path.
void RollDice(TableContext& table, int seat, std::array<int16_t, 4>& dice);

// Lays the face-up indicator tile (IndicatorTile) in tile image `image` one layer above the wall
// tile at WallBack, in that wall side's size and view. An image or WallBack outside 0-111 takes
// the game-flow failure path.
void ShowWallIndicator(TableContext& table, int image);
