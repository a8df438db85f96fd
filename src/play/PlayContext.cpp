/*
 * Builds the per-call context and gives range-checked access to seats, slots and tile images. The
 * table, controls, jobs, link and link seams are taken from the two contexts when the context is
 * built.
 */
#include "play/PlayContext.h"

#include "mainwindow/InputState.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"
#include "net/NetContext.h"

PlayContext::PlayContext(TableContext& tableContextIn, NetContext& netIn, InputState& inputIn,
                         InputSeams& inputSeamsIn, MainWindowSeams& mainSeamsIn, HandResults& resultsIn,
                         ImageControl& scratchImage)
    : tableContext(tableContextIn)
    , net(netIn)
    , input(inputIn)
    , inputSeams(inputSeamsIn)
    , mainSeams(mainSeamsIn)
    , results(resultsIn)
    , table(tableContextIn.state)
    , controls(tableContextIn.controls)
    , jobs(netIn.jobs)
    , link(netIn.link)
    , linkSeams(netIn.seams)
    , scratchImage_(scratchImage)
{
}

SeatRecord& PlayContext::Seat(int seat)
{
    if (seat < 0 || seat >= kSeatCount) {
        failed = true;
        // The scratch seat is reset on each failure, so writes made after an earlier failure do
        // not carry over.
        scratchSeat_ = SeatRecord{};
        return scratchSeat_;
    }
    return table.SeatTable[seat];
}

TileSlot& PlayContext::Slot(int seat, int slot)
{
    if (slot < 0 || slot >= kSlotCount) {
        failed = true;
        // Image index -1 makes a following Image(ImageIndex) call fail as well, as SlotImage does.
        scratchSlot_ = TileSlot{kSlotEmpty, 0, -1};
        return scratchSlot_;
    }
    // The seat index is still checked, so a bad seat with a good slot yields a slot of the scratch
    // seat and sets failed.
    return Seat(seat).Slots[slot];
}

ImageControl& PlayContext::Image(int index)
{
    // A null image counts as out of range too.
    if (index < 0 || index >= kTileImageCount || controls.MJ_Image[index] == nullptr) {
        failed = true;
        return scratchImage_;
    }
    return *controls.MJ_Image[index];
}

int PlayContext::RelativeSeatOf(uint8_t seatBit) const
{
    return RelativeSeat(table.SeatTable[0].SeatBit, seatBit);
}

void PlayContext::SetPicture(int image, int picture)
{
    SetTilePicture(controls, tableContext.ids, image, picture);
}
