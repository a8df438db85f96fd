/*
 * Handles the server's answers to a log-in and to a reconnect. HandleLogin resets the per-stay
 * state before looking at the answer, so even a refused log-in leaves the holds, the hand counter
 * and the totals cleared. Value 3 then selects accepted (1), start failed (2) or any other
 * refusal; both refusals end through EndRefusedLogin. HandleReconnectAnswer either resumes sending
 * or shuts the plug-in down and ends.
 */
#include "dispatch/LoginAnswers.h"

#include "dispatch/DispatchContext.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/HotKeys.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/TableInput.h"
#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SystemTicker.h"
#include "platform/MessageBoxes.h"
#include "props/PropHost.h"
#include "results/HandResults.h"

namespace {

constexpr int kAccepted = 1;
constexpr int kStartFailed = 2;

const QString kWebSiteHost = QStringLiteral("www.velmo.com");

// Tells the lobby that this session is over, shows why, restores the lobby window and ends.
void EndRefusedLogin(DispatchContext& d, const QString& reason)
{
    PostToLobby(d.net, kLobbySessionStart);
    SetTicker(d.net, reason, {});
    FailDispatch(d);
}

} // namespace

void HandleLogin(DispatchContext& d, const MessageHeader& info)
{
    d.main.HoldSend129 = false;
    d.main.HoldSend386 = false;
    d.table.HandStartMark = false;
    d.main.HeldFrame129 = {};
    d.main.HeldFrame386 = {};
    d.table.HoldCmd21 = false;
    d.table.HandBegun = 0;
    d.results.state.Totals = {};
    d.net.seams.window->SetTimerKeepAlive(true);
    d.table.HandNo = 0;
    d.table.StartEnabled = true;
    d.table.LoginInProgress = false;

    if (info.value[3] == kStartFailed) {
        EndRefusedLogin(d, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！"));
        return;
    }
    if (info.value[3] != kAccepted) {
        EndRefusedLogin(d, QStringLiteral("验证错误，请重新登陆游戏！"));
        return;
    }
    d.table.Online = true;
    SetTicker(d.net, QStringLiteral("连接服务器成功！"), QStringLiteral("欢迎进入Velmo麻将 ") + kWebSiteHost);
    PostToLobby(d.net, kLobbyLoggedIn);
    // Only the low four bits of value 1 give the turn time, so it ranges 0-15. Frame byte 9 is the
    // time-out limit.
    SetTurnSeconds(d.inputContext, static_cast<int16_t>(info.value[1] & 15));
    d.table.TimeoutLimit = d.link.Packet[9];
    d.table.ReconnectAllowed = true;
    d.client.input->web.ShowAdvert(d.link.Packet);
}

void HandleReconnectAnswer(DispatchContext& d, const MessageHeader& info)
{
    if (info.value[3] == kAccepted) {
        SetTicker(d.net, QStringLiteral("正在重连服务器，请等待...！"), {});
        d.table.Online = true;
        d.table.Reconnected = true;
        // Clearing the pending answer and setting SendPending lets the queued frames go out. A
        // running plug-in only has its props hidden here, not exited.
        d.link.ReconnectAnswerPending = false;
        d.jobs.SendPending = true;
        if (d.net.seams.prop->GameDllState() > 0)
            d.props.HideProps();
        return;
    }
    if (d.net.seams.prop->GameDllState() > 0)
        d.net.seams.prop->ExitProp(0);
    d.net.platform.messageBoxes.Show(QStringLiteral("重连服务器失败，退出后请重新入座！"), MessageTitle());
    FailDispatch(d);
}
