/*
 * Drives reconnection with two timers that share the counters in net.link. The one-second
 * countdown starts the three-second try timer. Each try tick ends the controller once the socket
 * reports connected, or starts another reconnect, or gives up after kMaxAttempts tries. Running
 * reports whether either timer is active, and LoadReconnectController checks it through
 * ReconnectRunning before loading another.
 */
#include "net/frmReconnect.h"

#include <algorithm>

#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/Login.h"
#include "net/LobbyLink.h"
#include "net/NetContext.h"
#include "net/TableClosing.h"
#include "net/frmOtherExit.h"
#include "platform/SocketControl.h"

frmReconnect::frmReconnect(NetContext& net, QWidget* parent)
    : QWidget(parent)
    , net_(net)
{
    TimerReconnect.setInterval(1000);
    TimerCount.setInterval(3000);
    connect(&TimerReconnect, &QTimer::timeout, this, &frmReconnect::TimerReconnect_Timer);
    connect(&TimerCount, &QTimer::timeout, this, &frmReconnect::TimerCount_Timer);
    net_.link.ReconnectAttempts = 0;
    net_.link.ReconnectCountdown = 1;
    TimerReconnect.start();
}

void frmReconnect::TimerReconnect_Timer()
{
    // The countdown starts at 1, so the first tick ends it and the first try comes about 4 s after
    // loading: 1 s of countdown plus one 3 s tick.
    --net_.link.ReconnectCountdown;
    if (net_.link.ReconnectCountdown < 1) {
        TimerReconnect.stop();
        net_.link.ReconnectCountdown = 1;
        TimerCount.start();
    }
}

void frmReconnect::TimerCount_Timer()
{
    if (net_.socket.State() == SocketControl::kConnected) {
        TimerCount.stop();
        deleteLater();
    } else if (net_.link.ReconnectAttempts < kMaxAttempts) {
        ++net_.link.ReconnectAttempts;
        StartReconnect(net_);
    } else {
        GiveUp();
    }
}

bool frmReconnect::Running() const
{
    return TimerReconnect.isActive() || TimerCount.isActive();
}

void frmReconnect::GiveUp()
{
    net_.seams.window->MinimizeMainWindow();
    // When the lobby window cannot be restored, the try timer keeps running, so the next tick
    // calls GiveUp again with the attempt count unchanged.
    if (!RestoreLobbyWindow(net_))
        return;
    TimerCount.stop();
    CloseTableAndReset(net_);
    ShowNoticeDialog(net_, QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
    deleteLater();
}

bool ReconnectRunning(const QWidget& owner)
{
    const QList<frmReconnect*> controllers = owner.findChildren<frmReconnect*>();
    return std::any_of(controllers.begin(), controllers.end(),
                       [](const frmReconnect* controller) { return controller->Running(); });
}

void LoadReconnectController(NetContext& net, QWidget& owner)
{
    if (ReconnectRunning(owner))
        return;
    auto* controller = new frmReconnect(net, &owner);
    controller->hide();
}
