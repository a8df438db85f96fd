#pragma once

struct DispatchContext;

// The local (or watched) player's gold changes by the frame's signed amount (code 91).
void HandleGoldChange(DispatchContext& d);

// The gold of the player at display seat 1-3 whose account the frame names changes (code 92);
// a name at no other seat changes nothing.
void HandlePlayerGoldChange(DispatchContext& d);
