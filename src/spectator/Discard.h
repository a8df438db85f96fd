#pragma once

#include <cstdint>

struct SpectatorContext;

// A discard of any seat as the spectator sees it: the discarder's voice names the tile, the image
// of the discarder's last concealed tile turns face up as the discard and, once the view is live,
// is shown enlarged in the middle of the table for one second (the window blocked meanwhile);
// then it lies at once in the discarder's river. Nothing waits in the table centre. A seat with
// no concealed tile left has no image to turn over: its discard takes its river place unseen.
// Nothing in it fails; the result is always true.
bool WatchDiscard(SpectatorContext& view, uint8_t seat, int16_t tile);
