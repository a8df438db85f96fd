#pragma once

struct DispatchContext;
struct MessageHeader;

// The seat-state message (code 16), by its kind in value 3: 0 the ready phase between hands
// (seat shuffle, wealth factor), 1 players left, 2 the dealer of the coming hand is fixed,
// 3 and above players lack gold.
void HandleSeatState(DispatchContext& d, const MessageHeader& info);
