/*
 * Shared steps for answering the local player's prompt: queuing pass and discard frames through
 * SendCommand, resetting the claim buttons and stopping the turn clock. SeatTable[0] is the seat
 * whose SeatBit goes in each frame.
 */
#include "mainwindow/PromptAnswers.h"

#include <QLabel>

#include "mainwindow/InputContext.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkState.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"

bool HoldsDiscardCount(const SeatRecord& seat)
{
    // 14 or 2 tiles give (n-2)%3 == 0, so true; 13 gives 2, so false. For 0 or 1 the C++ remainder
    // is -2 or -1, never 0.
    return (seat.HandCount - 2) % 3 == 0;
}

void PromptPass(InputContext& input)
{
    TableState& table = input.table();
    // ActionSent is set only after the frame is queued and blocks a second answer.
    if (table.ActionSent)
        return;
    MessageHeader pass;
    pass.code = kCodeClaim;
    pass.seat = table.SeatTable[0].SeatBit;
    pass.value = {kActionPass, 0, 0, 0};
    SendCommand(input.link(), input.jobs(), pass);
    table.ActionSent = true;
}

void PromptDiscard(InputContext& input, int16_t tile)
{
    constexpr int kDiscardFlag = 0x4000;
    MessageHeader discard;
    discard.code = kCodeDiscard;
    discard.seat = input.table().SeatTable[0].SeatBit;
    // Keeps the low 12 bits of the tile and sets bit 14; e.g. tile 0x23 becomes 0x4023.
    discard.value = {0, 0, 0, static_cast<int16_t>((tile & 0xFFF) | kDiscardFlag)};
    SendCommand(input.link(), input.jobs(), discard);
}

void HideClaimButtons(TableControls& controls)
{
    for (ImageControl* button : controls.Operation)
        button->hide();
}

void RestoreClaimButtons(InputContext& input)
{
    TableControls& controls = input.controls();
    for (int i = 0; i < static_cast<int>(controls.Operation.size()); ++i) {
        // Each button takes every third OperationPics entry (0, 3, 6, …), so the array needs at
        // least 3·(n−1)+1 entries for n buttons.
        LoadResourcePicture(controls.pictures, *controls.Operation[i], input.ids().OperationPics[3 * i]);
        controls.Operation[i]->setEnabled(false);
    }
}

void HideTurnClock(TableControls& controls)
{
    controls.Number->hide();
    controls.Time_Img->hide();
}

void StopTurnClockUnlessOwnTurn(InputContext& input)
{
    TableState& table = input.table();
    if (HoldsDiscardCount(table.SeatTable[0]))
        return;
    table.Countdown = table.TurnSeconds;
    input.jobs().TurnClockOn = false;
    // The tick counter is zeroed too, so a later restart waits a full period.
    input.jobs().TurnClockTicks = 0;
    HideTurnClock(input.controls());
}
