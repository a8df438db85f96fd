#pragma once

struct DispatchContext;
struct MessageHeader;

// Whose turn it is (code 6): the turn clock moves beside the acting seat. A prompt for the local
// (or watched) seat also opens a new prompt: what was sent for the last one is forgotten, the
// claim buttons the offer mask names are enabled and lit, all five are shown once the hand holds
// a tile, discarding is allowed at 3k + 2 tiles, and the clock's expiry takes the automatic
// action. Frame byte 100 holds the seconds.
void HandleTurnPrompt(DispatchContext& d, MessageHeader& info);
