#pragma once

#include <array>
#include <cstdint>
#include <span>

struct SeatRecord;

// The watched player's concealed tiles are known by code, but every one of them shows a back, so
// the layout takes tiles out of his hand by slot: the first ones of the row for a meld, the last
// one for a discard or a one-tile kong. Before that, the codes of the tiles that really leave are
// exchanged into those places, so that the codes left in his hand are the tiles he holds (they
// are laid open at the hand's end).

// Each of `tiles` (by its low byte) into the concealed slot of the same place in `places`.
void ExchangeLeavingCodes(SeatRecord& seat, std::span<const int16_t> tiles, std::span<const int> places);

// The tile the watched player discards into his last concealed slot.
void GatherDiscardedCode(SeatRecord& seat, int16_t tile);

// The hand tiles of the watched player's claim with this action into the places its layout takes:
// a chi's or a peng's two (its tiles without the claimed discard) into the first two, an exposed
// kong's three into the first three, a concealed kong's four into the first three and the last,
// a one-tile kong's tile into the last.
void GatherClaimedCodes(SeatRecord& seat, int16_t action, const std::array<int16_t, 3>& tiles, int16_t discard);
