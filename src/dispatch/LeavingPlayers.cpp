/*
 * Reacts to seat-state messages whose four-bit seat mask lacks some seats. PlayersLeft acts on
 * which seat left: the local seat shuts the client down, while any other seat clears seats 1-3,
 * lowers PlayersSeen once per missing seat and reports the names. PlayersLackGold names the seats
 * short of gold. When the local seat is among them, LeaveForLackOfGold closes the connection and
 * leaves the table. Both stop the start clock and end a spectator's stay.
 */
#include "dispatch/LeavingPlayers.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "dispatch/NoticeDialog.h"
#include "dispatch/SeatDisplay.h"
#include "dispatch/WealthDisplay.h"
#include "dispatch/TickerLines.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/MessageFrame.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SystemTicker.h"
#include "net/TableClosing.h"
#include "platform/SocketControl.h"
#include "platform/SongFont.h"
#include "props/PropHost.h"

namespace {

constexpr int kRoomSwitchByte = 11;

bool PluginRuns(DispatchContext& d) { return d.net.seams.prop->GameDllState() > 0; }

const QString& NicknameOfBit(DispatchContext& d, uint8_t seatBit)
{
    return d.link.PlayerInfo[RelativeSeatOf(d, seatBit)].Nickname;
}

// The wealth display once the other seats' factors are gone: the local factor alone, in the
// font size for the screen and the value, the label kept where it is.
void ShowOwnWealth(DispatchContext& d, int seat)
{
    TableControls& c = d.controls;
    // With no local factor, the wealth display is simply hidden. Otherwise the leaving seat's
    // factor is zeroed before the minimum is taken, so it no longer counts. The font is 12 or 16
    // points at ScaleX 1 or above and 11 or 15 below, using the smaller size for values of 100 and
    // up.
    if (d.table.WealthFactor[0] == 0) {
        c.Imgwealth->hide();
        c.lbwealth->hide();
        return;
    }
    d.table.WealthFactor[seat] = 0;
    const int32_t lowest = MinWealthFactor(d.table);
    c.lbwealth->setText(QString::number(lowest));
    const bool large = lowest >= 100;
    SetFontPoints(*c.lbwealth, d.table.ScaleX >= 1.0f ? (large ? 12 : 16) : (large ? 11 : 15));
    c.Imgwealth->show();
    c.lbwealth->show();
}

// The local player lacks gold: the connection goes, the other seats are cleared and the table left.
void LeaveForLackOfGold(DispatchContext& d, uint8_t ownBit)
{
    TableState& table = d.table;
    table.GameOver = true;
    // The own seat's bit in byte 11 chooses which of the two notice texts is shown.
    ShowNotice(d, (d.link.Packet[kRoomSwitchByte] & ownBit) != 0
                      ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                      : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
    // When PropAfterResult is 1, the exit is left to PropExitAtEnd instead of calling ExitProp
    // now.
    if (table.prop.PropAfterResult == 1)
        table.prop.PropExitAtEnd = true;
    else if (PluginRuns(d))
        d.net.seams.prop->ExitProp(0);
    d.jobs.LoginPending = false;
    table.ReconnectAllowed = false;
    d.jobs.LinkWatchOn = false;
    d.net.seams.window->SetTimerBong(false);
    d.net.socket.Close();
    d.jobs.StartClockOn = false;
    for (int seat = 1; seat <= 3; ++seat) {
        table.RoundPrepared = false;
        --table.PlayersSeen;
        ClearSeat(d, seat);
        if (PluginRuns(d))
            d.props.ClearUser(static_cast<int16_t>(seat));
        ShowOwnWealth(d, seat);
    }
    LeaveTable(d.net);
}

} // namespace

void PlayersLeft(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    const uint8_t present = info.seat & 15;
    // All four bits present means no seat left.
    if (present == 15)
        return;
    // When exactly one seat left, 15 - present is that seat's bit; for example, present 13 (binary
    // 1101) gives 2.
    const int gone = RelativeSeatOf(d, static_cast<uint8_t>(PowerOfTwo(BitIndex(15 - present))));
    d.jobs.StartClockOn = false;
    table.InGame = false;
    table.CountdownSuppress = true;
    if (gone == 0) {
        if (PluginRuns(d))
            d.net.seams.prop->ExitProp(0);
        d.net.socket.Close();
        d.form.Form_Unload();
        EndWithLobbyRestored(d);
        return;
    }
    table.RoundPrepared = false;
    QString names;
    // Each missing bit adds its player's nickname and a comma, so names ends with a comma. Several
    // departed seats lower PlayersSeen once each.
    for (uint8_t bit = 1; bit <= 8; bit *= 2) {
        if ((present & bit) != 0)
            continue;
        names += NicknameOfBit(d, bit) + QLatin1Char(',');
        --table.PlayersSeen;
    }
    for (int seat = 1; seat <= 3; ++seat)
        ClearSeat(d, seat);
    SetTicker(d.net, names + QStringLiteral("退出了游戏！ ") + ClockText(), names + QStringLiteral("请退出重新开始游戏."));
    ShowNotice(d, QStringLiteral("玩家") + names + QStringLiteral("退出了游戏！游戏结束！"));
    if (table.WatchMode)
        EndWatching(d);
}

void PlayersLackGold(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    table.InGame = false;
    d.client.input->web.StopShuffleDisplay(false);
    // For example, seat byte 11 (binary 1011) gives lacking 4, the third seat bit.
    const uint8_t lacking = ~info.seat & 15;
    const uint8_t ownBit = table.SeatTable[0].SeatBit;
    QString others;
    for (uint8_t bit = 1; bit <= 8; bit *= 2) {
        if ((lacking & bit) != 0 && bit != ownBit)
            others += NicknameOfBit(d, bit) + QStringLiteral("，");
    }
    // This drops the trailing separator and leaves an empty string as it is.
    others.chop(1);
    QString own;
    // The local player is named by account, with a separator in front only when other players are
    // already named.
    if ((lacking & ownBit) != 0)
        own = (others.isEmpty() ? QString() : QStringLiteral("，")) + table.SeatTable[0].SeatAccount;
    ShowTickerUpper(d.net, QStringLiteral("玩家") + others + own + QStringLiteral("金币不够，退出游戏！"));
    d.jobs.StartClockOn = false;
    table.CountdownSuppress = true;
    if (!own.isEmpty())
        LeaveForLackOfGold(d, ownBit);
    d.jobs.StartClockOn = false;
    table.InGame = false;
    table.RoundPrepared = false;
    if (table.WatchMode)
        EndWatching(d);
}
