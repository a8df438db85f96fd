#pragma once

#include <cstdint>

class ImageControl;
struct PropContext;

// The treasure-box round after a hand played with the prop plug-in's boxes: the boxes and the
// choosing prompt, the opened boxes sliding to the centre, the prize count-up on the prop timer,
// the prizes sliding to their seats, and then the hand's result.

// Starts the round: boxes for the local player when it is entitled, else preset picks for the
// entitled other seats; with no seat entitled, shows the result at once.
void PlayBaoXiang(PropContext& c);

// Opens the local player's pick, or with -1 the other seats' preset picks, and starts the count-up;
// when the plug-in was shut down during the slides, shows the hand's result instead.
void OpenBox(PropContext& c, int16_t pick);

// One prop-timer tick of the count-up; at its last step the final amounts, the prizes and the
// hand's result.
void PrizeCountUpTick(PropContext& c);

// Moves the image from (x0, y0) to (x1, y1) in five equal steps, waiting 37 ms with the window
// events running after each. False when the image went away or was hidden meanwhile.
bool SlideTo(PropContext& c, double x0, double y0, double x1, double y1, ImageControl* image);

// Shows the hand's result: the drawn-hand window while UsePropResult is set, else the result sheet.
void ShowPropResult(PropContext& c);
