#pragma once

#include <array>
#include <cstdint>

struct SpectatorContext;

// A claim result of any seat as the spectator sees it. Once the view is live, another seat's claim
// is announced first: the speech bubble by the claimer's avatar with the claim's word on it and
// the claimer's voice, held for two seconds (the window blocked meanwhile). Then the claim is laid
// out: chi and peng take two hand tiles and the last discard out of its river, the kongs and the
// win as their own steps; a side seat's concealed tiles are stacked again afterwards. The first
// win of the hand marks the winner on the result sheet. A slot outside a seat's slots takes the
// game-flow failure path; returns false then.
bool WatchClaim(SpectatorContext& view, int16_t action, uint8_t seat, const std::array<int16_t, 3>& tiles);
