#pragma once

#include <array>
#include <cstdint>

class PlayContext;

// The local player's confirmed melds: each routine lays the meld slots the request prepared
// (MeldTop - 2 to MeldTop) out in the meld row left of the hand as lying tiles and closes the gap
// the meld leaves in the concealed row by shifting slot records and their images. The callers
// advance MeldTop, HandStart and HandCount afterwards. Each sets `c.failed` on a slot or image out
// of range (for a peng also when the row holds no pair for the claimed tile).

void ShowOwnChi(PlayContext& c, int i, int j, const std::array<int16_t, 3>& claimTiles);
void ShowOwnPeng(PlayContext& c, const std::array<int16_t, 3>& claimTiles);
void ShowOwnExposedKong(PlayContext& c, int i, const std::array<int16_t, 3>& claimTiles);
void ShowOwnConcealedKong(PlayContext& c, int i, const std::array<int16_t, 3>& claimTiles);
// Takes the declared tile of slot i out of the row and hands its image (left in the holding
// slot MeldTop - 2 by the request) over as the last discard.
void ShowOwnOneTileKong(PlayContext& c, int i);
