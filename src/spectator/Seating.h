#pragma once

#include <array>
#include <cstdint>

struct SpectatorContext;

// Seats the spectator's table from the four buffered player-arrival frames: the player whose user
// number is the watched one (PlayerInfo(0).UserNumber, from the command line) takes relative
// seat 0, the others sit around him by their seat bits (1 left the previous seat, 2 opposite, 3
// right the next seat), each with his decoded record and account. The dealer is the seat with
// `restoreDealer`'s bit; the wall cursors follow from the dealer and the restore's two dice.
// Every seat's avatar, name, gold and level are shown, also on the result sheet and the history
// board. With no frame of the watched player there is no table to show: the game-flow failure
// path runs and the result is false.
bool ApplyTableMembers(SpectatorContext& view, uint8_t restoreDealer, const std::array<int16_t, 2>& restoreDice);

// The relative seat of seat bit `seat` around the watched seat bit `watched`, by the three tests
// in their order (next seat 3, opposite 2, previous 1); -1 when none holds.
int MemberSeat(uint8_t watched, uint8_t seat);
