/*
 * Updates the table after an accepted claim: chi, peng, the exposed and concealed kongs, the
 * one-tile kong on a peng, and a win. For the local seat the own-meld functions show the tiles,
 * and only the seat's counters change here. For the other seats, row tiles are copied into the
 * meld slots, their pictures are set, and they are laid by OtherMeldPlace with a quarter step per
 * meld. Lookups through PlayContext set `c.failed` when out of range, so each step checks it after
 * its lookups and before its writes.
 */
#include "play/ClaimArms.h"

#include "mainwindow/InputState.h"
#include "model/ImageControl.h"
#include "model/TileCodes.h"
#include "play/OwnMelds.h"
#include "play/PlayContext.h"
#include "play/TileSizes.h"
#include "results/HandResults.h"
#include "results/Score.h"

namespace {

constexpr int32_t kGreen = 0xFF00;
constexpr int32_t kRed = 0xFF;

struct Place {
    double left;
    double top;
};

// Where another seat's meld tile at position q (slot plus a quarter step per earlier meld) lies.
Place OtherMeldPlace(const PlayContext& c, int r, double q)
{
    const TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[r];
    const double sx = t.ScaleX;
    const double sy = t.ScaleY;
    // Units are scaled by ScaleX and ScaleY. Seat 1's melds run down with a 5-unit leftward lean,
    // seat 2's run leftwards along its row, and seat 3's run up with a further 10-unit shift.
    switch (r) {
    case 1:
        return {seat.HandX - 5 * sx * q, seat.HandY + q * (t.TileH[1] - 17 * sy)};
    case 2:
        return {seat.HandX - q * t.TileW[2], static_cast<double>(seat.HandY)};
    default:
        return {seat.HandX - 5 * sx * q - 10 * sx, seat.HandY - q * (t.TileH[3] - 17 * sy)};
    }
}

// Places another seat's meld tile at the meld size with the seat's z-order.
void LayOtherMeldTile(PlayContext& c, int r, ImageControl& image, double q)
{
    const Place place = OtherMeldPlace(c, r, q);
    DesignScale::SetGeometry(image, place.left, place.top, c.table.TileW[r], c.table.TileH[r]);
    // Seat 1 raises and seat 3 lowers each new tile, so the overlap of successive tiles differs
    // between them.
    if (r == 1)
        image.raise();
    else if (r == 3)
        image.lower();
}

double QuarterSteps(int meldTop)
{
    // Integer division: a meldTop of 6 or 7 gives 0.5, so slot 5 is laid at position 5.5.
    return 0.25 * (meldTop / 3);
}

// After another seat's chi or peng the row's last tile stands apart from the rest.
void SetLastTileApart(PlayContext& c, int r)
{
    const TableState& t = c.table;
    const SeatRecord& seat = t.SeatTable[r];
    const int e = seat.HandStart + seat.HandCount - 1;
    ImageControl& last = c.SlotImage(r, e);
    const ImageControl& before = c.SlotImage(r, e - 1);
    // Both images are looked up first; a failed lookup leaves the row untouched.
    if (c.failed)
        return;
    const double sx = t.ScaleX;
    switch (r) {
    case 1:
        DesignScale::Place(last, before.x() - 5 * sx, before.y() + 0.65 * t.TileW[1]);
        break;
    case 2:
        // With e 10, the tile lies 11.3 tile widths left of HandX.
        DesignScale::Place(last, seat.HandX - (e + 1.3) * t.TileW[2], last.y());
        break;
    default:
        DesignScale::Place(last, before.x() - 5 * sx, before.y() - 0.65 * t.TileW[3]);
        break;
    }
}

} // namespace

void ApplyChiPeng(PlayContext& c, int16_t action, int r, const std::array<int16_t, 3>& claimTiles)
{
    TableState& t = c.table;
    SeatRecord& seat = c.Seat(r);
    const int mt = seat.MeldTop;
    const int hs = seat.HandStart;
    const int hc = seat.HandCount;
    // For the local seat, the row loses two tiles and starts three slots later, and the next meld
    // begins three slots up.
    if (r == 0) {
        if (action == kActionChi)
            ShowOwnChi(c, c.input.ChiChoices[0], c.input.ChiChoices[1], claimTiles);
        else
            ShowOwnPeng(c, claimTiles);
        seat.HandCount = static_cast<int16_t>(hc - 2);
        seat.HandStart = static_cast<int16_t>(hs + 3);
        seat.MeldTop = static_cast<int16_t>(mt + 3);
        return;
    }

    // The tiles are copied by value before any write, so rewriting the meld slots cannot change
    // the third tile even where the slots coincide.
    const TileSlot first = c.Slot(r, hs);
    const TileSlot second = c.Slot(r, hs + 1);
    const TileSlot third = c.Slot(r, hs + 2);
    TileSlot& meld0 = c.Slot(r, mt - 2);
    TileSlot& meld1 = c.Slot(r, mt - 1);
    TileSlot& meld2 = c.Slot(r, mt);
    TileSlot& rowEnd = c.Slot(r, hs + hc);
    if (c.failed)
        return;
    meld0 = first;
    meld1 = second;
    // The third meld slot takes the claimed discard's image. For a chi only that image changes
    // there, while a peng writes all three slots from claimTiles.
    meld2.ImageIndex = t.LastDiscardImage;
    if (action == kActionPeng) {
        meld0 = TileSlot{kSlotPeng, claimTiles[0], meld0.ImageIndex};
        meld1 = TileSlot{kSlotPeng, claimTiles[1], meld1.ImageIndex};
        meld2 = TileSlot{kSlotPeng, claimTiles[2], meld2.ImageIndex};
    }
    // The third row tile moves to the new end. With hs 4 and hc 13 the row becomes slots 7 to 17,
    // and slot 17 takes it.
    rowEnd = third;
    seat.HandCount = static_cast<int16_t>(hc - 2);
    seat.HandStart = static_cast<int16_t>(hs + 3);

    for (int k = 0; k < 3; ++k) {
        const int s = mt - 2 + k;
        const int image = c.Slot(r, s).ImageIndex;
        ImageControl& shown = c.Image(image);
        if (c.failed)
            return;
        // Position k stands for the claiming seat's previous, opposite and next player.
        const bool fromDiscarder = t.LastDiscarder == (r + 1 + k) % 4;
        // The tile taken from the discarder lies face down. With r 2 and discarder 3, position 0
        // is shown that way.
        c.SetPicture(image, fromDiscarder ? LyingBackPicture(r) : TilePicture(r, claimTiles[k]));
        LayOtherMeldTile(c, r, shown, s + QuarterSteps(mt));
    }
    seat.MeldTop = static_cast<int16_t>(mt + 3);
    SetLastTileApart(c, r);
}

void ApplyKong(PlayContext& c, int16_t action, int r, const std::array<int16_t, 3>& claimTiles)
{
    TableState& t = c.table;
    const bool concealed = action == kActionConcealedKong;
    // Both flags are set for every kong of every seat, before any lookup can fail.
    t.DrawFromFront = false;
    t.ClaimPending = true;
    SeatRecord& seat = c.Seat(r);
    const int m = seat.MeldTop;
    if (r > 0) {
        const int h = seat.HandStart;
        const int n = seat.HandCount;
        const TileSlot first = c.Slot(r, h);
        const TileSlot second = c.Slot(r, h + 1);
        const TileSlot third = c.Slot(r, h + 2);
        const TileSlot last = c.Slot(r, h + n - 1);
        TileSlot& meldTop = c.Slot(r, m);
        TileSlot& meldMiddle = c.Slot(r, m - 1);
        TileSlot& meldFirst = c.Slot(r, m - 2);
        if (c.failed)
            return;
        // The first three row tiles fill the meld slots from the top down, so the row's first tile
        // lands in slot m.
        meldTop = first;
        meldMiddle = second;
        meldFirst = third;
        if (concealed) {
            // For a concealed kong the fourth tile is the row's last, and its image takes the
            // discard image's role. It is recorded in the concealed-kong tables only while they
            // have room.
            t.LastDiscardImage = last.ImageIndex;
            if (t.ConcealedKongCount < t.ConcealedKongImages.size()) {
                const int k = t.ConcealedKongCount++;
                t.ConcealedKongImages[k] = last.ImageIndex;
                t.ConcealedKongTiles[k] = claimTiles[2];
                t.ConcealedKongViews[k] = static_cast<uint8_t>(r);
            }
        }
        c.Image(t.LastDiscardImage).raise();
        seat.HandCount = static_cast<int16_t>(n - 3);
        seat.HandStart = static_cast<int16_t>(h + 3);
    }
    for (int s = m - 2; s <= m; ++s)
        DesignScale::Resize(c.SlotImage(r, s), t.TileW[r], t.TileH[r]);
    if (c.failed)
        return;

    if (r == 0) {
        if (concealed)
            ShowOwnConcealedKong(c, c.input.KongChoices[0], claimTiles);
        else
            ShowOwnExposedKong(c, c.input.KongChoices[0], claimTiles);
        // The local row loses four tiles for a concealed kong and three for an exposed one, whose
        // fourth tile is the discard.
        seat.HandCount = static_cast<int16_t>(seat.HandCount - (concealed ? 4 : 3));
        seat.HandStart = static_cast<int16_t>(seat.HandStart + 3);
        seat.MeldTop = static_cast<int16_t>(m + 3);
        return;
    }

    ImageControl& fourth = c.Image(t.LastDiscardImage);
    if (c.failed)
        return;
    DesignScale::Resize(fourth, t.TileW[r], t.TileH[r]);
    // Slots m-2 to m are walked in order, and slot m-2 gets claimTiles[0]. A concealed kong shows
    // the tiles' backs.
    for (int i = 2; i >= 0; --i) {
        const int s = m - i;
        const int image = c.Slot(r, s).ImageIndex;
        ImageControl& shown = c.Image(image);
        if (c.failed)
            return;
        LayOtherMeldTile(c, r, shown, s + QuarterSteps(m));
        c.SetPicture(image, concealed ? LyingBackPicture(r) : TilePicture(r, claimTiles[2 - i]));
    }
    const ImageControl& middle = c.SlotImage(r, m - 1);
    if (c.failed)
        return;
    // The fourth tile lies 18 scaled units above the middle one. Seat 2 computes the middle's left
    // as LayOtherMeldTile does; the other seats take the middle image's place and raise the fourth
    // over it.
    if (r == 2) {
        DesignScale::Place(fourth, seat.HandX - t.TileW[2] * (m - 1 + QuarterSteps(m)), seat.HandY - 18 * t.ScaleY);
    } else {
        DesignScale::Place(fourth, middle.x(), middle.y() - 18 * t.ScaleY);
        fourth.raise();
    }
    // The fourth tile is shown face up as claimTiles[1], even for a concealed kong.
    c.SetPicture(t.LastDiscardImage, TilePicture(r, claimTiles[1]));
    if (concealed)
        --seat.HandCount;
    seat.MeldTop = static_cast<int16_t>(m + 3);
}

void ApplyOneTileKong(PlayContext& c, int r, const std::array<int16_t, 3>& claimTiles)
{
    TableState& t = c.table;
    const int16_t declared = claimTiles[2];
    t.DrawFromFront = false;
    t.ClaimPending = true;
    SeatRecord& seat = c.Seat(r);
    const int m = seat.MeldTop;
    // The fourth tile is kept in slot m-2.
    TileSlot& holding = c.Slot(r, m - 2);
    if (r > 0) {
        const TileSlot last = c.Slot(r, seat.HandStart + seat.HandCount - 1);
        ImageControl& image = c.Image(last.ImageIndex);
        if (c.failed)
            return;
        // Another seat's last row tile moves there and is hidden. It becomes the last discard, and
        // the row shrinks by one.
        holding = last;
        image.hide();
        t.LastDiscardImage = last.ImageIndex;
        t.LastDiscardTile = declared;
        --seat.HandCount;
    }
    ImageControl& tile = c.Image(holding.ImageIndex);
    if (c.failed)
        return;
    tile.raise();
    DesignScale::Resize(tile, t.TileW[r], t.TileH[r]);
    // Slot 0 gets a copy only while RedKongCount is 0.
    if (declared == kRedDragon && seat.RedKongCount == 0)
        seat.Slots[0] = holding;
    if (r == 0) {
        ShowOwnOneTileKong(c, c.input.KongChoices[0]);
        if (c.failed)
            return;
        --seat.HandCount;
    }

    // The pengs are scanned from slot 1 for the local seat and from slot 2 for the others, up to
    // m-5. A peng of the declared tile, or any honours peng with an honours tile, takes the tile
    // over its middle slot. Without a match the tile keeps its place and picture.
    for (int j = r == 0 ? 1 : 2; j <= m - 5; j += 3) {
        const TileSlot& meld = c.Slot(r, j);
        if (c.failed)
            return;
        const bool honours = SuitBit(meld.Tile) == kHonours && SuitBit(declared) == kHonours;
        if (meld.Kind != kSlotPeng || (meld.Tile != declared && !honours))
            continue;
        const ImageControl& middle = c.SlotImage(r, j + 1);
        if (c.failed)
            return;
        // Seats 1 and 3 put the tile 17 scaled units above the middle tile; seats 0 and 2 put it
        // 18 above the row's line.
        const double top = (r == 1 || r == 3) ? middle.y() - 17 * t.ScaleY : seat.HandY - 18 * t.ScaleY;
        DesignScale::Place(tile, middle.x(), top);
        c.SetPicture(holding.ImageIndex, TilePicture(r, declared));
        break;
    }
    // Only another seat's tile was hidden above, so only it is shown again.
    if (r > 0)
        tile.show();
}

void ApplyHu(PlayContext& c, int r)
{
    TableState& t = c.table;
    // Only the first win is applied; a later call changes nothing.
    if (t.WinnerSeat >= 0)
        return;
    Score& score = c.results.ScoreForm();
    for (int i = 0; i < kSeatCount; ++i)
        score.SetIdColor(i, kGreen);
    t.WinnerSeat = static_cast<int16_t>(r);
    score.SetIdColor(r, kRed);
    if (r != 0)
        return;
    SetTileSize(t, 0, TileUse::Hand);
    const SeatRecord& seat = t.SeatTable[0];
    // With 14 tiles, (14-2)%3 is 0 and the row already holds the winning tile. With 13 it is 2, so
    // the discard is laid face up at hand size, one tile right of the row's last tile.
    if ((seat.HandCount - 2) % 3 == 0)
        return;
    ImageControl& discard = c.Image(t.LastDiscardImage);
    const ImageControl& last = c.SlotImage(0, seat.HandStart + seat.HandCount - 1);
    if (c.failed)
        return;
    DesignScale::SetGeometry(discard, last.x() + t.TileW[0], seat.HandY, t.TileW[0], t.TileH[0]);
    c.SetPicture(t.LastDiscardImage, TilePicture(0, t.LastDiscardTile));
}
