#pragma once

#include <array>
#include <cstdint>

class PlayContext;

// The layouts of a confirmed claim for relative seat r, with TileW/TileH at the meld sizes. The
// local seat's melds go through the own meld layouts; another seat's concealed tiles are backs, so
// only their images move. Each sets `c.failed` on a slot or image out of range.

// Chi (4) or peng (8): two concealed images and the claimed discard form the meld; the tile taken
// from the discarder lies face down at the discarder's side.
void ApplyChiPeng(PlayContext& c, int16_t action, int r, const std::array<int16_t, 3>& claimTiles);

// Exposed (16) or concealed (32) kong: three meld tiles and the fourth on the middle one; the
// seat's next tile comes from the back of the wall.
void ApplyKong(PlayContext& c, int16_t action, int r, const std::array<int16_t, 3>& claimTiles);

// One-tile kong (64): the declared tile leaves the row into the holding slot, stands on the peng
// it completes (if any) and becomes the last discard.
void ApplyOneTileKong(PlayContext& c, int r, const std::array<int16_t, 3>& claimTiles);

// Hu (128): the first winner of the hand is marked on the result sheet's names; a local win on
// another seat's discard stands that discard at the end of the local row.
void ApplyHu(PlayContext& c, int r);
