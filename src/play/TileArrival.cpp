#include "play/TileArrival.h"

#include "model/HandSorting.h"
#include "model/ImageControl.h"
#include "model/TableContext.h"
#include "model/TileCodes.h"
#include "model/Waits.h"
#include "play/Discards.h"
#include "play/PlayContext.h"
#include "play/TileSizes.h"

namespace {

struct Point {
    double x;
    double y;
};

// Where slot i of a seat's hand row stands, and where a fresh tile set apart from it stands.
Point HandPlace(const PlayContext& c, int r, int i, bool apart)
{
    const TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[r];
    const double sx = t.ScaleX;
    const double sy = t.ScaleY;
    switch (r) {
    case 0:
        return {seat.HandX + i * t.TileW[0] + (apart ? t.TileW[0] / 2.0 : 0.0), static_cast<double>(seat.HandY)};
    case 1:
        return {seat.HandX - 5 * sx * i, seat.HandY + i * t.TileW[1] / 2.0 + (apart ? 10 * sy : 0.0)};
    case 2:
        return {seat.HandX - i * t.TileW[2] - (apart ? 10 * sx : 0.0), static_cast<double>(seat.HandY)};
    default:
        return {seat.HandX - 5 * sx * (i + 1), seat.HandY - (i + 1) * t.TileW[3] / 2.0 - (apart ? 10 * sy : 0.0)};
    }
}

// The next wall image: from the front for the deal and a normal draw, from the back for a kong
// replacement (the back takes a stack's upper tile, then steps three back to the next stack).
int TakeWallImage(TableState& t, bool fromFront)
{
    if (fromFront) {
        const int image = t.WallFront;
        t.WallFront = static_cast<int16_t>((t.WallFront + 1) % kTileImageCount);
        return image;
    }
    const int image = t.WallBack;
    t.WallBack = static_cast<int16_t>((t.WallBack + (t.WallBack % 2 != 0 ? 109 : 1)) % kTileImageCount);
    return image;
}

// Before a single tile while the wild tile is known: the local row's tiles return to their
// places (undoing the previous fresh tile's offset); before a kong replacement the row held so
// far is sorted.
void PrepareLocalRow(PlayContext& c, bool replacement)
{
    TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[0];
    if (t.WildTile > 0) {
        for (int s = seat.HandStart; s <= seat.HandStart + seat.HandCount - 2; ++s) {
            ImageControl& image = c.SlotImage(0, s);
            if (c.failed)
                return;
            DesignScale::Place(image, seat.HandX + s * t.TileW[0], seat.HandY);
        }
    }
    if (replacement)
        SortHand(c.tableContext, 0, seat.HandCount - 1);
}

// The local starting hand is complete when the wild tile is not yet known and the hand holds 14
// tiles, or 13 for a seat that does not deal: it lies face down for a second, then is sorted.
void TurnDownStartingHand(PlayContext& c)
{
    TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[0];
    if (!(t.WildTile < 0 && (seat.HandCount == 14 || (seat.HandCount == 13 && !seat.IsDealer))))
        return;
    for (int s = seat.HandStart; s < seat.HandStart + seat.HandCount; ++s) {
        const int image = c.Slot(0, s).ImageIndex;
        if (c.failed)
            return;
        c.SetPicture(image, StandingBackPicture(0));
    }
    SleepSeconds(c.tableContext.platform.clock, 1.0f);
    SortHand(c.tableContext, 0, seat.HandCount);
}

} // namespace

void ReceiveTiles(PlayContext& c, uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    TableState& t = c.table;
    MoveDiscardToRiver(c, seatBit, count);
    if (c.failed)
        return;
    t.ClaimPending = false;
    const int r = c.RelativeSeatOf(seatBit);
    SetTileSizes(t, TileUse::Hand);

    if (t.WallBack % 2 != 0 && t.WallBack == (t.WallFront + 1) % kTileImageCount)
        t.WallFront = t.WallBack;

    SeatRecord& seat = t.SeatTable[r];
    const int first = seat.HandStart + seat.HandCount;
    if (count < 1 || count > tiles.size() || first < 0 || first + count > kSlotCount) {
        c.failed = true;
        return;
    }
    seat.HandCount = static_cast<int16_t>(seat.HandCount + count);
    const bool single = count == 1;
    const bool replacement = single && !t.DrawFromFront;
    if (r == 0 && single) {
        PrepareLocalRow(c, replacement);
        if (c.failed)
            return;
    }

    for (int k = 0; k < count; ++k) {
        const int slot = first + k;
        const int16_t code = static_cast<int16_t>(tiles[single ? 3 : k] & 0xFF);
        const int image = TakeWallImage(t, !replacement);
        ImageControl& shown = c.Image(image);
        if (c.failed)
            return;
        TileSlot& entry = seat.Slots[slot];
        entry.Kind = kSlotConcealed;
        entry.ImageIndex = static_cast<int16_t>(image);
        if (r == 0)
            entry.Tile = code;
        c.SetPicture(image, r == 0 ? TilePicture(kStandingHandView, code) : StandingBackPicture(r));
        bool apart = false;
        if (single) {
            if (r == 0)
                apart = replacement || t.WildTile > 0;
            else
                apart = replacement || t.WildTile > 0 || seat.HandCount == 14;
        }
        const Point place = HandPlace(c, r, slot, apart);
        DesignScale::SetGeometry(shown, place.x, place.y, t.TileW[r], t.TileH[r]);
        if (r == 1)
            shown.raise();
        else if (r == 3)
            shown.lower();
    }

    if (r == 1) {
        const int kongs = t.SeatTable[0].OneTileKongCount;
        for (int k = 4; k <= 3 + kongs; ++k) {
            if (k >= static_cast<int>(t.OneTileKongImages[0].size())) {
                c.failed = true;
                return;
            }
            c.Image(t.OneTileKongImages[0][k]).raise();
        }
    }
    if (r == 0 && single)
        TurnDownStartingHand(c);
    t.DrawFromFront = true;
}
