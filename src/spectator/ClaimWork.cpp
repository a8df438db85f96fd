/*
 * Helpers for laying out a claimed meld on the spectator table. ClaimWork reads tiles, slots and
 * images through the shared SpectatorContext. MeldPlace places a meld's k-th tile by the claimer's
 * relative seat. TakeDiscardFromRiver moves the last discarder's next-discard point back onto the
 * taken tile.
 */
#include "spectator/ClaimWork.h"

#include "model/TableState.h"
#include "model/TileCodes.h"
#include "spectator/SpectatorContext.h"
#include "spectator/TileSizes.h"

int ClaimWork::FaceUp(int i) const { return TilePicture(rel, tiles[i]); }

ImageControl* ClaimWork::SlotImage(int slot) const
{
    // A slot out of range gives null rather than indexing Slots.
    return slot >= 0 && slot < kSlotCount ? Image(claimer.Slots[slot].ImageIndex) : nullptr;
}

ImageControl* ClaimWork::Image(int index) const { return TileImage(view.controls(), index); }

QPointF ClaimWork::MeldPlace(int k) const
{
    const TableState& table = view.table();
    const double w = table.TileW[rel];
    const double h = table.TileH[rel];
    const double sx = table.ScaleX;
    const double sy = table.ScaleY;
    // Seat 0 runs right, overlapping 2 sx per tile, and seat 2 runs left a full width; seats 1 and
    // 3 run down and up by h - 17 sy, shifting left 5 sx per tile. Any other rel takes the seat-3
    // layout.
    switch (rel) {
    case 0:
        return {claimer.HandX + k * (w - 2 * sx), static_cast<double>(claimer.HandY)};
    case 1:
        return {claimer.HandX - 5 * k * sx, claimer.HandY + k * (h - 17 * sy)};
    case 2:
        return {claimer.HandX - k * w, static_cast<double>(claimer.HandY)};
    default:
        return {claimer.HandX - 5 * k * sx - 10 * sx, claimer.HandY - k * (h - 17 * sy)};
    }
}

OneTileKongKind KindOfOneTileKong(const ClaimWork& claim)
{
    // Tile 2 decides the kind: rank 5 of the honours is tested before the wild tile, and anything
    // else counts as an extended peng.
    const int16_t tile = claim.tiles[2];
    if (Rank(tile) == 5 && SuitBit(tile) == kHonours)
        return OneTileKongKind::RedDragon;
    if (tile == claim.view.table().WildTile)
        return OneTileKongKind::WildTile;
    return OneTileKongKind::PengExtension;
}

bool SlotsInRange(std::initializer_list<int> indexes)
{
    for (int slot : indexes) {
        if (slot < 0 || slot >= kSlotCount)
            return false;
    }
    return true;
}

bool TakeDiscardFromRiver(SpectatorContext& view)
{
    TableState& table = view.table();
    // A discarder outside the seats means there is no discard to take.
    if (table.LastDiscarder >= kSeatCount)
        return false;
    SeatRecord& discarder = table.SeatTable[table.LastDiscarder];
    discarder.NextDiscardX = table.LastDiscardLeft;
    discarder.NextDiscardY = table.LastDiscardTop;
    // Only seat 3's count is lowered here, and never below zero.
    if (table.LastDiscarder == 3 && table.RightDiscardCount > 0)
        --table.RightDiscardCount;
    return true;
}
