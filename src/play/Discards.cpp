#include "play/Discards.h"

#include <QLabel>

#include "mainwindow/MainWindowSeams.h"
#include "model/ImageControl.h"
#include "model/Rounding.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"
#include "model/Waits.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "play/PlayContext.h"
#include "play/TileSizes.h"
#include "sound/VoiceFiles.h"

namespace {

constexpr int kRiverRowLength = 8;
constexpr int kSideRiverShift = 5;   // plain pixels left per side-seat river tile
constexpr int kSideRowReturn = 40;   // plain pixels back at a side seat's new row

int16_t Whole(double pixels)
{
    return static_cast<int16_t>(RoundHalfEven(pixels));
}

// Brings the right seat's river tiles to the front row by row, so that within a row the earlier
// tile lies over the later ones and a later row over the earlier rows.
void RepairRightRiverOrder(PlayContext& c, int image)
{
    TableState& t = c.table;
    if (t.RightDiscardCount >= 0 && t.RightDiscardCount < static_cast<int>(t.RightDiscardImages.size()))
        t.RightDiscardImages[t.RightDiscardCount++] = static_cast<int16_t>(image);
    const int n = t.RightDiscardCount;
    auto raiseDownTo = [&](int from, int to) {
        for (int k = from; k >= to; --k)
            c.Image(t.RightDiscardImages[k]).raise();
    };
    if (n <= 8) {
        raiseDownTo(n - 1, 0);
    } else if (n <= 16) {
        raiseDownTo(n - 1, 8);
    } else {
        raiseDownTo(15, 8);
        raiseDownTo(n - 1, 16);
    }
}

// Moves the river cursor of seat `d` on by one tile of its river size, starting a new row after
// eight tiles.
void AdvanceRiver(PlayContext& c, int d)
{
    SeatRecord& seat = c.Seat(d);
    const int w = c.table.TileW[d];
    const int h = c.table.TileH[d];
    const double sx = c.table.ScaleX;
    const double sy = c.table.ScaleY;
    const int sideStep = RoundHalfEven(h - 17 * sy);
    switch (d) {
    case 0:
        seat.NextDiscardX = static_cast<int16_t>(seat.NextDiscardX + w);
        if (w > 0 && (seat.NextDiscardX - seat.DiscardRowX) / w == kRiverRowLength) {
            seat.NextDiscardX = seat.DiscardRowX;
            seat.NextDiscardY = Whole(seat.NextDiscardY - h + 18 * sy);
        }
        break;
    case 1:
        seat.NextDiscardY = Whole(seat.NextDiscardY + h - 17 * sy);
        seat.NextDiscardX = static_cast<int16_t>(seat.NextDiscardX - kSideRiverShift);
        if (sideStep > 0 && (seat.NextDiscardY - seat.DiscardRowY) / sideStep == kRiverRowLength) {
            seat.NextDiscardY = seat.DiscardRowY;
            seat.NextDiscardX = Whole(seat.NextDiscardX + w + kSideRowReturn - 5 * sx);
        }
        break;
    case 2:
        seat.NextDiscardX = static_cast<int16_t>(seat.NextDiscardX - w);
        if (w > 0 && (seat.DiscardRowX - seat.NextDiscardX) / w == kRiverRowLength) {
            seat.NextDiscardX = seat.DiscardRowX;
            seat.NextDiscardY = Whole(seat.NextDiscardY + h - 14 * sy);
        }
        break;
    default:
        seat.NextDiscardY = Whole(seat.NextDiscardY - h + 17 * sy);
        seat.NextDiscardX = static_cast<int16_t>(seat.NextDiscardX - kSideRiverShift);
        if (sideStep > 0 && (seat.DiscardRowY - seat.NextDiscardY) / sideStep == kRiverRowLength) {
            seat.NextDiscardY = seat.DiscardRowY;
            seat.NextDiscardX = Whole(seat.NextDiscardX - w + kSideRowReturn + 5 * sx);
        }
        break;
    }
}

} // namespace

void ShowDiscard(PlayContext& c, uint8_t seatBit, int16_t tile)
{
    TableState& t = c.table;
    t.LastDiscardTile = tile;
    if (tile == 0)
        return;
    SleepSeconds(c.tableContext.platform.clock, 0.05f);
    const int r = c.RelativeSeatOf(seatBit);
    if (c.linkSeams.sound->SoundOn()) {
        const QString file = VoiceFileName(c.linkSeams.sound->VoiceDir(), c.link.PlayerInfo[r], TileVoiceItem(tile));
        c.inputSeams.settings->PlaySoundFile(file, false);
    }
    t.LastDiscarder = static_cast<uint8_t>(r);
    if (r == 0)
        return;

    // The rest only shows the tile: a seat without a concealed tile to show it by is skipped, and
    // no discard is left waiting, so the next arrival does not move the previous discard, which
    // already lies in its river, a second time.
    SetTileSize(t, r, TileUse::River);
    SeatRecord& seat = t.SeatTable[r];
    const int last = seat.HandStart + seat.HandCount - 1;
    const int image = seat.HandCount < 1 || last < 0 || last >= kSlotCount ? -1 : seat.Slots[last].ImageIndex;
    if (image < 0 || image >= kTileImageCount || c.controls.MJ_Image[image] == nullptr) {
        t.LastDiscardImage = -1;
        return;
    }
    t.LastDiscardImage = static_cast<int16_t>(image);
    c.SetPicture(image, TilePicture(r, tile));
    ImageControl& shown = *c.controls.MJ_Image[image];
    // Centred by the size the image had in the hand, then given the discard size.
    DesignScale::SetGeometry(shown, (c.controls.Pic1->width() - shown.width()) / 2.0,
                             (c.controls.Pic1->height() - shown.height()) / 2.0, t.TileW[r], t.TileH[r]);
    if (r == 3)
        shown.lower();
    else
        shown.raise();
    --seat.HandCount;
}

void MoveDiscardToRiver(PlayContext& c, uint8_t receiverBit, int count)
{
    TableState& t = c.table;
    if (t.ClaimPending || t.LastDiscardImage < 0 || t.LastDiscardTile <= 0)
        return;
    if (count == 1)
        SleepSeconds(c.tableContext.platform.clock, 0.4f);
    const int d = t.LastDiscarder;
    if (d == 0 && receiverBit != t.SeatTable[3].SeatBit)
        return;
    SetTileSize(t, d, TileUse::River);
    const SeatRecord& seat = c.Seat(d);
    ImageControl& image = c.Image(t.LastDiscardImage);
    if (c.failed)
        return;
    DesignScale::SetGeometry(image, seat.NextDiscardX, seat.NextDiscardY, t.TileW[d], t.TileH[d]);
    if (d == 1 || d == 2) {
        image.raise();
    } else {
        image.lower();
        if (d == 3)
            RepairRightRiverOrder(c, t.LastDiscardImage);
    }
    AdvanceRiver(c, d);
    t.BlinkCount = 3;
}
