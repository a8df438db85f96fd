#pragma once

struct DispatchContext;

// A seat-name message (code 3): the name itself was stored when the frame was read. Counts the
// set of four; after the fourth the start button becomes the continue button and the seats are
// numbered around the local (or watched) account, and the plug-in hears that the other seats
// are empty.
void HandleSeatName(DispatchContext& d);
