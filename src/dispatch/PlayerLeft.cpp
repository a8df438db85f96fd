/*
 * Handles a player leaving the table and a seat's ready report (code 23). HandlePlayerLeft reads
 * the departed account from the frame. The local account ends the stay, and a matching other seat
 * is removed through RemovePlayer. After that, the plug-in restarts its table if a hand had begun,
 * all seat bits are cleared and the start clock may be armed. HandleSeatReady marks ready seats by
 * account and lets the next hand be prepared.
 */
#include "dispatch/PlayerLeft.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "dispatch/SeatDisplay.h"
#include "dispatch/WealthDisplay.h"
#include "dispatch/TickerLines.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/MessageFrame.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/WireText.h"
#include "net/SystemTicker.h"
#include "props/PropHost.h"

namespace {

constexpr int kShiftedNameByte = 8;
constexpr int kShortClockByte = 11;
constexpr int kNameByte = 16;
constexpr int kNameLength = 16;

// The account name of bytes 16-31. The first byte stands one above its character when byte 8
// is 1; a first character of code 0 leaves the name empty.
QString LeftAccount(const MessageFrame& frame)
{
    // For example, byte 8 at 1 and byte 16 at 66 give a first character of code 65. Byte 16 at 0
    // with byte 8 at 1 gives -1, and the name is empty.
    const int first = frame[kNameByte] - (frame[kShiftedNameByte] == 1 ? 1 : 0);
    if (first <= 0)
        return {};
    return QString(SingleByteChar(static_cast<uint8_t>(first))) + SingleByteText(&frame[kNameByte + 1], kNameLength - 1);
}

void RemovePlayer(DispatchContext& d, int seat)
{
    TableState& table = d.table;
    table.RoundPrepared = false;
    --table.PlayersSeen;
    const QString line = d.link.PlayerInfo[seat].Nickname + QStringLiteral("退出了游戏 ") + ClockText();
    ClearSeat(d, seat);
    SetTicker(d.net, line, {});
    if (d.net.seams.prop->GameDllState() > 0)
        d.props.ClearUser(static_cast<int16_t>(seat));
    if (table.WealthDouble)
        table.WealthFactor[seat] = 0;
    ShowLowestWealth(d);
}

// After a player left during a game the plug-in starts its table afresh.
void RestartPlugin(DispatchContext& d)
{
    TableState& table = d.table;
    // Clearing HandStartMark keeps the restart to once per started hand, until HandleHandStart
    // sets the mark again.
    if (d.net.seams.prop->GameDllState() <= 0 || table.HandBegun == 0 || !table.HandStartMark)
        return;
    table.HandStartMark = false;
    for (int16_t seat = 1; seat <= 3; ++seat) {
        d.props.rec_state(2, false, seat);
        d.controls.Tou[seat]->show();
    }
    d.props.Ainit(QStringLiteral("dudovu") + QStringLiteral(".xml"));
}

void StartStartClock(DispatchContext& d)
{
    TableState& table = d.table;
    d.jobs.ArmStartClock();
    // When BossHidden is set the count is 1; otherwise byte 11 at 1 gives 10 and any other value
    // gives 15.
    table.Countdown = table.BossHidden ? 1 : (d.link.Packet[kShortClockByte] == 1 ? 10 : 15);
    TableControls& c = d.controls;
    c.Number->setText(QString::number(table.Countdown));
    c.Number->show();
    c.Time_Img->show();
    c.Time_Img->raise();
    c.Number->raise();
}

} // namespace

void HandlePlayerLeft(DispatchContext& d)
{
    TableState& table = d.table;
    d.client.input->web.StopShuffleDisplay(false);
    const QString name = LeftAccount(d.link.Packet);
    if (!name.isEmpty() && name == table.SeatTable[0].SeatAccount) {
        EndWithLobbyRestored(d);
        return;
    }
    for (int seat = 1; seat <= 3; ++seat) {
        // An empty name matches no seat, so nobody is removed.
        if (!name.isEmpty() && name == table.SeatTable[seat].SeatAccount)
            RemovePlayer(d, seat);
    }
    RestartPlugin(d);
    for (SeatRecord& seat : table.SeatTable)
        seat.SeatBit = 0;
    // This block runs only when TableUpdateIdle was already set before this call; the flag is set
    // again right after the block.
    if (table.TableUpdateIdle) {
        table.TableUpdateIdle = false;
        table.ButtonLatch[2] = false;
        table.InGame = false;
        table.RoundPrepared = false;
        if (!table.WatchMode)
            StartStartClock(d);
    }
    table.TableUpdateIdle = true;
    if (!d.form.TimerKeepAlive.isActive())
        d.net.seams.window->SetTimerKeepAlive(true);
    if (table.WatchMode)
        EndWatching(d);
}

void HandleSeatReady(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    const QString name = SingleByteText(&d.link.Packet[kNameByte], kNameLength);
    // A value 3 of 1 shows the ready mark on each occupied seat whose account equals bytes 16-31.
    // PrepareNextHandWhenReady runs whatever the value.
    if (info.value[3] == 1) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (!d.controls.Nid[seat]->text().isEmpty() && table.SeatTable[seat].SeatAccount == name) {
                d.controls.OK[seat]->show();
                d.controls.OK[seat]->raise();
            }
        }
    }
    PrepareNextHandWhenReady(d);
}
