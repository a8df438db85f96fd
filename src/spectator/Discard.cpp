/*
 * Shows a discard. WatchDiscard records the tile and the discarder, and turns the image of the
 * discarder's last concealed tile face up. In a live view it shows that image enlarged, then lays
 * it in the river and advances the river cursor. LastDiscardImage keeps that image index for a
 * following claim to move into a meld; the index is -1 when the seat had no concealed tile.
 */
#include "spectator/Discard.h"

#include <QLabel>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "model/Waits.h"
#include "play/TileSizes.h"
#include "sound/VoiceFiles.h"
#include "spectator/Rivers.h"
#include "spectator/SpectatorContext.h"
#include "spectator/SpectatorState.h"
#include "spectator/TileSizes.h"
#include "spectator/WatchedHand.h"

namespace {

constexpr double kEnlargement = 1.2;

// The image of the seat's last concealed tile; null when the seat holds none.
ImageControl* LastConcealedImage(const SpectatorContext& view, const SeatRecord& record, int16_t& index)
{
    index = -1;
    // The last concealed tile is at HandStart + HandCount - 1. An empty hand, or a slot outside
    // the seat's slots, gives no image and index -1.
    const int slot = record.HandStart + record.HandCount - 1;
    if (record.HandCount <= 0 || slot < 0 || slot >= kSlotCount)
        return nullptr;
    index = record.Slots[slot].ImageIndex;
    return TileImage(view.controls(), index);
}

// The discard, 1.2 times its river size, alone in the middle of the table for one second.
void ShowEnlarged(SpectatorContext& view, ImageControl& image, int seat)
{
    TableState& table = view.table();
    TableControls& controls = view.controls();
    const double width = kEnlargement * table.TileW[seat];
    const double height = kEnlargement * table.TileH[seat];
    // The tile is centred in Pic1, with half of the spare width and height on each side.
    DesignScale::SetGeometry(image, (controls.Pic1->width() - width) / 2, (controls.Pic1->height() - height) / 2,
                             width, height);
    if (seat == 1 || seat == 2)
        image.raise();
    else
        image.lower();
    // The repaint runs before the one-second blocking sleep, so the enlarged tile is drawn first.
    controls.Pic1->repaint();
    SleepSeconds(view.tableContext.platform.clock, 1.0f);
}

} // namespace

bool WatchDiscard(SpectatorContext& view, uint8_t seat, int16_t tile)
{
    TableState& table = view.table();
    TableControls& controls = view.controls();
    table.LastDiscardTile = tile;
    const int rel = RelativeSeat(table.SeatTable[0].SeatBit, seat & 15);
    SeatRecord& record = table.SeatTable[rel];

    view.outlets.PlayVoice(rel, TileVoiceItem(tile));
    table.LastDiscarder = static_cast<uint8_t>(rel);
    // This seat's TileW/TileH hold river size while the discard is enlarged and placed, and go
    // back to hand size afterwards.
    SetTileSize(table, rel, TileUse::River);

    if (rel == 0)
        GatherDiscardedCode(record, tile);
    int16_t index = -1;
    ImageControl* image = LastConcealedImage(view, record, index);
    table.LastDiscardImage = index;
    if (image) {
        SetTilePicture(controls, view.tableContext.ids, index, TilePicture(rel, tile));
        if (view.state.WatchLive)
            ShowEnlarged(view, *image, rel);
        PlaceRiverTile(table, *image, rel);
    }
    // The right seat's river list gets the index even when no image was found; the index is then
    // -1.
    if (rel == 3)
        AddRightRiverTile(table, controls, index);
    AdvanceRiverCursor(table, rel);

    SetTileSize(table, rel, TileUse::Hand);
    // The hand count never drops below zero.
    if (record.HandCount > 0)
        --record.HandCount;
    // The indicator is raised last so the newly placed discard does not cover it.
    if (ImageControl* indicator = TileImage(controls, table.IndicatorImage))
        indicator->raise();
    return true;
}
