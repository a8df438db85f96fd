/*
 * HandleSeatState picks one of four paths by value 3 of the header. The ready-phase and
 * dealer-fixed paths share TableUpdateIdle. The dealer message sets it as its last step. The next
 * ready-phase message clears it and, outside watch mode, places the clock and shuffle display, so
 * that setup runs once between dealer messages.
 */
#include "dispatch/SeatState.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "dispatch/LeavingPlayers.h"
#include "dispatch/SeatDisplay.h"
#include "dispatch/WealthDisplay.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/MessageFrame.h"
#include "net/NetContext.h"

namespace {

constexpr int kReadyPhase = 0;
constexpr int kPlayersLeft = 1;
constexpr int kDealerFixed = 2;
constexpr int kShuffleSwitchByte = 11;
constexpr int kWealthFactorByte = 16;
constexpr int kUserNumberByte = 268;

// Clock and seat-shuffle display in their between-hands places, the shuffle announced.
void PrepareReadyPhase(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    TableControls& c = d.controls;
    // Only switched on here, never off.
    if (d.link.Packet[kShuffleSwitchByte] == 1)
        table.ShuffleOn = true;
    const DesignScale s(table.ScaleX, table.ScaleY);
    // The clock goes 200 design units above the wealth image and the number 48 units right of the
    // clock.
    DesignScale::Place(*c.Time_Img, c.Imgwealth->x(), c.Imgwealth->y() - s.Y(200));
    DesignScale::Place(*c.Number, c.Time_Img->x() + s.X(48), c.Time_Img->y() + s.Y(5));
    WebPanels& web = d.client.input->web;
    web.PlaceShuffleDisplay();
    table.ShufflePending = true;
    if (info.value[2] == 1)
        web.StartShuffleDisplay();
}

void ReadyPhase(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    if (table.TableUpdateIdle) {
        table.TableUpdateIdle = false;
        table.InGame = false;
        if (!table.WatchMode)
            PrepareReadyPhase(d, info);
    }
    // Value 2 of 1 carries no wealth factor, so none is read.
    if (info.value[2] == 1)
        return;
    int32_t factor = 0;
    // A failed read ends the dispatch and leaves the stored factor and labels as they were.
    if (!ReadSigned32(d, kWealthFactorByte, factor)) {
        FailDispatch(d);
        return;
    }
    table.WealthFactor[0] = factor;
    TableControls& c = d.controls;
    // Factor 0 hides both wealth controls and leaves WealthDouble unchanged.
    if (factor == 0) {
        c.Imgwealth->hide();
        c.lbwealth->hide();
        return;
    }
    c.lbwealth->setText(QString::number(factor));
    table.WealthDouble = true;
    PlaceWealthLabel(*c.lbwealth, ReadyPhaseWealthPlace(d, factor));
    c.Imgwealth->show();
    c.lbwealth->show();
}

void DealerFixed(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    const uint8_t dealer = info.seat & 15;
    d.controls.Zhuang->setText(QStringLiteral("南西北东南西北").mid(BitIndex(dealer), 1));
    for (SeatRecord& seat : table.SeatTable) {
        // Marks the first seat whose bit matches; no other seat's dealer flag is cleared here.
        if (seat.SeatBit == dealer) {
            seat.IsDealer = true;
            break;
        }
    }
    // Restores only when the window is not normal and not boss-hidden; a false return means the
    // program ended.
    if (!d.net.seams.window->IsMainWindowNormal() && !table.BossHidden && !RestoreMainWindow(d))
        return;
    int32_t userNumber = 0;
    if (!ReadSigned32(d, kUserNumberByte, userNumber)) {
        FailDispatch(d);
        return;
    }
    table.MyUserNumber = userNumber;
    WebPanels& web = d.client.input->web;
    web.ImgShuffle->hide();
    web.LblShuffle->hide();
    web.HideShufflePage();
    // Set last, so a failed read or a failed window restore leaves the idle flag off.
    table.TableUpdateIdle = true;
}

} // namespace

void HandleSeatState(DispatchContext& d, const MessageHeader& info)
{
    switch (info.value[3]) {
    case kReadyPhase:
        ReadyPhase(d, info);
        break;
    case kPlayersLeft:
        PlayersLeft(d, info);
        break;
    case kDealerFixed:
        DealerFixed(d, info);
        break;
    default:
        // Catches every other kind, including negative values.
        PlayersLackGold(d, info);
        break;
    }
}
