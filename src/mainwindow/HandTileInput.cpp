/*
 * Handles the local player's mouse on tile images and on the table surface. Pointing at an own
 * hand tile raises it by kLift pixels and lowers whichever tile was raised before, so at most one
 * tile stands raised. A press while CanDiscard is set ends the turn: it resets the turn state,
 * clears the claim buttons and answers the prompt with a pass. If the seat's count still allows a
 * discard, it then sends the discard and moves the tile image to the table centre. A right click
 * on another tile or the surface passes on an open claim prompt through the same hide, stop, pass
 * and restore sequence.
 */
#include "mainwindow/HandTileInput.h"

#include <QLabel>

#include <algorithm>

#include "mainwindow/AfterHandReveal.h"
#include "mainwindow/InputContext.h"
#include "mainwindow/PopupWindows.h"
#include "mainwindow/PromptAnswers.h"
#include "model/DesignScale.h"
#include "model/HandSorting.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkState.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"

namespace {

constexpr int kLift = 10; // pixels a pointed-at tile rises; not scaled

ImageControl* TileImage(TableControls& controls, int index)
{
    // Out-of-range indexes give null, so callers can pass a slot's ImageIndex unchecked.
    return index >= 0 && index < kTileImageCount ? controls.MJ_Image[index] : nullptr;
}

void SetPointer(ImageControl& image, Qt::CursorShape shape)
{
    // The cursor is set only when the shape changes, since this runs on every pointer move.
    if (image.cursor().shape() != shape)
        image.setCursor(shape);
}

// The last concealed slot of the local hand, kept within the seat's slots.
int LastConcealedSlot(const SeatRecord& seat)
{
    // With HandStart 0 and HandCount 14 this is slot 13; the min stops a bad count from running
    // past the slot array.
    return std::min<int>(seat.HandStart + seat.HandCount - 1, kSlotCount - 1);
}

// The pressed tile goes to the middle of the table, lying face up and smaller, and the hand
// closes the gap behind it.
void MoveDiscardToCentre(InputContext& input, int index, int slot, int16_t tile)
{
    TableState& table = input.table();
    TableControls& controls = input.controls();
    SeatRecord& seat = table.SeatTable[0];
    const DesignScale scale(table.ScaleX, table.ScaleY);

    // The seat's tile size is briefly the smaller discard size, 36x50 design units, for the
    // picture and the placement, then goes back to 48x78 before the rest of the hand is moved.
    table.TileW[0] = static_cast<int16_t>(scale.PixelX(36));
    table.TileH[0] = static_cast<int16_t>(scale.PixelY(50));
    SetTilePicture(controls, input.ids(), index, TilePicture(0, tile));
    table.LastDiscardImage = static_cast<int16_t>(index);
    table.LastDiscarder = 0;

    ImageControl& image = *controls.MJ_Image[index];
    // The centring uses the image's width and height at this point, and the size passed is the
    // discard size set above.
    DesignScale::SetGeometry(image, (controls.Pic1->width() - image.width()) / 2.0,
                             (controls.Pic1->height() - image.height()) / 2.0, table.TileW[0], table.TileH[0]);
    image.lower();

    table.TileW[0] = static_cast<int16_t>(scale.PixelX(48));
    table.TileH[0] = static_cast<int16_t>(scale.PixelY(78));
    // Each later slot moves down one place and its image moves to HandX + k*TileW; with slot 3
    // discarded from 14 tiles, slots 4..13 become 3..12.
    for (int k = slot; k < LastConcealedSlot(seat); ++k) {
        seat.Slots[k] = seat.Slots[k + 1];
        if (ImageControl* moved = TileImage(controls, seat.Slots[k].ImageIndex))
            moved->move(seat.HandX + k * table.TileW[0], seat.HandY);
    }
    // The sort runs over the old count's range; the count drops by one only afterwards.
    SortHand(input.tableContext, 0, seat.HandCount - 1);
    --seat.HandCount;
}

void Discard(InputContext& input, int index)
{
    TableState& table = input.table();
    TableControls& controls = input.controls();
    // The turn is over: the timeout streak resets, no second discard is allowed, the clock stops
    // and the countdown is refilled from TurnSeconds.
    table.TimeoutCount = 0;
    table.Oper_Mode = 2;
    table.CanDiscard = false;
    input.jobs().TurnClockOn = false;
    table.Countdown = table.TurnSeconds;
    HideTurnClock(controls);
    PromptPass(input);
    for (int i = 0; i < static_cast<int>(controls.Operation.size()); ++i) {
        ImageControl& button = *controls.Operation[i];
        button.setEnabled(false);
        button.hide();
        // Button i gets entry 3*i of OperationPics, so button 2 gets entry 6.
        LoadResourcePicture(controls.pictures, button, input.ids().OperationPics[3 * i]);
    }
    // Only a discard the server is told of leaves the hand: with a count that allows no discard
    // (a stale permission) the tile stays where it is.
    const SeatRecord& seat = table.SeatTable[0];
    if (!HoldsDiscardCount(seat))
        return;
    // The tile is read before MoveDiscardToCentre shifts the slots, and the server is told before
    // the display changes.
    const int slot = FindHandSlot(table, index);
    const int16_t tile = seat.Slots[slot].Tile;
    PromptDiscard(input, tile);
    MoveDiscardToCentre(input, index, slot, tile);
}

void PassOnTile(InputContext& input)
{
    HideClaimButtons(input.controls());
    StopTurnClockUnlessOwnTurn(input);
    PromptPass(input);
    RestoreClaimButtons(input);
}

} // namespace

void MJ_Image_MouseMove(InputContext& input, int index)
{
    ImageControl* image = TileImage(input.controls(), index);
    if (!image)
        return;
    const TableState& table = input.table();
    const SeatRecord& seat = table.SeatTable[0];
    // The arrow shows unless latch 2 is set, the player is not spectating, the tile is not above
    // the raised height and the image belongs to the own hand.
    if (!table.ButtonLatch[2] || table.WatchMode || image->y() < seat.HandY - kLift ||
        !IsHandTileControl(table, index)) {
        SetPointer(*image, Qt::ArrowCursor);
        return;
    }
    SetPointer(*image, Qt::PointingHandCursor);
    // Only a tile still in the hand row is raised; pointing at an already raised tile changes
    // nothing.
    if (image->y() != seat.HandY)
        return;
    for (int k = std::max<int>(seat.HandStart, 0); k <= LastConcealedSlot(seat); ++k) {
        ImageControl* raised = TileImage(input.controls(), seat.Slots[k].ImageIndex);
        if (raised && raised->y() == seat.HandY - kLift)
            raised->move(raised->x(), seat.HandY);
    }
    image->move(image->x(), seat.HandY - kLift);
}

void MJ_Image_MouseDown(InputContext& input, int index, int button)
{
    TableState& table = input.table();
    // Oper_Mode 3, being offline or an index without an image ignores the press entirely.
    if (table.Oper_Mode == 3 || !table.Online || !TileImage(input.controls(), index))
        return;
    const bool ownTile = IsHandTileControl(table, index);
    // An own tile pressed without CanDiscard does nothing here but still goes on to the reveal.
    if (ownTile && table.CanDiscard)
        Discard(input, index);
    else if (button == kRightButton && !input.controls().Operation[4]->isHidden() && !ownTile)
        PassOnTile(input);
    RevealAfterHand(input, index);
}

void Pic1_MouseUp(InputContext& input, int button)
{
    TableState& table = input.table();
    // Only acts while Oper_Mode is 0 or below and the pass button (Operation[4]) is showing.
    if (!table.Online || button != kRightButton || input.controls().Operation[4]->isHidden() || table.Oper_Mode > 0)
        return;
    // Oper_Mode is 2 while passing and 1 afterwards, so a further right click does nothing until
    // Oper_Mode goes back to 0.
    table.Oper_Mode = 2;
    HideClaimButtons(input.controls());
    StopTurnClockUnlessOwnTurn(input);
    PromptPass(input);
    RestoreClaimButtons(input);
    table.Oper_Mode = 1;
}

void Pic1_Click(InputContext& input) { HidePopupWindows(input); }
