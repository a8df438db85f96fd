/*
 * Rebuilds one seat of a restored table as tile images. LayRestoredSeat sets meld sizes, pulls red
 * dragons and wild tiles out of the open tiles as stacked one-tile kongs, moves HandStart past the
 * remaining open tiles, sorts them, marks pengs and lays them from MeldTop. It then switches to
 * hand sizes, stands the concealed tiles from HandStart on, and restacks the side seats. Every
 * image comes from TakeRestoreImage, which counts on from WallFront, so images are handed out in
 * the order tiles are laid. The seat code relies on this when it finds a meld's middle tile two
 * images back.
 */
#include "dispatch/RestoredSeatLayout.h"

#include <algorithm>

#include "model/DesignScale.h"
#include "model/HandSorting.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"

namespace {

// Design-unit width and height of one tile for each relative seat: laid-open tiles in the first
// table, standing hand tiles in the second. SetTileSizes scales them into TileW and TileH.
constexpr int kMeldSize[kSeatCount][2] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr int kHandSize[kSeatCount][2] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};
// Also the offset in OneTileKongImages where the wild-tile kongs begin: red-dragon kongs use
// entries 0-3, wild-tile kongs 4-7.
constexpr int kKongsPerKind = 4;
constexpr int kStackStep = 18;  // one-tile kongs of a kind stack upwards by this many pixels
constexpr int kFourthLift = 17; // a kong's fourth tile lies this many pixels above the middle one

enum class ZOrder { Front, Back, Unchanged };

// Writes all four seats at once, so the table last set holds for every seat until the next call.
// PlaceTile reads the sizes at the moment it places a tile.
void SetTileSizes(TableState& state, const int (&sizes)[kSeatCount][2])
{
    const DesignScale scale(state.ScaleX, state.ScaleY);
    for (int s = 0; s < kSeatCount; ++s) {
        state.TileW[s] = static_cast<int16_t>(scale.PixelX(sizes[s][0]));
        state.TileH[s] = static_cast<int16_t>(scale.PixelY(sizes[s][1]));
    }
}

// Unchanged leaves the image wherever it already stands in the stacking order.
void Move(ImageControl& image, ZOrder z)
{
    if (z == ZOrder::Front)
        image.raise();
    else if (z == ZOrder::Back)
        image.lower();
}

// Gives the image the seat's current tile size, the picture and the place, and shows it.
void PlaceTile(TableContext& table, int image, int rel, int picture, double left, double top, ZOrder z)
{
    // The size comes from TileW/TileH of `rel`, not of the image, so callers must have set the
    // right size table before.
    ImageControl& control = *table.controls.MJ_Image[image];
    DesignScale::SetGeometry(control, left, top, table.state.TileW[rel], table.state.TileH[rel]);
    SetTilePicture(table.controls, table.ids, image, picture);
    Move(control, z);
    control.show();
}

// The seat's hand origin and current tile size, as doubles so that the offsets below are computed
// without integer truncation.
struct Anchor {
    double x;
    double y;
    double w;
    double h;
};

Anchor SeatAnchor(const TableState& state, int rel)
{
    const SeatRecord& seat = state.SeatTable[rel];
    return {static_cast<double>(seat.HandX), static_cast<double>(seat.HandY), static_cast<double>(state.TileW[rel]),
            static_cast<double>(state.TileH[rel])};
}

void LayRedDragonKong(TableContext& table, int rel)
{
    SeatRecord& seat = table.state.SeatTable[rel];
    // The count before this kong selects both the storage entry and the upward step. For example,
    // the third red kong (r = 2) lies 36 pixels above the anchor.
    const int r = seat.RedKongCount;
    const int image = TakeRestoreImage(table);
    const Anchor a = SeatAnchor(table.state, rel);
    const double left = rel == 3 ? a.x - 10 : a.x;
    // On seat 1 only the first red kong goes behind; later ones stack in front of it.
    const ZOrder z = rel == 1 && r == 0 ? ZOrder::Back : ZOrder::Front;
    // The image is recorded before the count moves on, so entry r holds this kong.
    table.state.OneTileKongImages[rel][r] = static_cast<int16_t>(image);
    ++seat.RedKongCount;
    PlaceTile(table, image, rel, TilePicture(rel, kRedDragon), left, a.y - kStackStep * r, z);
}

void LayWildTileKong(TableContext& table, int rel)
{
    SeatRecord& seat = table.state.SeatTable[rel];
    const int w = seat.OneTileKongCount;
    const int image = TakeRestoreImage(table);
    const Anchor a = SeatAnchor(table.state, rel);
    double left = a.x;
    double top = a.y - kStackStep * w;
    ZOrder z = ZOrder::Front;
    // With a tile height of 35 on seat 1, the first wild kong (w = 0) lies 18 pixels below the
    // anchor, and the second (w = 1) lies level with it.
    switch (rel) {
    case 0:
        left = a.x + a.w - 2;
        break;
    case 1:
        left = a.x - 5;
        top = a.y + (a.h - 17) - kStackStep * w;
        z = ZOrder::Back;
        break;
    case 2:
        left = a.x - a.w;
        break;
    default:
        left = a.x - 15;
        top = a.y - (a.h - 17) - kStackStep * w;
        break;
    }
    // Wild-tile kongs sit after the four red-dragon entries, e.g. the first at entry 4.
    table.state.OneTileKongImages[rel][kKongsPerKind + w] = static_cast<int16_t>(image);
    ++seat.OneTileKongCount;
    PlaceTile(table, image, rel, TilePicture(rel, table.state.WildTile), left, top, z);
}

// Takes the red dragons and wild tiles out of the open tiles as one-tile kongs (a red dragon
// first, also when it is the wild tile). A kong beyond the four of its kind is left out.
void LayOneTileKongs(TableContext& table, int rel, std::vector<int16_t>& tiles)
{
    SeatRecord& seat = table.state.SeatTable[rel];
    std::size_t i = 0;
    while (i < tiles.size()) {
        // Red dragon is tested first, so a red dragon that is also the wild tile counts as a red
        // kong.
        if (tiles[i] == kRedDragon) {
            if (seat.RedKongCount < kKongsPerKind)
                LayRedDragonKong(table, rel);
        } else if (tiles[i] == table.state.WildTile) {
            if (seat.OneTileKongCount < kKongsPerKind)
                LayWildTileKong(table, rel);
        } else {
            ++i;
            continue;
        }
        // Reached for every red dragon and wild tile, laid or not, so a fifth of a kind is dropped
        // rather than laid as a meld tile. `i` stays put because the next tile slides into it.
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Needs the tiles sorted, so equal tiles are adjacent, and MeldTop not yet moved, since slot
// MeldTop + i is where tile i will be laid. Four equal tiles match at i and at i + 1, so all four
// slots are marked: for [5,5,5,5], i = 0 marks 0-2 and i = 1 marks 1-3.
void MarkPengs(TableState& state, int rel, const std::vector<int16_t>& tiles)
{
    SeatRecord& seat = state.SeatTable[rel];
    for (std::size_t i = 0; i + 2 < tiles.size(); ++i) {
        if (tiles[i] != tiles[i + 1] || tiles[i] != tiles[i + 2])
            continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t slot = seat.MeldTop + i + k;
            if (slot < kSlotCount)
                seat.Slots[slot].Kind = kSlotPeng;
        }
    }
}

void LayMeldTiles(TableContext& table, int rel, const std::vector<int16_t>& tiles)
{
    TableState& state = table.state;
    SeatRecord& seat = state.SeatTable[rel];
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // A fourth equal tile leaves MeldTop where it is (see below), so the tile after it takes
        // the same slot and offset.
        const int m = seat.MeldTop;
        if (m < 0 || m >= kSlotCount)
            return;
        const int image = TakeRestoreImage(table);
        seat.Slots[m].ImageIndex = static_cast<int16_t>(image);
        seat.Slots[m].Tile = tiles[i];
        const Anchor a = SeatAnchor(state, rel);
        const int picture = TilePicture(rel, tiles[i]);
        switch (rel) {
        case 0:
            // Offsets count from slot 2. On seat 0, slot 2 lies at the anchor and slot 3 one tile
            // width less 2 pixels to the right.
            PlaceTile(table, image, rel, picture, a.x + (a.w - 2) * (m - 2), a.y, ZOrder::Front);
            break;
        case 1:
            PlaceTile(table, image, rel, picture, a.x - 5 * m + 10, a.y + (a.h - 17) * (m - 2), ZOrder::Front);
            break;
        case 2:
            PlaceTile(table, image, rel, picture, a.x - a.w * (m - 2), a.y, ZOrder::Unchanged);
            break;
        default:
            PlaceTile(table, image, rel, picture, a.x - 5 * m, a.y - (a.h - 17) * (m - 2), ZOrder::Back);
            break;
        }
        // A tile equal to the one three places back is the fourth of four, since the tiles are
        // sorted.
        if (i < 3 || tiles[i] != tiles[i - 3]) {
            ++seat.MeldTop;
            continue;
        }
        // The fourth of four equal tiles lies on the middle one of the three before it.
        ImageControl& fourth = *table.controls.MJ_Image[image];
        // The three equal tiles took the three images just before this one, so the middle one is
        // two back. Adding kTileImageCount wraps at the start of the ring: image 1 gives 111.
        const ImageControl& middle = *table.controls.MJ_Image[(image + kTileImageCount - 2) % kTileImageCount];
        fourth.move(middle.x(), middle.y() - kFourthLift);
        fourth.raise();
    }
}

void LayConcealedTiles(TableContext& table, int rel, const std::vector<int16_t>& tiles)
{
    TableState& state = table.state;
    SeatRecord& seat = state.SeatTable[rel];
    for (const int16_t tile : tiles) {
        // Replaces the meld sizes for every seat before the first concealed tile is placed.
        SetTileSizes(state, kHandSize);
        // Starts past the meld tiles already laid, and the offsets below use this full slot index,
        // not the count.
        const int s = seat.HandStart + seat.HandCount;
        if (s < 0 || s >= kSlotCount)
            return;
        ++seat.HandCount;
        const int image = TakeRestoreImage(table);
        seat.Slots[s].ImageIndex = static_cast<int16_t>(image);
        seat.Slots[s].Tile = tile;
        const Anchor a = SeatAnchor(state, rel);
        // The player sees his own tiles as the deal shows them; a spectator's watched hand and the
        // other seats' hands stand as backs.
        const bool ownHand = rel == 0 && !state.WatchMode;
        const int picture = ownHand ? TilePicture(kStandingHandView, tile) : StandingBackPicture(rel);
        switch (rel) {
        case 0:
            PlaceTile(table, image, rel, picture, a.x + s * a.w, a.y, ZOrder::Unchanged);
            break;
        case 1:
            // The vertical step is half a tile width. With width 35, slot 3 lies 52.5 pixels below
            // the anchor.
            PlaceTile(table, image, rel, picture, a.x - 5 * s, a.y + s * a.w / 2, ZOrder::Front);
            break;
        case 2:
            PlaceTile(table, image, rel, picture, a.x - s * a.w, a.y, ZOrder::Unchanged);
            break;
        default:
            PlaceTile(table, image, rel, picture, a.x - 5 * (s + 1), a.y - (s + 1) * a.w / 2, ZOrder::Back);
            break;
        }
    }
}

// Null for a slot outside the seat or a slot whose image index is outside the image range.
ImageControl* SlotImage(TableContext& table, const SeatRecord& seat, int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    const int image = seat.Slots[slot].ImageIndex;
    return image >= 0 && image < kTileImageCount ? table.controls.MJ_Image[image] : nullptr;
}

// The range is inclusive and empty when `last` is below `first`, e.g. 0 to -1 with no red kongs.
void MoveKongImages(TableContext& table, int rel, int first, int last, ZOrder z)
{
    for (int k = first; k <= last; ++k) {
        const int image = table.state.OneTileKongImages[rel][k];
        if (image >= 0 && image < kTileImageCount)
            Move(*table.controls.MJ_Image[image], z);
    }
}

// The side seats' tiles overlap: their concealed tiles and one-tile kongs are put back into the
// drawing order that the seat's tile arrivals give them.
void RepairSideSeatOrder(TableContext& table, int rel)
{
    const SeatRecord& seat = table.state.SeatTable[rel];
    const int firstHandSlot = seat.HandStart;
    const int lastHandSlot = seat.HandStart + seat.HandCount - 1;
    // Seat 1 raises its hand tiles, lowers slot 1, and brings wild kongs after the first forward.
    // If slot 0 holds an image, it sends the red kongs back and raises again those numbered from
    // OneTileKongCount on. With three wild kongs, entries 5 and 6 are raised and entry 4 keeps its
    // place.
    if (rel == 1) {
        for (int s = firstHandSlot; s <= lastHandSlot; ++s) {
            if (ImageControl* image = SlotImage(table, seat, s))
                image->raise();
        }
        if (ImageControl* image = SlotImage(table, seat, 1))
            image->lower();
        if (seat.OneTileKongCount >= 2)
            MoveKongImages(table, rel, 5, 3 + seat.OneTileKongCount, ZOrder::Front);
        if (SlotImage(table, seat, 0)) {
            MoveKongImages(table, rel, 0, seat.RedKongCount - 1, ZOrder::Back);
            if (seat.RedKongCount > seat.OneTileKongCount)
                MoveKongImages(table, rel, seat.OneTileKongCount, seat.RedKongCount - 1, ZOrder::Front);
        }
    } else if (rel == 3) {
        for (int s = firstHandSlot; s <= lastHandSlot; ++s) {
            if (ImageControl* image = SlotImage(table, seat, s))
                image->lower();
        }
        MoveKongImages(table, rel, 4, 3 + seat.OneTileKongCount, ZOrder::Front);
        MoveKongImages(table, rel, 0, seat.RedKongCount - 1, ZOrder::Front);
    }
}

} // namespace

int TakeRestoreImage(TableContext& table)
{
    TableState& state = table.state;
    // The double modulo keeps the index in 0-111 when the sum is negative: -3 gives 109.
    const int image = ((state.WallFront + state.StartTileCounter) % kTileImageCount + kTileImageCount) % kTileImageCount;
    state.StartTileCounter = static_cast<int16_t>(state.StartTileCounter + 1);
    return image;
}

// meldTiles is taken by value because LayOneTileKongs erases from it.
void LayRestoredSeat(TableContext& table, int rel, std::vector<int16_t> meldTiles, const std::vector<int16_t>& concealedTiles)
{
    TableState& state = table.state;
    // An invalid seat lays nothing and hands out no image.
    if (rel < 0 || rel >= kSeatCount)
        return;
    SetTileSizes(state, kMeldSize);
    LayOneTileKongs(table, rel, meldTiles);
    SeatRecord& seat = state.SeatTable[rel];
    // Counts only the open tiles left after the kongs, capped at the slot count. For example,
    // HandStart 0 and six open tiles including one red dragon give HandStart 5.
    seat.HandStart = static_cast<int16_t>(std::min<std::size_t>(seat.HandStart + meldTiles.size(), kSlotCount));
    // Sorting comes before MarkPengs, which finds only adjacent equal tiles, and before
    // LayMeldTiles, which detects fourth tiles the same way.
    SortTiles(meldTiles, static_cast<int>(meldTiles.size()));
    MarkPengs(state, rel, meldTiles);
    LayMeldTiles(table, rel, meldTiles);
    LayConcealedTiles(table, rel, concealedTiles);
    // Runs last, once every image of the seat has been placed and given its first stacking order.
    RepairSideSeatOrder(table, rel);
}
