#pragma once

#include <cstdint>

class PlayContext;

// The chi and kong choices of the local player: the only possible claim is sent at once,
// several are shown in a chooser above the claim buttons while the turn clock runs again with
// half the turn time.

// The turn clock runs again with half the turn time, green, on top: the claim being chosen or
// refused still ends in the time-out's answer to the prompt.
void RestartTurnClock(PlayContext& c);

// Sorts the local row and finds the pairs of concealed tiles that make a run with `tile`
// (ChiChoices). Without any pair the clock runs again all the same, so its time-out answers the
// prompt with a pass.
void ChooseChi(PlayContext& c, int16_t tile);

// Collects the kong candidates of the kinds OperFlags offers (KongChoices): one-tile kongs on the
// own pengs, the exposed kong on the last discard, the concealed kongs; at most as many as the
// chooser has pictures. Sets `c.failed` on a slot out of range.
void ChooseKong(PlayContext& c);
