#pragma once

#include <array>
#include <cstdint>

class PlayContext;

// A claim the server confirmed, for any seat in player mode: the meld tile sizes for every seat,
// the announcement (the claimer's voice; for another seat also the discard sound, a speech bubble
// by its avatar with the claim word, hidden two seconds later by the scheduler), the layout of its
// kind and the re-stacking of the side seats' rows. Sets `c.failed` on a slot or image out of
// range.
void ApplyClaim(PlayContext& c, int16_t action, uint8_t seatBit, const std::array<int16_t, 3>& claimTiles);
