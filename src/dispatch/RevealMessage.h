#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/MessageFrame.h"

struct DispatchContext;
struct MessageHeader;
struct TableState;

// The wall-reveal frame (seat byte 16 while no wall tile is listed yet): up to five tiles still
// in the wall, frame bytes 16-20, kept with the wall images that hold them so that clicks after
// the hand can turn them over. Position 0 is WallBack, position 1 the image the back end gives
// next, positions 2 and up the next images of the front end.
void StoreWallReveal(TableState& table, const MessageFrame& frame);

// The groups of up to four tiles a reveal frame hands on, in call order, each as the tile list
// of RevealHands (the group's first tile in element 3, then 2, 1, 0; unused elements 0). A count
// of 0 gives the header values once; a count of 4 or more gives every full group and then the
// rest (a count divisible by 4 repeats the last full group). Honour numbers in the words are
// folded into the rank first (in the frame, words 0-13). The count is cut to the words the
// frame holds.
std::vector<std::array<int16_t, 4>> RevealGroups(MessageFrame& frame, const std::array<int16_t, 4>& header);

// Code 15: the wall-reveal frame, or one other seat's concealed tiles for the end-of-hand reveal.
void HandleReveal(DispatchContext& d, MessageHeader& info);
