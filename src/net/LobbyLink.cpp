#include "net/LobbyLink.h"

#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"
#include "net/Socks5.h"
#include "net/TableClosing.h"
#include "platform/Clock.h"
#include "platform/ProgramEnd.h"
#include "platform/SocketControl.h"
#include "platform/WindowBus.h"

namespace {

bool SendSystemCommand(NetContext& net, std::int32_t command)
{
    if (net.bus.SendMessage(net.link.settings.LobbyTitle, kSysCommand, command))
        return true;
    net.platform.programEnd.End(0);
    return false;
}

// Leaves the table (the leave frame only while connected, with the link watch stopped first so
// that the coming disconnection starts no reconnect) and closes it.
void LeaveAndCloseTable(NetContext& net)
{
    if (net.socket.State() == SocketControl::kConnected) {
        net.jobs.LinkWatchOn = false;
        net.jobs.LinkWatchTicks = 0;
        LeaveTable(net);
    }
    CloseTable(net);
}

// How long a reconnect the lobby asked for stands for the requests to connect again that follow
// it: a lobby that asks again later, after a server that never answered the log-in, gets a new
// reconnect.
constexpr double kConnectAgainFoldSeconds = 15.0;

// A reconnect the lobby asked for is under way from its connect request until the log-in is
// answered or the table is closed (no log-in is in progress any more), or until its connection is
// gone (a connect that failed, a proxy handshake that failed, a server that hung up).
bool ConnectAgainUnderWay(NetContext& net)
{
    const std::optional<double>& start = net.link.ConnectAgainStart;
    return start && net.platform.clock.MonotonicSeconds() - *start < kConnectAgainFoldSeconds
        && net.table.LoginInProgress && net.socket.State() != SocketControl::kClosed;
}

// The lobby asks for a new connection and log-in.
void ConnectAgain(NetContext& net)
{
    net.link.ConnectAgainStart = net.platform.clock.MonotonicSeconds();
    net.link.RawMode = true;
    net.link.ReconnectAnswerPending = false; // a new connection, on emptied rings
    net.table.LoginInProgress = true;
    const LinkSettings& settings = net.link.settings;
    if (settings.ProxyType == kProxyTypeDirect) {
        ResetNetBuffers(net.link);
        net.socket.SetRemote(settings.ServerHost, settings.ServerPort);
        if (net.socket.State() != SocketControl::kClosed)
            net.socket.Close();
        net.socket.Connect();
        net.link.LoginFrame[3] = kCodeLogin;
        net.seams.window->SetTimerBong(true);
        net.jobs.LoginPending = true;
        net.jobs.LoginTicks = 0;
    } else if (settings.ProxyType == kProxyTypeSocks5) {
        net.jobs.LoginPending = false;
        ProxyConnect(net);
    }
    net.table.ButtonLatch[2] = false;
    net.seams.window->ShowStartButtonReady();
}

// 0x303: leave the table unless a log-in or a hand is under way.
void LeaveUnlessBusy(NetContext& net)
{
    if (!net.bus.FindWindow(net.link.settings.LobbyTitle))
        return;
    if (net.table.LoginInProgress) {
        PostToLobby(net, kLobbyLoggingIn);
    } else if (net.table.InGame) {
        PostToLobby(net, kLobbyInHand);
    } else {
        LeaveAndCloseTable(net);
        net.seams.window->ResetTableDisplay();
        PostToLobby(net, kLobbyLeft);
    }
}

void CarryOut(NetContext& net, std::uint32_t message)
{
    switch (message) {
    case kLobbyLoggedIn:
        LeaveUnlessBusy(net);
        break;
    case kLobbyLeft:
        LeaveAndCloseTable(net);
        PostToLobby(net, kLobbyLeft);
        break;
    case kLobbySessionStart:
        // A lobby that repeats its request, however often, gets the reconnect under way: carrying
        // out each one would close and open the connection again every time, and a flood of them
        // would keep the client from answering for seconds.
        if (!ConnectAgainUnderWay(net))
            ConnectAgain(net);
        break;
    default:
        break;
    }
}

// Carries out a lobby request whose work waits with window events running. A request that
// arrives during that wait would otherwise start its own wait inside it, one level deeper per
// message, until the stack runs out: it waits behind the one under way instead (a later request
// of the same kind replaces an earlier one still waiting), and the outermost call carries out
// what has waited, in order.
void RunLobbyRequest(NetContext& net, std::uint32_t message)
{
    LinkState& link = net.link;
    std::erase(link.LobbyRequestsWaiting, message);
    link.LobbyRequestsWaiting.push_back(message);
    if (link.LobbyRequestRunning)
        return;
    link.LobbyRequestRunning = true;
    while (!link.LobbyRequestsWaiting.empty()) {
        const std::uint32_t next = link.LobbyRequestsWaiting.front();
        link.LobbyRequestsWaiting.erase(link.LobbyRequestsWaiting.begin());
        CarryOut(net, next);
    }
    link.LobbyRequestRunning = false;
}

} // namespace

bool RestoreLobbyWindow(NetContext& net) { return SendSystemCommand(net, kScRestore); }

bool MinimizeLobbyWindow(NetContext& net) { return SendSystemCommand(net, kScMinimize); }

void PostToLobby(NetContext& net, std::uint32_t message)
{
    net.bus.PostMessage(net.link.settings.LobbyTitle, message);
}

std::int32_t MainWndProc(NetContext& net, std::uint32_t message, std::int32_t /*wParam*/, std::int32_t /*lParam*/)
{
    switch (message) {
    case kLobbyInHand:
        if (net.bus.FindWindow(net.link.settings.LobbyTitle))
            PostToLobby(net, net.table.InGame ? kLobbyInHand : kLobbyLeft);
        break;
    case kLobbyLoggedIn:
        // A client busy with a log-in or a hand says so at once, even behind a request under way.
        if (net.table.LoginInProgress || net.table.InGame)
            LeaveUnlessBusy(net);
        else
            RunLobbyRequest(net, message);
        break;
    case kLobbyLeft:
    case kLobbySessionStart:
        RunLobbyRequest(net, message);
        break;
    default:
        break;
    }
    return 0;
}
