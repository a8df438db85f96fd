#include "dispatch/SeatNames.h"

#include "dispatch/DispatchContext.h"
#include "dispatch/SeatDisplay.h"
#include "mainwindow/ClientCore.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkSeams.h"
#include "net/NetContext.h"
#include "props/PropHost.h"

namespace {

// Gives every relative seat its seat bit and account, counted from the absolute seat of the
// local account; the highest absolute seat wins when the account is there twice. Leaves the
// seats as they were when the account is at no seat.
void NumberSeats(TableState& table)
{
    for (int i = 3; i >= 0; --i) {
        if (table.SeatNames[i] != table.SeatTable[0].SeatAccount)
            continue;
        for (int k = 0; k < kSeatCount; ++k) {
            SeatRecord& seat = table.SeatTable[k];
            seat.SeatBit = static_cast<uint8_t>(PowerOfTwo((i + 4 - k) % 4));
            seat.SeatAccount = table.SeatNames[BitIndex(seat.SeatBit)];
        }
        return;
    }
}

} // namespace

void HandleSeatName(DispatchContext& d)
{
    TableState& table = d.table;
    table.ShuffleOn = false;
    table.BubblesEnabled = true;
    if (!table.WatchMode)
        d.net.seams.window->SetTimerKeepAlive(false);
    for (ImageControl* mark : d.controls.OK)
        mark->hide();
    ++table.SetupCounter;
    table.SeatDrawPending = true;
    if (table.SetupCounter < 4)
        return;
    table.SetupCounter = 0;
    ShowContinueButton(d);
    table.ButtonLatch[2] = true;
    NumberSeats(table);
    if (d.net.seams.prop->GameDllState() > 0) {
        for (int16_t seat = 1; seat <= 3; ++seat)
            d.props.ClearUser(seat);
    }
}
