#pragma once

struct InputContext;

// The action taken for the local player when the turn clock runs out: the claim buttons and both
// choosers close, the open prompt is answered with a pass unless something already answered it,
// and when the hand holds one tile too many (3k + 2 concealed tiles) the tile in the last
// concealed slot is thrown away, whatever it is, and shown in the table centre as the waiting
// last discard. A last concealed slot or image that does not exist takes the game-flow failure
// path (restore the lobby window, end the program) before the discard is sent.
void AutoDiscard(InputContext& input);
