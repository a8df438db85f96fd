/*
 * Lays dealt and drawn tiles as standing backs. WatchDrawTiles checks the seat's free slots and
 * both wall cursors, adds count to the hand, then hands off to the watched-seat or the other-seat
 * path. Each path takes its images at WallFront or WallBack and advances that cursor. A kong
 * clears DrawFromFront so that the single draw after it comes from the back of the wall, and every
 * draw sets the flag again. The chi/peng layout also uses HandSlotPlace.
 */
#include "spectator/DrawTiles.h"

#include <QPointF>

#include <algorithm>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "play/TileSizes.h"
#include "spectator/SpectatorContext.h"
#include "spectator/TileSizes.h"

namespace {

// The left seat's wild-tile kong column holds at most this many entries.
constexpr int kMaxOneTileKongs = 4;

int16_t StepWallFront(int16_t wallFront) { return static_cast<int16_t>((wallFront + 1) % kTileImageCount); }

bool InWall(int16_t index) { return index >= 0 && index < kTileImageCount; }

// Stands wall image `index` in slot k of the seat's hand as a standing back.
void StandTile(SpectatorContext& view, int seat, int k, int16_t index, QPointF place)
{
    TableState& table = view.table();
    TableControls& controls = view.controls();
    SeatRecord& record = table.SeatTable[seat];
    // The slot records the image and the concealed kind even when that image has no control.
    record.Slots[k].ImageIndex = index;
    record.Slots[k].Kind = kSlotConcealed;
    ImageControl* image = TileImage(controls, index);
    if (!image)
        return;
    DesignScale::Resize(*image, table.TileW[seat], table.TileH[seat]);
    SetTilePicture(controls, view.tableContext.ids, index, StandingBackPicture(seat));
    DesignScale::Place(*image, place.x(), place.y());
    if (seat == 1)
        image->raise();
    else if (seat == 3)
        image->lower();
}

void DrawForWatchedSeat(SpectatorContext& view, int k, int count, const std::array<int16_t, 4>& tiles)
{
    TableState& table = view.table();
    SeatRecord& record = table.SeatTable[0];
    const double w = table.TileW[0];
    // Any count other than 1 is a deal, which always fills four slots from tiles 0-3 and keeps the
    // low byte of each code.
    if (count != 1) {
        for (int i = 0; i < 4; ++i, ++k) {
            record.Slots[k].Tile = static_cast<int16_t>(tiles[i] & 0xFF);
            StandTile(view, 0, k, table.WallFront, HandSlotPlace(table, 0, k, table.TileW[0], false));
            table.WallFront = StepWallFront(table.WallFront);
        }
        return;
    }
    // Once the wild tile is known, the hand closes up before a draw: each tile goes to HandX + w ×
    // slot, the place HandSlotPlace gives the watched seat.
    if (table.WildTile > 0) {
        for (int s = record.HandStart; s < k; ++s) {
            if (ImageControl* image = TileImage(view.controls(), record.Slots[s].ImageIndex))
                DesignScale::Place(*image, record.HandX + w * s, record.HandY);
        }
    }
    record.Slots[k].Tile = static_cast<int16_t>(tiles[3] & 0xFF);
    QPointF place = HandSlotPlace(table, 0, k, table.TileW[0], false);
    // A draw from the front stands half a tile apart only once the wild tile is known; a
    // replacement from the back always does.
    if (table.DrawFromFront) {
        if (table.WildTile > 0)
            place.rx() += w / 2;
        StandTile(view, 0, k, table.WallFront, place);
        table.WallFront = StepWallFront(table.WallFront);
    } else {
        place.rx() += w / 2;
        StandTile(view, 0, k, table.WallBack, place);
        table.WallBack = StepWallBack(table.WallBack);
    }
}

void DrawForOtherSeat(SpectatorContext& view, int seat, int k, int count)
{
    TableState& table = view.table();
    // Deals and ordinary draws take count tiles from the front. Only a single draw after a kong
    // comes from the back, with fromBack set.
    if (count != 1 || table.DrawFromFront) {
        for (int i = 0; i < count; ++i, ++k) {
            StandTile(view, seat, k, table.WallFront, HandSlotPlace(table, seat, k, table.TileW[seat], false));
            table.WallFront = StepWallFront(table.WallFront);
        }
    } else {
        StandTile(view, seat, k, table.WallBack, HandSlotPlace(table, seat, k, table.TileW[seat], true));
        table.WallBack = StepWallBack(table.WallBack);
    }
    // The left seat's wild-tile kong entries (4 onward) are raised again so the new hand tiles do
    // not cover them.
    if (seat == 1) {
        const SeatRecord& left = table.SeatTable[1];
        for (int n = 0; n < left.OneTileKongCount; ++n) {
            if (ImageControl* image = TileImage(view.controls(), table.OneTileKongImages[1][4 + n]))
                image->raise();
        }
    }
}

} // namespace

QPointF HandSlotPlace(const TableState& table, int seat, int slot, double w, bool fromBack)
{
    const SeatRecord& record = table.SeatTable[seat];
    switch (seat) {
    case 0:
        return {record.HandX + w * slot, static_cast<double>(record.HandY)};
    case 1:
        // Side seats step half a tile width along the table and 5 design px left per slot. From
        // the front the right seat uses slot + 1 steps, so slot 4 stands 5 steps up, or 4 when the
        // tile comes from the back.
        return {record.HandX - 5 * table.ScaleX * slot, record.HandY + w / 2 * slot};
    case 2:
        return {record.HandX - w * slot, static_cast<double>(record.HandY)};
    default: {
        const int steps = fromBack ? slot : slot + 1;
        return {record.HandX - 5 * table.ScaleX * steps, record.HandY - w / 2 * steps};
    }
    }
}

int16_t StepWallBack(int16_t wallBack)
{
    // An odd index adds 109 and wraps at kTileImageCount; an even index moves to the next index.
    return static_cast<int16_t>(wallBack % 2 != 0 ? (wallBack + 109) % kTileImageCount
                                                   : (wallBack + 1) % kTileImageCount);
}

bool WatchDrawTiles(SpectatorContext& view, uint8_t seat, int count, const std::array<int16_t, 4>& tiles)
{
    TableState& table = view.table();
    const int rel = RelativeSeat(table.SeatTable[0].SeatBit, seat & 15);
    SetTileSizes(table, TileUse::Hand);
    SeatRecord& record = table.SeatTable[rel];
    const int k = record.HandStart + record.HandCount;
    // The watched seat's deal always lays its four tiles; another seat's tiles are `count` tiles
    // from the front, or one from the back after a kong.
    int laid = 1;
    if (count != 1)
        laid = rel == 0 ? 4 : std::max(count, 0);
    // Everything is checked before any change: the laid tiles must fit the slots, both wall
    // cursors must be valid images, and the left seat's kong count must fit its column.
    if (k < 0 || k + laid > kSlotCount || !InWall(table.WallFront) || !InWall(table.WallBack) ||
        (rel == 1 && record.OneTileKongCount > kMaxOneTileKongs)) {
        FailGameFlow(view.tableContext);
        return false;
    }
    record.HandCount = static_cast<int16_t>(record.HandCount + count);
    if (rel == 0)
        DrawForWatchedSeat(view, k, count, tiles);
    else
        DrawForOtherSeat(view, rel, k, count);
    // Reset after every draw, so a kong's back-of-wall replacement applies to this one draw only.
    table.DrawFromFront = true;
    return true;
}
