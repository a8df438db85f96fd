#pragma once

#include <cstdint>

class PlayContext;

// A discard lies first in the table centre, as the tile the other seats may claim, and moves
// into its discarder's river when the next tiles arrive and nobody has claimed it.

// Another seat's reported discard in the centre, for every reported discard the voice naming the
// tile and the bookkeeping of the waiting discard.
void ShowDiscard(PlayContext& c, uint8_t seatBit, int16_t tile);

// Lays the waiting discard into its discarder's river before `count` tiles arrive for the seat
// with `receiverBit` (the local seat's own discard moves only before the right seat's tiles).
void MoveDiscardToRiver(PlayContext& c, uint8_t receiverBit, int count);
