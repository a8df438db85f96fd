/*
 * Carries out the turn-clock timeout for seat 0. Claim controls and choosers close and the prompt
 * gets a pass. Then, only if the hand holds a discard count, the tile in the last concealed slot
 * is sent as the discard and drawn in the table centre as the last discard.
 */
#include "autoplay/TimeoutAction.h"

#include <QLabel>

#include "mainwindow/InputContext.h"
#include "mainwindow/PromptAnswers.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "play/TileSizes.h"

namespace {

void CloseChoosers(TableControls& controls)
{
    for (ImageControl* picture : controls.Gang) {
        picture->setEnabled(false);
        picture->hide();
    }
    for (ImageControl* picture : controls.Chi) {
        picture->setEnabled(false);
        picture->hide();
    }
}

} // namespace

void AutoDiscard(InputContext& input)
{
    TableState& table = input.table();
    TableControls& controls = input.controls();
    HideClaimButtons(controls);
    RestoreClaimButtons(input);
    CloseChoosers(controls);
    PromptPass(input);

    SeatRecord& seat = table.SeatTable[0];
    if (!HoldsDiscardCount(seat))
        return;
    table.CanDiscard = false;
    SetTileSize(table, 0, TileUse::River);

    // For example, HandStart 2 and HandCount 14 give slot 15. A slot outside 0 to kSlotCount - 1
    // yields image -1, which takes the failure path.
    const int k = seat.HandStart + seat.HandCount - 1;
    const int index = k >= 0 && k < kSlotCount ? seat.Slots[k].ImageIndex : -1;
    if (index < 0 || index >= kTileImageCount) {
        FailGameFlow(input.tableContext);
        return;
    }
    const int16_t tile = seat.Slots[k].Tile;
    PromptDiscard(input, tile);
    // Recorded after the discard prompt is answered, with seat 0 as the discarder.
    table.LastDiscardImage = static_cast<int16_t>(index);
    table.LastDiscarder = 0;

    ImageControl& image = *controls.MJ_Image[index];
    SetTilePicture(controls, input.ids(), index, TilePicture(0, tile));
    // Centres the image inside Pic1 at seat 0's tile size, which SetTileSize has just set for
    // river use.
    DesignScale::SetGeometry(image, (controls.Pic1->width() - image.width()) / 2.0,
                             (controls.Pic1->height() - image.height()) / 2.0, table.TileW[0], table.TileH[0]);
    image.lower();
    image.show();
    // Lowered only at the end, so k above still named the thrown tile's slot.
    --seat.HandCount;
}
