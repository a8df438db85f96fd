/*
 * Handles the turn prompt. It first checks that every control the prompt touches exists, then
 * reads the clock seconds from the link packet. It then opens a real prompt for the local seat, or
 * only shows the clock beside the acting seat. The local path clears the previous prompt, lights
 * the buttons the offer mask names, and arms the automatic action on timeout. The other path
 * places the clock by relative seat and disarms that action. Both finish in StartClock, which sets
 * the digits and restarts the clock job's tick count.
 */
#include "dispatch/TurnPrompt.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "mainwindow/InputState.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkState.h"
#include "net/SchedulerJobs.h"

namespace {

// One unsigned byte, so the prompt can ask for 0 to 255 seconds.
constexpr int kSecondsByte = 100;
// Used when the packet asks for fewer than 2 seconds.
constexpr int kDefaultLocalSeconds = 8;
constexpr int kButtonCount = 5;
// The mark Operation_Click requires before it accepts a press on a button.
constexpr int kOffered = 2;

// Offer bit position -> claim button (0 chi, 1 peng, 2 kong, 3 hu, 4 pass); -1 for none.
constexpr int kButtonOfBit[8] = {4, -1, 0, 1, 2, 2, 2, 3};

// Each button owns three pictures in OperationPics. The lit one, index 1 of the triple, is loaded
// here; Operation_Click loads index 0 when pressed.
void OfferButton(DispatchContext& d, int button)
{
    ImageControl& control = *d.controls.Operation[button];
    control.setEnabled(true);
    LoadResourcePicture(d.controls.pictures, control, d.tableContext.ids.OperationPics[3 * button + 1]);
    d.input.OperOffer[button] = kOffered;
}

// The clock's digits beside Time_Img, green, both on top; the clock job counts from a full second.
void StartClock(DispatchContext& d)
{
    TableControls& c = d.controls;
    const DesignScale scale(d.table.ScaleX, d.table.ScaleY);
    // The digits sit 48 by 5 design units from the clock picture's corner, scaled to the current
    // table.
    DesignScale::Place(*c.Number, c.Time_Img->x() + scale.X(48), c.Time_Img->y() + scale.Y(5));
    c.Number->setText(QString::number(d.table.Countdown));
    QPalette palette = c.Number->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    c.Number->setPalette(palette);
    c.Number->show();
    c.Time_Img->show();
    // The picture is raised before the digits, so the digits end up on top of it.
    c.Time_Img->raise();
    c.Number->raise();
    // The tick count restarts at zero on every prompt, so a clock left running by an earlier
    // prompt does not carry over.
    d.jobs.TurnClockOn = true;
    d.jobs.TurnClockTicks = 0;
}

// The local player's clock stands above the wealth picture.
void PlaceLocalClock(DispatchContext& d)
{
    const DesignScale scale(d.table.ScaleX, d.table.ScaleY);
    TableControls& c = d.controls;
    // 200 design units above the wealth picture, scaled.
    DesignScale::Place(*c.Time_Img, c.Imgwealth->x(), c.Imgwealth->y() - scale.Y(200));
}

void LocalPrompt(DispatchContext& d, const MessageHeader& info, int seconds)
{
    TableState& table = d.table;
    // Only the low byte is the offer mask. For example, 0x81 sets bits 0 and 7, which light pass
    // (4) and hu (3). Bits 4, 5 and 6 all light the kong button, and bit 1 lights nothing.
    const int offer = info.value[0] & 255;
    table.ActionSent = false;
    table.Oper_Mode = 0;
    // Offers from the last prompt are cleared first, so only this mask's buttons can be pressed.
    d.input.OperOffer.fill(0);
    for (int bit = 0; bit < 8; ++bit) {
        if (((offer >> bit) & 1) == 0 || kButtonOfBit[bit] < 0)
            continue;
        OfferButton(d, kButtonOfBit[bit]);
        // The full value 0 is kept whenever kong is offered. The kong chooser later tests it for
        // the one-tile, concealed and exposed kong bits.
        if (kButtonOfBit[bit] == 2)
            d.input.OperFlags = static_cast<int16_t>(info.value[0]);
    }
    const int handCount = table.SeatTable[0].HandCount;
    if (handCount >= 1) {
        for (int button = 0; button < kButtonCount; ++button) {
            d.controls.Operation[button]->show();
            d.controls.Operation[button]->raise();
        }
    }
    // For example, 14 tiles gives (14 - 2) % 3 == 0, so discarding is allowed; 13 tiles is not
    // allowed. CanDiscard is never cleared here, only set.
    if ((handCount - 2) % 3 == 0)
        table.CanDiscard = true;
    // With an empty hand no clock starts and no automatic action is armed, though the offered
    // buttons stay enabled.
    if (handCount < 1)
        return;
    // BossHidden shortens every clock to one second.
    if (table.BossHidden)
        table.Countdown = 1;
    else
        table.Countdown = static_cast<int16_t>(seconds < 2 ? kDefaultLocalSeconds : seconds);
    // The clock's expiry may act for the player only on this path. OtherSeatPrompt clears the
    // flag.
    table.AutoOnTimeout = true;
    PlaceLocalClock(d);
    StartClock(d);
}

// A prompt that the client only shows: the clock runs beside the acting seat, and its expiry
// does nothing. A spectator's client shows the watched player's prompts this way, so that it
// never acts for him.
void OtherSeatPrompt(DispatchContext& d, MessageHeader& info, int seconds)
{
    TableState& table = d.table;
    const int seat = RelativeSeatOf(d, info.seat);
    // The header's seat is rewritten to the relative seat for any later reader of info.
    info.seat = static_cast<uint8_t>(seat);
    // Unlike LocalPrompt, the packet seconds are used with no 8-second fallback.
    table.Countdown = static_cast<int16_t>(table.BossHidden ? 1 : seconds);
    table.AutoOnTimeout = false;
    const DesignScale scale(table.ScaleX, table.ScaleY);
    TableControls& c = d.controls;
    // Relative seat 1 puts the clock below Host, and 2 puts it left of Tou[2] and above Host. Any
    // other value, including 3, puts it below Dovra.
    switch (seat) {
    case 0:
        PlaceLocalClock(d);
        break;
    case 1:
        DesignScale::Place(*c.Time_Img, c.Host->x(), c.Host->y() + c.Host->height() + scale.Y(20));
        break;
    case 2:
        DesignScale::Place(*c.Time_Img, c.Tou[2]->x() - scale.X(20), c.Host->y() - scale.Y(40));
        break;
    default:
        DesignScale::Place(*c.Time_Img, c.Dovra->x(), c.Dovra->y() + c.Dovra->height());
        break;
    }
    StartClock(d);
}

} // namespace

void HandleTurnPrompt(DispatchContext& d, MessageHeader& info)
{
    TableControls& c = d.controls;
    // LocalPrompt shows and may light all five buttons, so any missing one ends dispatch before
    // any state changes.
    for (ImageControl* button : c.Operation) {
        if (!button) {
            FailDispatch(d);
            return;
        }
    }
    // Every control the two clock placements and StartClock read is checked up front, whichever
    // path runs.
    if (!c.Time_Img || !c.Number || !c.Imgwealth || !c.Host || !c.Tou[2] || !c.Dovra) {
        FailDispatch(d);
        return;
    }
    const int seconds = d.link.Packet[kSecondsByte];
    // Seats are compared on their low nibble only. Watch mode always takes the show-only path,
    // even for the watched player's own seat.
    if ((info.seat & 15) == (d.table.SeatTable[0].SeatBit & 15) && !d.table.WatchMode)
        LocalPrompt(d, info, seconds);
    else
        OtherSeatPrompt(d, info, seconds);
}
