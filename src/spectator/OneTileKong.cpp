/*
 * Lays one-tile kongs. LayOneTileKong moves the last concealed tile to meld slot M - 2 and leaves
 * MeldTop as it is. It then sets the tile on the middle tile of a matching peng, or stacks it in
 * the red-dragon or wild-tile column, where the image goes into OneTileKongImages and the seat's
 * counter goes up. RestackOneTileKongs later reorders those recorded images in depth for the side
 * seats.
 */
#include <algorithm>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "spectator/ClaimWork.h"
#include "spectator/SpectatorContext.h"

namespace {

constexpr int kKongsPerColumn = 4; // entries 0-3 red-dragon kongs, 4-7 wild-tile kongs

using KongKind = OneTileKongKind;

// The red-dragon and wild-tile columns: n kongs of the kind already lie there, each 18 design px
// above the one before. The watched seat's melds begin right of its red-dragon column, so its
// wild-tile column continues the red-dragon column upwards, above the room of its four entries.
QPointF ColumnPlace(const ClaimWork& claim, KongKind kind, int n)
{
    const TableState& table = claim.view.table();
    const SeatRecord& seat = claim.claimer;
    const double sx = table.ScaleX;
    const double sy = table.ScaleY;
    // Each kong already in the column lifts the next one by 18 design px; the right seat's red
    // column sits 10 design px further left.
    const double up = 18 * sy * n;
    if (kind == KongKind::RedDragon)
        return {claim.rel == 3 ? seat.HandX - 10 * sx : seat.HandX, seat.HandY - up};
    switch (claim.rel) {
    case 0:
        // Example: the watched seat's first wild-tile kong (n 0) goes 72 design px above the hand,
        // just above the fourth red entry at 54.
        return {static_cast<double>(seat.HandX), seat.HandY - 18 * sy * (kKongsPerColumn + n)};
    case 1:
        return {seat.HandX - 5 * sx, seat.HandY + (table.TileH[1] - 17 * sy) - up};
    case 2:
        return {static_cast<double>(seat.HandX - table.TileW[2]), seat.HandY - up};
    default:
        return {seat.HandX - 5 * sx - 10 * sx, seat.HandY - (table.TileH[3] - 17) - up};
    }
}

// The seat's peng of the kong tile: the first slot of the first of its melds that is a peng of
// that tile; -1 when there is none. The watched seat's melds begin at slot 1, the others' at 2.
int FindPeng(const ClaimWork& claim)
{
    const SeatRecord& seat = claim.claimer;
    // Melds are three slots apart, and stopping at M - 5 admits only melds whose last slot is at
    // or before M - 3.
    for (int s = claim.rel == 0 ? 1 : 2; s <= claim.M - 5 && s < kSlotCount; s += 3) {
        if (seat.Slots[s].Tile == claim.tiles[2] && seat.Slots[s].Kind == kSlotPeng)
            return s;
    }
    return -1;
}

// The kong tile on the middle tile (slot s + 1) of the peng at slot s.
QPointF PengPlace(const ClaimWork& claim, int s)
{
    const TableState& table = claim.view.table();
    const SeatRecord& seat = claim.claimer;
    const double sx = table.ScaleX;
    const double sy = table.ScaleY;
    const int middle = s + 1;
    switch (claim.rel) {
    case 0:
        return {seat.HandX + middle * (table.TileW[0] - 2 * sx), seat.HandY - 18 * sy};
    case 1:
        return {seat.HandX - 5 * middle * sx, seat.HandY + middle * (table.TileH[1] - 17 * sy) - 17 * sy};
    case 2:
        return {static_cast<double>(seat.HandX - middle * table.TileW[2]), seat.HandY - 18 * sy};
    default: {
        // The right seat takes the x of the middle tile's own image, or the hand origin when that
        // image is missing.
        const ImageControl* under = claim.SlotImage(middle);
        return {static_cast<double>(under ? under->x() : seat.HandX),
                seat.HandY - middle * (table.TileH[3] - 17 * sy) - 17 * sy};
    }
    }
}

void Raise(const ClaimWork& claim, int index)
{
    if (ImageControl* image = claim.Image(index))
        image->raise();
}

void Lower(const ClaimWork& claim, int index)
{
    if (ImageControl* image = claim.Image(index))
        image->lower();
}

} // namespace

bool LayOneTileKong(ClaimWork& claim)
{
    TableState& table = claim.view.table();
    SeatRecord& seat = claim.claimer;
    const int H = claim.H, C = claim.C, M = claim.M;
    const KongKind kind = KindOfOneTileKong(claim);
    // count refers to the red-dragon or the wild-tile counter; a peng extension never reads it.
    int16_t& count = kind == KongKind::RedDragon ? seat.RedKongCount : seat.OneTileKongCount;
    // Peng extensions and the opposite seat's kongs are not recorded, so only recorded kongs must
    // have room in their column.
    const bool recorded = kind != KongKind::PengExtension && claim.rel != 2;
    if (!SlotsInRange({H + C - 1, M - 2}) || (recorded && (count < 0 || count >= kKongsPerColumn)))
        return false;

    // The replacement draw after this kong comes from the back of the wall.
    table.DrawFromFront = false;
    seat.Slots[M - 2] = seat.Slots[H + C - 1];
    const int16_t index = seat.Slots[M - 2].ImageIndex;
    ImageControl* image = claim.Image(index);
    if (image) {
        image->raise();
        DesignScale::Resize(*image, table.TileW[claim.rel], table.TileH[claim.rel]);
    }
    seat.HandCount = static_cast<int16_t>(C - 1);
    // The first red-dragon kong also copies its slot into slot 0; RestackOneTileKongs checks slot
    // 0 to tell whether a red column exists.
    if (claim.tiles[2] == kRedDragon && seat.RedKongCount == 0)
        seat.Slots[0] = seat.Slots[M - 2];

    const int picture = claim.FaceUp(2);
    if (kind == KongKind::PengExtension) {
        const int s = FindPeng(claim);
        // With no matching peng or no image, the tile still leaves the hand but is neither placed
        // nor turned face up.
        if (s < 0 || !image)
            return true;
        const QPointF place = PengPlace(claim, s);
        DesignScale::Place(*image, place.x(), place.y());
        SetTilePicture(claim.view.controls(), claim.view.tableContext.ids, index, picture);
        return true;
    }

    // n is the count before this kong, giving both the column position and the entry. Example: the
    // second wild-tile kong has n 1 and entry 4 + 1 = 5.
    const int n = count;
    if (image) {
        const QPointF place = ColumnPlace(claim, kind, n);
        DesignScale::Place(*image, place.x(), place.y());
    }
    if (recorded)
        table.OneTileKongImages[claim.rel][(kind == KongKind::RedDragon ? 0 : kKongsPerColumn) + n] = index;
    ++count;
    SetTilePicture(claim.view.controls(), claim.view.tableContext.ids, index, picture);
    if (image && claim.rel == 1)
        image->lower();
    else if (image && claim.rel == 3)
        image->raise();
    return true;
}

void RestackOneTileKongs(ClaimWork& claim)
{
    const TableState& table = claim.view.table();
    const SeatRecord& seat = claim.claimer;
    const auto& kongs = table.OneTileKongImages[claim.rel];
    // The counts are clamped to one column, so the loops stay within entries 0-7.
    const int wild = std::clamp<int>(seat.OneTileKongCount, 0, kKongsPerColumn);
    const int red = std::clamp<int>(seat.RedKongCount, 0, kKongsPerColumn);
    // Left seat: the slot 1 tile is lowered and wild entries from the second onward are raised. If
    // slot 0 shows a red column, every red entry is lowered, then those at positions wild and
    // later are raised again.
    if (claim.rel == 1) {
        if (seat.Slots[1].ImageIndex > -1)
            Lower(claim, seat.Slots[1].ImageIndex);
        for (int j = 1; j < wild; ++j)
            Raise(claim, kongs[kKongsPerColumn + j]);
        if (seat.Slots[0].ImageIndex > -1) {
            for (int j = 0; j < red; ++j)
                Lower(claim, kongs[j]);
            for (int j = wild; j < red; ++j)
                Raise(claim, kongs[j]);
        }
    } else if (claim.rel == 3) {
        // Right seat: wild-tile entries are raised first and red-dragon entries after them, so the
        // red column ends on top.
        for (int j = 0; j < wild; ++j)
            Raise(claim, kongs[kKongsPerColumn + j]);
        for (int j = 0; j < red; ++j)
            Raise(claim, kongs[j]);
    }
}
