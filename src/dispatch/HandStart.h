#pragma once

#include <array>
#include <cstdint>

struct DispatchContext;
struct MessageHeader;

struct WallCursors {
    int16_t WallFront = 0;
    int16_t WallBack = 0;
};

// Where the wall is broken for a dealer at relative seat `dealerSeat` (0-3) and the four dice
// (each 1-6): the front cursor ((dealer + 13 - d0 - d1) mod 4) x 17 + d0 + d1 + d2 + d3, doubled,
// mod 112; the back cursor two images before it.
WallCursors WallCursorsFromDice(int dealerSeat, const std::array<int16_t, 4>& dice);

// Code 4: a hand starts. Sends the plug-in frames held since the last hand, marks the hand as
// running, builds the wall, rolls the dice at the dealer's seat, places the wall cursors, and
// shows the dice-doubling display, the compass, the dealer marks and the idle claim buttons.
// A dealer seat bit that no seat holds ends the stay: message box, lobby window, program end.
void HandleHandStart(DispatchContext& d, MessageHeader& info);

// Code 14: the hand's wild tile (value 2) and the wall indicator tile (value 3); nothing is shown.
void HandleWildTile(DispatchContext& d, const MessageHeader& info);
