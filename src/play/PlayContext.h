#pragma once

#include <cstdint>

#include "model/DesignScale.h"
#include "model/TableState.h"

class HandResults;
class ImageControl;
class InputSeams;
class LinkSeams;
class MainWindowSeams;
struct InputState;
struct LinkState;
struct NetContext;
struct SchedulerJobs;
struct TableContext;
struct TableControls;

// What one table-play routine works on, by reference, made afresh for each call: the table with
// its controls and pictures, the link (claim frames, players' voices), the input's chooser state,
// the seams into sound and the hand results (the result sheet's seat names).
//
// Indexes taken from the table state (slots, tile images) go through Slot and Image: an index out
// of range marks the call failed and yields a scratch record or a hidden scratch image, so a
// routine never touches memory outside the table; it stops at its next check of `failed` and its
// caller takes the failure path.
class PlayContext {
public:
    PlayContext(TableContext& tableContext, NetContext& net, InputState& input, InputSeams& inputSeams,
                MainWindowSeams& mainSeams, HandResults& results, ImageControl& scratchImage);

    TableContext& tableContext;
    NetContext& net;
    InputState& input;
    InputSeams& inputSeams;
    MainWindowSeams& mainSeams;
    HandResults& results;
    TableState& table;
    TableControls& controls;
    SchedulerJobs& jobs;
    LinkState& link;
    LinkSeams& linkSeams;

    bool failed = false;

    DesignScale Scale() const { return DesignScale(table.ScaleX, table.ScaleY); }
    SeatRecord& Seat(int seat);
    // Slot `slot` of a relative seat.
    TileSlot& Slot(int seat, int slot);
    // MJ_Image(index).
    ImageControl& Image(int index);
    // The image shown by slot `slot` of a relative seat.
    ImageControl& SlotImage(int seat, int slot) { return Image(Slot(seat, slot).ImageIndex); }

    // The relative seat of a seat bit, seen from the local seat.
    int RelativeSeatOf(uint8_t seatBit) const;
    // Shows tile picture `picture` on MJ_Image(image) (a missing picture leaves the image as it was).
    void SetPicture(int image, int picture);

private:
    TileSlot scratchSlot_;
    SeatRecord scratchSeat_;
    ImageControl& scratchImage_;
};
