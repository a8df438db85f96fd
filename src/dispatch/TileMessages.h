#pragma once

#include <cstdint>
#include <optional>

struct DispatchContext;
struct MessageHeader;

// The tile of a deal's tile word: the low byte is the tile code; for an honour a number n of 2
// to 4 in bits 8-11 raises the rank by n - 1. No tile when the high byte is 128 or more (the
// word is outside the protocol).
std::optional<int16_t> DealTileOfWord(uint8_t highByte, uint8_t lowByte);

// The drawn tile of the local seat with the same honour rule applied to the signed word (n of 1
// to 4 in bits 8-11 leaves the low byte with the rank raised by n - 1); any other word comes back
// as it is.
int16_t OwnDrawnTile(int16_t word);

// The seat served after `seatBit` in a deal round: 1 -> 2 -> 4 -> 8 -> 1.
uint8_t NextDealSeat(uint8_t seatBit);

// Code 1: the deal sound, then the starting tiles, three rounds of four tiles to every seat in
// turn order, 0.1 s apart (a spectator's view takes the four header values at once).
void HandleDeal(DispatchContext& d, MessageHeader& info);

// Code 5: a seat draws a tile; the start clock stops.
void HandleDraw(DispatchContext& d, MessageHeader& info);

// Code 2: a seat's discard, with its sound; in player mode another seat's discard that follows
// the dealer's is announced with a bubble beside that seat.
void HandleDiscard(DispatchContext& d, MessageHeader& info);
