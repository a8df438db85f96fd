/*
 * Lays hands open at the end of a hand. RevealHands records up to four tiles per call for another
 * seat, both in RevealedTiles and in that seat's slots. Once every other seat's concealed count
 * has reached zero, it lays open the local hand and each other row. The rows are sorted and sized
 * for the reveal. The winner's row either keeps its drawn tile last or gets the winning discard
 * placed after it.
 */
#include "play/Reveal.h"

#include "model/HandSorting.h"
#include "model/ImageControl.h"
#include "model/TableContext.h"
#include "model/TileCodes.h"
#include "play/PlayContext.h"
#include "play/TileSizes.h"

namespace {

constexpr int kMostRevealed = 14;

// Tiles revealed so far for seat s (1-3): the entries before the first empty one, at most 14.
int RevealedCount(const TableState& t, int s)
{
    // A row ends at its first zero entry, or after 14 entries when none is zero.
    const auto& row = t.RevealedTiles[s - 1];
    for (int k = 0; k < kMostRevealed; ++k)
        if (row[k] == 0)
            return k;
    return kMostRevealed;
}

void LayOpenLocalHand(PlayContext& c)
{
    TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[0];
    // Only a spectator's hand is sorted again here; a player's hand is shown in the order it
    // already has.
    if (t.WatchMode)
        SortHand(c.tableContext, 0, seat.HandCount);
    for (int s = seat.HandStart; s < seat.HandStart + seat.HandCount; ++s) {
        const TileSlot& slot = c.Slot(0, s);
        ImageControl& image = c.Image(slot.ImageIndex);
        if (c.failed)
            return;
        // A spectator's sort turns up only the tiles whose place changed once the wild tile is
        // known; the others still show the backs he watched them as.
        if (t.WatchMode) {
            DesignScale::Resize(image, t.TileW[0], t.TileH[0]);
            c.SetPicture(slot.ImageIndex, TilePicture(kStandingHandView, slot.Tile));
        } else {
            c.SetPicture(slot.ImageIndex, TilePicture(0, slot.Tile));
        }
    }
}

// The winning discard of seat s stands at the end of its laid-open row of n tiles.
void PlaceWinningDiscard(PlayContext& c, int s, int n)
{
    TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[s];
    ImageControl& discard = c.Image(t.LastDiscardImage);
    const ImageControl& last = c.SlotImage(s, seat.HandStart + n - 1);
    if (c.failed)
        return;
    c.SetPicture(t.LastDiscardImage, TilePicture(s, t.LastDiscardTile));
    const double sx = t.ScaleX;
    const double sy = t.ScaleY;
    switch (s) {
    case 1:
        // The side rows run along y, so the discard lies one tile height beyond the last tile less
        // 13 scaled pixels, and 5 scaled pixels to its left.
        DesignScale::SetGeometry(discard, last.x() - 5 * sx, last.y() + t.TileH[1] - 13 * sy, t.TileW[1], t.TileH[1]);
        discard.raise();
        break;
    case 2:
        // The opposite row runs left from HandX, so the discard takes the place one tile past slot
        // HandStart + n - 1, 5 scaled pixels further left.
        DesignScale::SetGeometry(discard, seat.HandX - (seat.HandStart + n) * t.TileW[2] - 5 * sx, seat.HandY,
                                 t.TileW[2], t.TileH[2]);
        break;
    default:
        DesignScale::SetGeometry(discard, last.x() - 5 * sx, last.y() - t.TileH[3] + 13 * sy, t.TileW[3], t.TileH[3]);
        discard.lower();
        break;
    }
}

void LayOpenRow(PlayContext& c, int s)
{
    TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[s];
    const int n = RevealedCount(t, s);
    SetTileSizes(t, TileUse::Reveal);
    const bool winner = s == t.WinnerSeat;
    // A row of 14, 11, 8, 5 or 2 tiles holds a drawn winning tile; a row of 13 means a win on
    // another seat's discard.
    const bool ownDraw = (n - 2) % 3 == 0;
    if (winner && ownDraw) {
        // The winning tile stays last and unsorted.
        const TileSlot& drawn = c.Slot(s, seat.HandStart + n - 1);
        if (c.failed)
            return;
        c.SetPicture(drawn.ImageIndex, TilePicture(s, drawn.Tile));
        SortHand(c.tableContext, s, n - 1);
    } else {
        SortHand(c.tableContext, s, n);
    }
    for (int k = seat.HandStart; k < seat.HandStart + n; ++k) {
        ImageControl& image = c.SlotImage(s, k);
        if (c.failed)
            return;
        DesignScale::Resize(image, t.TileW[s], t.TileH[s]);
    }
    if (winner && !ownDraw)
        PlaceWinningDiscard(c, s, n);
}

} // namespace

void RevealHands(PlayContext& c, uint8_t seatBit, const std::array<int16_t, 4>& tiles)
{
    TableState& t = c.table;
    const int s = c.RelativeSeatOf(seatBit);
    SetTileSizes(t, TileUse::Reveal);
    // Tiles reported for the local seat are not recorded.
    if (s == 0)
        return;
    SeatRecord& seat = t.SeatTable[s];
    int r = RevealedCount(t, s);
    // Entries are taken from the last to the first, each into the next free place. The loop ends
    // early once HandCount reaches 0.
    for (int e = 3; e >= 0 && seat.HandCount > 0; --e) {
        // Only the low byte is kept as the tile code.
        const int16_t code = static_cast<int16_t>(tiles[e] & 0xFF);
        TileSlot& slot = c.Slot(s, seat.HandStart + r);
        if (c.failed)
            return;
        t.RevealedTiles[s - 1][r] = code;
        slot.Tile = code;
        --seat.HandCount;
        ++r;
    }
    // Laying open waits until every other seat has reported all of its concealed tiles.
    for (int other = 1; other < kSeatCount; ++other)
        if (t.SeatTable[other].HandCount > 0)
            return;
    LayOpenLocalHand(c);
    for (int other = 1; other < kSeatCount && !c.failed; ++other)
        LayOpenRow(c, other);
}
