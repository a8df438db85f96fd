#include "mainwindow/Scheduler.h"

#include <QByteArray>

#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/SchedulerClocks.h"
#include "net/LinkState.h"
#include "net/LinkWait.h"
#include "net/LobbyLink.h"
#include "net/ReadMessage.h"
#include "net/SystemTicker.h"
#include "net/TableClosing.h"
#include "net/frmOtherExit.h"
#include "net/frmReconnect.h"
#include "platform/ProgramEnd.h"
#include "platform/SocketControl.h"

namespace {

enum class Flow { Go, Ended };

constexpr int kHeldKind129 = 129;
constexpr int kHeldKind386 = 386;

QByteArray Bytes(const MessageFrame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize);
}

bool Connected(const ClientCore& c)
{
    return c.socket->State() == SocketControl::kConnected;
}

// The kind of a prop plug-in frame: its first value word (bytes 8-9, a signed word) divided by 8.
int PropFrameKind(const MessageFrame& frame)
{
    const auto word = static_cast<int16_t>((frame[8] << 8) | frame[9]);
    return word / 8;
}

void RunSendJob(ClientCore& c)
{
    SchedulerJobs& jobs = c.jobs;
    if (!c.link->SendRing.HasWholeFrame() || !Connected(c)) {
        jobs.SendPending = false; // frames stay queued until the next one is queued
        jobs.SendTicks = 0;
        return;
    }
    // Nothing goes ahead of the log-in frame, nor into a proxy handshake, nor between the
    // reconnect frame and the server's acceptance: the frames wait, armed, until the link
    // carries frames.
    if (jobs.LoginPending || !c.link->RawMode || c.link->ReconnectAnswerPending)
        return;
    MessageFrame frame = TakeFrame(c.link->SendRing);
    MainWindowState& main = c.main;
    const bool propFrame = frame[3] == kCodePropFrame;
    if (propFrame && main.HoldSend129 && PropFrameKind(frame) == kHeldKind129) {
        main.HoldSend129 = false;
        main.HeldFrame129 = frame;
    } else if (propFrame && main.HoldSend386 && !c.table.InGame && PropFrameKind(frame) == kHeldKind386) {
        main.HoldSend386 = false;
        main.HeldFrame386 = frame;
    } else {
        c.socket->SendData(Bytes(frame));
    }
    jobs.SendTicks = 0;
}

// About 500 s without a handled frame during a hand: the table is closed and the lobby restored.
Flow CloseSilentTable(ClientCore& c)
{
    NetContext& net = c.net;
    if (!c.bus.FindWindow(c.link->settings.LobbyTitle)) {
        c.platform.programEnd.End(0);
        return Flow::Ended;
    }
    if (c.linkSeams.prop->GameDllState() > 0)
        c.linkSeams.prop->ExitProp(0);
    c.windowLink.MinimizeMainWindow();
    if (!RestoreLobbyWindow(net))
        return Flow::Ended;
    CloseTableAndReset(net);
    // Shown after the closing, which empties the ticker, so that the player can read it.
    ShowTickerUpper(net, QStringLiteral("已经与服务器断开连接，请重新入座！"));
    c.main.NoDataTicks = 0;
    return Flow::Go;
}

Flow RunReceiveJob(ClientCore& c)
{
    TableState& table = c.table;
    LinkState& link = *c.link;
    if (table.InGame && ++c.main.NoDataTicks >= kSilenceLimit) {
        if (CloseSilentTable(c) == Flow::Ended)
            return Flow::Ended;
    }
    if (link.RecvRing.HasWholeFrame()) {
        const int32_t frameStart = link.RecvRing.read;
        ReadMessage(c.net);
        const bool held = table.HoldCmd21 && link.info.code == kCodeTableMembers;
        if (held && c.main.HoldTicks < kHoldLimit) {
            // The table members wait at the head of the ring until the hand's result is shown.
            link.RecvRing.read = frameStart;
            ++c.main.HoldTicks;
            if (link.info.seat != table.SeatTable[0].SeatBit && !c.form->TimerKeepAlive.isActive())
                c.windowLink.SetTimerKeepAlive(true);
        } else {
            if (held)
                table.HoldCmd21 = false; // the result never came: the members are handled after all
            c.main.HoldTicks = 0;
            if (table.InGame)
                c.main.NoDataTicks = 0;
            c.seams.dispatcher->HandleMessage(link, link.info);
        }
    }
    c.jobs.RecvTicks = link.RecvRing.HasWholeFrame() ? 1 : 0;
    return Flow::Go;
}

// The connection did not come up for the log-in. A running reconnect controller tries again on
// its own; otherwise (the first log-in, or the lobby's request to connect again, whether or not a
// log-in was accepted before) the table is closed and the player told.
Flow GiveUpLogin(ClientCore& c)
{
    if (ReconnectRunning(*c.form))
        return Flow::Go;
    NetContext& net = c.net;
    c.windowLink.MinimizeMainWindow();
    if (!RestoreLobbyWindow(net))
        return Flow::Ended;
    CloseTableAndReset(net);
    ShowNoticeDialog(net, QStringLiteral("无法连接游戏服务器,请退出大厅重新登陆游戏"));
    return Flow::Go;
}

Flow RunLoginJob(ClientCore& c)
{
    SchedulerJobs& jobs = c.jobs;
    PostToLobby(c.net, kLobbySessionStart);
    // The wait lets window events run: a lobby request or a closed table may call the log-in off.
    WaitUntil(c.platform.clock, kConnectLimitSeconds, [&] {
        const int state = c.socket->State();
        return !jobs.LoginPending || state == SocketControl::kConnected || state == SocketControl::kClosed;
    });
    if (!jobs.LoginPending)
        return Flow::Go;
    jobs.LoginPending = false;
    jobs.LoginTicks = 0;
    if (!Connected(c))
        return GiveUpLogin(c);
    c.table.LoginInProgress = true;
    c.socket->SendData(Bytes(c.link->LoginFrame));
    jobs.LinkWatchOn = true;
    jobs.LinkWatchTicks = 0;
    if (c.linkSeams.prop->GameDllState() > 0)
        c.seams.prop->rec_state(3, true);
    return Flow::Go;
}

Flow RunLinkWatchJob(ClientCore& c)
{
    if (Connected(c))
        return Flow::Go;
    if (c.linkSeams.prop->GameDllState() > 0)
        c.seams.prop->rec_state(3, false);
    if (!c.bus.FindWindow(c.link->settings.LobbyTitle)) {
        c.platform.programEnd.End(0);
        return Flow::Ended;
    }
    if (c.table.ReconnectAllowed) {
        c.table.Online = false;
        c.jobs.LinkWatchOn = false;
        c.jobs.LinkWatchTicks = 0;
        LoadReconnectController(c.net, *c.form);
    }
    return Flow::Go;
}

// Brings a job's counter back to 0 once it has reached the job's period, whether the job ran or not.
void Wrap(int16_t& ticks, int period)
{
    if (ticks >= period)
        ticks = 0;
}

Flow RunJobs(ClientCore& c)
{
    SchedulerJobs& jobs = c.jobs;
    for (int16_t* ticks : {&jobs.SendTicks, &jobs.RecvTicks, &jobs.LoginTicks, &jobs.BlinkTicks, &jobs.LinkWatchTicks,
                           &jobs.TurnClockTicks, &jobs.StartClockTicks, &jobs.BubbleTicks})
        ++*ticks;

    if (jobs.SendPending && jobs.SendTicks >= 1)
        RunSendJob(c);
    Wrap(jobs.SendTicks, 1);

    if (jobs.RecvPending && jobs.RecvTicks >= 2 && RunReceiveJob(c) == Flow::Ended)
        return Flow::Ended;
    Wrap(jobs.RecvTicks, 2);

    if (jobs.LoginPending && jobs.LoginTicks >= 4 && RunLoginJob(c) == Flow::Ended)
        return Flow::Ended;
    Wrap(jobs.LoginTicks, 4);

    if (jobs.BlinkOn && jobs.BlinkTicks >= 8)
        RunBlinkJob(c);
    Wrap(jobs.BlinkTicks, 8);

    if (jobs.TurnClockOn && c.table.Online && jobs.TurnClockTicks >= 20)
        RunTurnClockJob(c);
    Wrap(jobs.TurnClockTicks, 20);

    if (jobs.StartClockOn && jobs.StartClockTicks >= 20)
        RunStartClockJob(c);
    Wrap(jobs.StartClockTicks, 20);

    if (jobs.LinkWatchOn && jobs.LinkWatchTicks >= 1) {
        if (RunLinkWatchJob(c) == Flow::Ended)
            return Flow::Ended;
        jobs.LinkWatchTicks = 0;
    }
    Wrap(jobs.LinkWatchTicks, 1);

    if (jobs.BubbleOn && jobs.BubbleTicks >= 40)
        RunBubbleJob(c);
    Wrap(jobs.BubbleTicks, 40);

    if (c.seams.prop->PropPumpOn())
        c.seams.prop->RunPluginSteps();
    return Flow::Go;
}

} // namespace

void RunSchedulerTick(ClientCore& client)
{
    client.windowLink.SetTimerBong(false);
    if (RunJobs(client) == Flow::Ended)
        return;
    client.windowLink.SetTimerBong(true);
}
