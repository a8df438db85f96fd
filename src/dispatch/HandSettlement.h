#pragma once

#include "net/MessageFrame.h"

struct DispatchContext;
struct MessageHeader;

// The seat's signed amount of a settlement frame: the 64-bit two's complement integer of bytes
// 16-23, little-endian, as a double; a sign switch of 0 (value 1) reverses its sign.
double SettlementAmount(const MessageFrame& frame, int16_t signSwitch);

// Code 9, one frame per seat: holds the plug-in's frames of the two kinds and the next
// player-left message back, keeps the amount as the seat's HandScore and empties its result
// columns; the fourth frame of a hand whose amounts are all 0 shows the drawn-hand sheet (or
// hands the showing to the running plug-in).
void HandleHandOver(DispatchContext& d, const MessageHeader& info);
