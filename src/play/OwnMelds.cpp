/*
 * Lays out the local seat's confirmed melds. LayMeld and LayFourthTile place the meld slots'
 * images in the meld row at the meld size. The hand size is then set, and Shift moves slot records
 * and their images to fill the row. The shift loops run from the highest target slot down, so each
 * source is read before anything overwrites it. All slot and image access goes through
 * PlayContext, and the loops stop once c.failed is set. The routines rely on the request having
 * filled MeldTop - 2 to MeldTop.
 */
#include "play/OwnMelds.h"

#include "model/ImageControl.h"
#include "model/TileCodes.h"
#include "play/ClaimRequests.h"
#include "play/PlayContext.h"
#include "play/TileSizes.h"

namespace {

SeatRecord& Local(PlayContext& c)
{
    return c.table.SeatTable[0];
}

// Left of meld slot s at the meld size: 43 design pixels a slot, a quarter step more per meld.
double MeldLeft(PlayContext& c, int s)
{
    const SeatRecord& seat = Local(c);
    // For example, with MeldTop 5 (5 / 3 = 1), slot 4 lies at HandX + 5.25 steps. Each step is the
    // meld width less 2 scaled pixels.
    return seat.HandX + (s + 1 + 0.25 * (seat.MeldTop / 3)) * (c.table.TileW[0] - 2 * c.table.ScaleX);
}

// Moves the meld's three images into the meld row with the given pictures.
void LayMeld(PlayContext& c, const std::array<int, 3>& pictures, bool toFront)
{
    // The meld size must be set before the loop reads TileW/TileH.
    SetTileSize(c.table, 0, TileUse::Meld);
    const SeatRecord& seat = Local(c);
    for (int k = 0; k < 3; ++k) {
        const int s = seat.MeldTop - 2 + k;
        const int image = c.Slot(0, s).ImageIndex;
        ImageControl& shown = c.Image(image);
        // A failure stops the row partway, leaving the earlier images already moved.
        if (c.failed)
            return;
        DesignScale::SetGeometry(shown, MeldLeft(c, s), seat.HandY, c.table.TileW[0], c.table.TileH[0]);
        c.SetPicture(image, pictures[k]);
        // The kongs pass false; LayFourthTile raises their fourth tile instead.
        if (toFront)
            shown.raise();
    }
}

// A kong's fourth tile lies over the middle meld tile, 18 design pixels higher, in front.
void LayFourthTile(PlayContext& c, int image, int picture)
{
    const SeatRecord& seat = Local(c);
    // The middle tile is slot MeldTop - 1, so LayMeld must have placed it first.
    const ImageControl& middle = c.SlotImage(0, seat.MeldTop - 1);
    ImageControl& fourth = c.Image(image);
    if (c.failed)
        return;
    DesignScale::SetGeometry(fourth, middle.x(), seat.HandY - 18 * c.table.ScaleY, c.table.TileW[0], c.table.TileH[0]);
    fourth.raise();
    c.SetPicture(image, picture);
}

// Copies slot `from` to slot `to` and moves its image `widths` hand-tile widths to the right
// (negative: to the left).
void Shift(PlayContext& c, int from, int to, int widths)
{
    const TileSlot record = c.Slot(0, from);
    TileSlot& target = c.Slot(0, to);
    ImageControl& image = c.Image(record.ImageIndex);
    if (c.failed)
        return;
    target = record;
    // Images move by the current TileW[0], so the hand size must be set before any Shift.
    image.move(image.x() + widths * c.table.TileW[0], image.y());
}

std::array<int, 3> Faces(const std::array<int16_t, 3>& tiles, std::array<int, 3> order)
{
    // `order` picks which claim tile each meld slot shows; {2, 1, 0} reverses the list.
    return {TilePicture(0, tiles[order[0]]), TilePicture(0, tiles[order[1]]), TilePicture(0, tiles[order[2]])};
}

} // namespace

void ShowOwnChi(PlayContext& c, int i, int j, const std::array<int16_t, 3>& claimTiles)
{
    LayMeld(c, Faces(claimTiles, {0, 1, 2}), true);
    SetTileSize(c.table, 0, TileUse::Hand);
    const SeatRecord& seat = Local(c);
    const int hs = seat.HandStart;
    // Example: hs 0, i 3, j 5. Slot 4 moves to 5, then slots 2, 1 and 0 move to 4, 3 and 2. Then
    // every slot from hs + 2 up moves one place further, up to hs + HandCount.
    for (int s = j; s >= i + 2 && !c.failed; --s)
        Shift(c, s - 1, s, 1);
    for (int s = i + 1; s >= hs + 2 && !c.failed; --s)
        Shift(c, s - 2, s, 2);
    for (int s = hs + seat.HandCount; s >= hs + 3 && !c.failed; --s)
        Shift(c, s - 1, s, 1);
}

void ShowOwnPeng(PlayContext& c, const std::array<int16_t, 3>& claimTiles)
{
    // The claimed tile lies face down at the position pointing to its discarder.
    std::array<int, 3> pictures = Faces(claimTiles, {0, 1, 2});
    // LastDiscarder is a relative seat, so seat 1 turns meld slot 0 face down and seat 3 turns
    // slot 2.
    const int position = c.table.LastDiscarder - 1;
    if (position >= 0 && position < 3)
        pictures[position] = LyingBackPicture(0);
    LayMeld(c, pictures, true);
    SetTileSize(c.table, 0, TileUse::Hand);
    if (c.failed)
        return;
    const SeatRecord& seat = Local(c);
    // The pair is searched again in the row as it stands. When none is found, the call fails after
    // the meld images have already moved.
    const int p = FindPengPair(seat, static_cast<int16_t>(claimTiles[0] & 0xFF));
    if (p < 0) {
        c.failed = true;
        return;
    }
    const int hs = seat.HandStart;
    // The slots below the pair move up two to fill p and p + 1, e.g. p 4 with hs 0 moves slots 3
    // to 0 into 5 to 2.
    for (int s = p + 1; s >= hs + 2 && !c.failed; --s)
        Shift(c, s - 2, s, 2);
    for (int s = hs + seat.HandCount; s >= hs + 3 && !c.failed; --s)
        Shift(c, s - 1, s, 1);
}

void ShowOwnExposedKong(PlayContext& c, int i, const std::array<int16_t, 3>& claimTiles)
{
    // The claim tiles are shown in reversed order. The fourth tile uses the last discard's image
    // and lies over the middle tile.
    LayMeld(c, Faces(claimTiles, {2, 1, 0}), false);
    LayFourthTile(c, c.table.LastDiscardImage, TilePicture(0, claimTiles[1]));
    SetTileSize(c.table, 0, TileUse::Hand);
    const int hs = Local(c).HandStart;
    // Slots hs to i - 1 move three up to fill i to i + 2; for example, with hs 0 and i 2, slots 1
    // and 0 land in 4 and 3.
    for (int s = i + 2; s >= hs + 3 && !c.failed; --s)
        Shift(c, s - 3, s, 3);
}

void ShowOwnConcealedKong(PlayContext& c, int i, const std::array<int16_t, 3>& claimTiles)
{
    // All three meld tiles lie as backs; only the fourth tile shows its face.
    const int back = LyingBackPicture(0);
    LayMeld(c, {back, back, back}, false);
    // The fourth tile is the concealed slot right after the three, read before any shift.
    const int fourth = c.Slot(0, i + 3).ImageIndex;
    LayFourthTile(c, fourth, TilePicture(0, claimTiles[2]));
    if (c.failed)
        return;
    // Its image becomes the last discard image.
    c.table.LastDiscardImage = static_cast<int16_t>(fourth);
    SetTileSize(c.table, 0, TileUse::Hand);
    const SeatRecord& seat = Local(c);
    const int hs = seat.HandStart;
    // Slots hs to i - 1 move four up as records only; their images are not moved in this loop.
    for (int s = i + 3; s >= hs + 4; --s) {
        const TileSlot record = c.Slot(0, s - 4);
        TileSlot& target = c.Slot(0, s);
        if (c.failed)
            return;
        target = record;
    }
    // Each slot from hs + 3 then takes the next slot's record, and its image is placed at HandX +
    // s hand widths.
    for (int s = hs + 3; s <= hs + seat.HandCount - 2 && !c.failed; ++s) {
        const TileSlot record = c.Slot(0, s + 1);
        ImageControl& image = c.Image(record.ImageIndex);
        if (c.failed)
            return;
        c.Slot(0, s) = record;
        DesignScale::SetGeometry(image, seat.HandX + s * c.table.TileW[0], seat.HandY, c.table.TileW[0],
                                 c.table.TileH[0]);
    }
}

void ShowOwnOneTileKong(PlayContext& c, int i)
{
    const SeatRecord& seat = Local(c);
    // The holding slot was filled by the request with the declared tile's record.
    const TileSlot holding = c.Slot(0, seat.MeldTop - 2);
    const TileSlot declared = c.Slot(0, i);
    if (c.failed)
        return;
    c.table.LastDiscardImage = holding.ImageIndex;
    c.table.LastDiscardTile = declared.Tile;
    SetTileSize(c.table, 0, TileUse::Hand);
    // Every slot after i moves one place and one hand width to the left, filling slot i.
    for (int s = i; s <= seat.HandStart + seat.HandCount - 2 && !c.failed; ++s)
        Shift(c, s + 1, s, -1);
}
