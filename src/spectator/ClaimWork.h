#pragma once

#include <QPointF>

#include <array>
#include <cstdint>
#include <initializer_list>

class ImageControl;
struct SeatRecord;
struct SpectatorContext;

// One claim result as the spectator's layout steps work on it: the claimer's relative seat and
// record, the claim's three tiles, and the claimer's HandStart (H), HandCount (C) and MeldTop (M)
// on entry.
struct ClaimWork {
    SpectatorContext& view;
    int rel;
    SeatRecord& claimer;
    std::array<int16_t, 3> tiles;
    int H;
    int C;
    int M;

    // Tile i (0-2) face up as the claimer's side sees it lying.
    int FaceUp(int i) const;
    // The image showing slot `slot` of the claimer; null when it has none.
    ImageControl* SlotImage(int slot) const;
    // Image MJ_Image(index); null outside 0-111.
    ImageControl* Image(int index) const;
    // Where the claimer's meld tile of slot k lies, at the meld size in TileW/TileH: 43 design px
    // per slot to the right (watched seat), 34 to the left (opposite seat), 18 down (left seat)
    // or up (right seat) and 5 to the left per slot (side seats).
    QPointF MeldPlace(int k) const;
};

// The three kinds of one-tile kong, told apart by the kong tile (tiles[2]): the red dragon, else
// the hand's wild tile, else any other tile, which extends a peng of it.
enum class OneTileKongKind { RedDragon, WildTile, PengExtension };
OneTileKongKind KindOfOneTileKong(const ClaimWork& claim);

// Every slot index is within the seat's slots 0-20.
bool SlotsInRange(std::initializer_list<int> indexes);

// The claimed discard leaves its discarder's river: the discarder's river cursor goes back to
// the place it took, and it leaves the right seat's river list. False when the discarder is no
// seat.
bool TakeDiscardFromRiver(SpectatorContext& view);

// Exposed and concealed kongs (action 16 and 32): three hand slots become a meld and a fourth
// tile lies on its middle tile; the seat's next draw comes from the back of the wall. False,
// having changed nothing, when a slot would fall outside the seat's slots.
bool LayKong(ClaimWork& claim, bool exposed);

// A one-tile kong (action 64): the last concealed tile goes to the seat's red-dragon or wild-tile
// kong column, or onto the middle tile of the seat's peng of it. False, having changed nothing,
// when a slot or a kong column entry would fall outside its range.
bool LayOneTileKong(ClaimWork& claim);

// After a side seat's one-tile kong: its kong tiles stacked in front of or behind its hand.
void RestackOneTileKongs(ClaimWork& claim);
