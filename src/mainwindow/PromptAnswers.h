#pragma once

#include <cstdint>

struct InputContext;
struct SeatRecord;
struct TableControls;

// Steps shared by the handlers that answer the local player's open prompt.

// The hand holds 3k + 2 concealed tiles (a count of 0 or 1 does not): a discard is due.
bool HoldsDiscardCount(const SeatRecord& seat);

// Answers the open prompt with a pass (code 7, action 1) unless an action frame has already
// answered it; a prompt is answered at most once.
void PromptPass(InputContext& input);

// Sends the local player's discard of the tile (code 2).
void PromptDiscard(InputContext& input, int16_t tile);

// Hides the five claim buttons.
void HideClaimButtons(TableControls& controls);

// Gives each claim button its normal picture (keeping the old one when that picture is missing)
// and disables it.
void RestoreClaimButtons(InputContext& input);

// Hides the turn clock's picture and digits.
void HideTurnClock(TableControls& controls);

// A pass on a claim prompt about another seat's discard stops the turn clock and resets it to
// the turn's seconds; on the local player's own turn (a discard still due) the clock runs on.
void StopTurnClockUnlessOwnTurn(InputContext& input);
