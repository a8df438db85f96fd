#pragma once

#include <cstdint>

struct DispatchContext;
struct MessageHeader;

// The hu type 0-10 of a hu frame's 16-bit mask, which picks the hu announcement's voice and word:
// an empty mask 10; bit 11 3 whatever else is set; else bit 5 8; else bit 1 7; else exactly one
// of bits 0, 4, 15, 10, 8 its own type (4, 6, 1, 2, 5), two or more of them 9, none of them 0.
int16_t HuVoiceOfMask(uint16_t mask);

// Code 7: the server confirms a claim of a seat (chi, peng, a kong or hu). The frame's three
// tile fields go to the spectator view or, in player mode, to table play, a hu first setting the
// hu type from the mask the frame carries in its last two tile bytes.
void HandleClaimResult(DispatchContext& d, const MessageHeader& info);
