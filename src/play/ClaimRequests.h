#pragma once

#include <cstdint>

class PlayContext;
struct SeatRecord;

// The local player's claim requests (message code 7). Each but hu prepares the local seat's next
// meld slots (MeldTop - 2 to MeldTop) from the concealed slots it takes; the concealed row, the
// images and the counters change only when the server confirms the claim. Each returns false,
// sending nothing, when a slot it would use lies outside the seat's slots (or, for a peng, when
// the row holds no pair for the tile).

bool SendChi(PlayContext& c, int i, int j);
bool SendPeng(PlayContext& c, int16_t tile);
bool SendExposedKong(PlayContext& c, int i);
bool SendConcealedKong(PlayContext& c, int i);
bool SendOneTileKong(PlayContext& c, int i);
void SendHu(PlayContext& c);

// Two tiles match in a claim when their codes are equal or both are honours.
bool TilesMatch(int16_t a, int16_t b);

// The first concealed slot p, from HandStart on, whose tile and the next one form the pair of a
// peng of `tile` (equal to it, or two honours for an honour); -1 when there is none.
int FindPengPair(const SeatRecord& seat, int16_t tile);
