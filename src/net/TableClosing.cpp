/*
 * Tears a table session down in steps that share one NetContext. LeaveTable sends the leave frame
 * and quiets the scheduler. CloseTable closes the socket and clears seats and windows, and
 * CloseTableAndReset adds the round-data reset. EndFloodedStream is the abrupt cut for a stream
 * that can no longer be read. Stopping work takes two switches, the scheduler's job flags and the
 * window's two timers, and LeaveTable, CloseTable and EndFloodedStream turn off both. Closing the
 * socket also bumps ProxyAttempt, so a proxy wait or host look-up still in flight finds its
 * attempt overtaken and drops out.
 */
#include "net/TableClosing.h"

#include <QDir>
#include <QFile>

#include "model/TableState.h"
#include "model/Waits.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/LinkWait.h"
#include "net/LobbyLink.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"
#include "net/SystemTicker.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"
#include "platform/SocketControl.h"
#include "platform/WindowBus.h"

namespace {

constexpr float kLeaveWaitSeconds = 0.4f;
constexpr float kLeaveWaitAfterReconnectSeconds = 0.8f;
constexpr double kSocketCloseLimitSeconds = 5.0;

// Clears every pending-job flag and the link-watch counter, so a scheduler tick after the closing
// finds no job armed.
void StopJobs(SchedulerJobs& jobs)
{
    jobs.SendPending = false;
    jobs.RecvPending = false;
    jobs.LoginPending = false;
    jobs.BlinkOn = false;
    jobs.LinkWatchOn = false;
    jobs.LinkWatchTicks = 0;
    jobs.TurnClockOn = false;
    jobs.StartClockOn = false;
    jobs.BubbleOn = false;
}

void StopTimers(NetContext& net)
{
    net.seams.window->SetTimerBong(false);
    net.seams.window->SetTimerKeepAlive(false);
}

// A seat-state frame with every other byte zero: the code goes in byte 3 and the leaving seat's
// bit in byte 6. It carries no session token, unlike frames sent through SendCommand.
MessageFrame LeaveFrame(uint8_t seatBit)
{
    MessageFrame frame{};
    frame[3] = kCodeSeatState;
    frame[6] = seatBit;
    return frame;
}

// Waits up to 5 s, with window events running, for the socket to leave the connected state. A
// socket that stays connected is reported in a message box, but the closing goes on.
void CloseSocket(NetContext& net)
{
    net.socket.Close();
    ++net.link.ProxyAttempt; // a proxy connection still being waited for is called off
    net.table.LoginInProgress = false;
    bool closed = WaitUntil(net.platform.clock, kSocketCloseLimitSeconds,
                                 [&] { return net.socket.State() != SocketControl::kConnected; });
    if (!closed)
        net.platform.messageBoxes.Show(QStringLiteral("与服务器的连接无法关闭！"), MessageTitle());
}

} // namespace

void LeaveTable(NetContext& net)
{
    if (net.socket.State() == SocketControl::kConnected) {
        MessageFrame frame = LeaveFrame(net.table.SeatTable[0].SeatBit);
        net.socket.SendData(QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize));
    }
    StopJobs(net.jobs);
    StopTimers(net);
    WaitSeconds(net.platform.clock, net.table.Reconnected ? kLeaveWaitAfterReconnectSeconds : kLeaveWaitSeconds);
    net.seams.chat->UnloadSpeechBubbles();
    net.table.ReconnectAllowed = false;
    net.seams.window->StopShuffleDisplay();
    net.table.ShufflePending = false;
    net.table.Shuffling = false;
}

void CloseTable(NetContext& net)
{
    TableState& table = net.table;
    // First: a hand's result the plug-in still held back is shown as it shuts down, and the
    // closing then stops the start clock that result armed and clears the result windows.
    if (net.seams.prop->GameDllState() > 0)
        net.seams.prop->ExitProp(0);
    table.InGame = false;
    net.jobs.LinkWatchOn = false;
    table.ButtonLatch[2] = true;
    StopJobs(net.jobs);
    StopTimers(net);
    ClearTicker(net);
    table.HoldCmd21 = false;
    CloseSocket(net);

    net.seams.window->ClearTableControls();
    // Each of the kSeatCount seats loses its account, its seat bit and its player profile, so the
    // next table starts with empty seats.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        table.SeatTable[seat].SeatAccount.clear();
        table.SeatTable[seat].SeatBit = 0;
        ClearPlayerProfile(net.link.PlayerInfo[seat]);
    }
    net.seams.results->ClearResultWindows();
    net.seams.chat->ClearHistory();
    table.PlayersSeen = 0;
    table.TimeoutCount = 0;
    table.StartEnabled = true;

    // The round-record file and the round counters go together: the file is deleted, the round is
    // no longer prepared and HandNo starts again from 0.
    RemoveRoundRecord(net);
    table.RoundPrepared = false;
    table.HandNo = 0;

    net.seams.window->MinimizeMainWindow();
    net.seams.chat->UnloadSpeechBubbles();
    table.BubblesEnabled = false;
    table.WealthFactor.fill(0);
}

void RemoveRoundRecord(NetContext& net)
{
    // With no program folder set, nothing is deleted, because QDir of an empty path would resolve
    // the file against the working directory.
    if (!net.link.settings.ProgramFolder.isEmpty())
        QFile::remove(QDir(net.link.settings.ProgramFolder).filePath(QStringLiteral("info.dv")));
}

void EndFloodedStream(NetContext& net)
{
    // The stream is misaligned from here on: it is cut before the message box, whose loop
    // would otherwise go on handling and receiving it.
    StopJobs(net.jobs);
    StopTimers(net);
    net.socket.Close();
    ++net.link.ProxyAttempt; // a proxy connection still being waited for is called off
    ResetNetBuffers(net.link);
    // The reply buffer is emptied on its own because ResetNetBuffers empties only the two rings.
    net.link.ProxyRecvBuf.clear();
    net.platform.messageBoxes.Show(QStringLiteral("接收的数据过多，与服务器的连接已中断！"), MessageTitle());
    // The program ends only when RestoreLobbyWindow returns true. Otherwise the client stays on,
    // idle, with the socket closed.
    if (RestoreLobbyWindow(net))
        net.platform.programEnd.End(0);
}

void CloseTableAndReset(NetContext& net)
{
    net.table.RoundPrepared = false;
    CloseTable(net);
    ResetRoundDataFull(net.table);
    net.seams.window->ResetTableDisplay();
}

void ReturnToLobby(NetContext& net)
{
    // Without the lobby window there is nothing to go back to, so the program ends at once and the
    // main window is left as it is.
    if (!net.bus.FindWindow(net.link.settings.LobbyTitle)) {
        net.platform.programEnd.End(0);
        return;
    }
    net.seams.window->MinimizeMainWindow();
    RestoreLobbyWindow(net);
}
