#pragma once

#include <array>
#include <cstdint>

class PlayContext;

// The end-of-hand reveal: records up to four revealed tiles of one other seat (the first in
// element 3, then 2, 1, 0; low bytes only) while the seat has concealed tiles left, and once all
// three other hands are known lays the table open: every row sorted and lying face up at the
// reveal size, the winner's winning tile apart at the end of its row, the local hand face up.
// Sets `c.failed` on a slot or image out of range.
void RevealHands(PlayContext& c, uint8_t seatBit, const std::array<int16_t, 4>& tiles);
