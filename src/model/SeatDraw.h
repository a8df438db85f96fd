#pragma once

struct TableContext;

// The seat-draw scene: four face-down tiles (MJ_Image 0-3) stand side by side at the table
// centre, one of them, chosen at random, turns over and shows the wind of the local player's
// absolute seat (0-3: North, West, South, East), and the scene disappears. The window is blocked
// for the two half-second holds. A table that is not laid out takes the game-flow failure path.
void PlaySeatDrawAnimation(TableContext& table, int seat);

// Shows the compass ZhiNan turned for the local player's seat (a seat bit of 0 is taken as 1).
// A compass picture that cannot be loaded leaves the previous picture; the compass is shown
// anyway.
void ShowCompass(TableContext& table);
