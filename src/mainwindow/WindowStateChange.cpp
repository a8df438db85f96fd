#include "mainwindow/WindowStateChange.h"

#include "mainwindow/Client.h"
#include "mainwindow/MainForm.h"
#include "net/LobbyLink.h"

namespace {

constexpr int16_t kTurnSecondsAfterBossKey = 8;

} // namespace

void FollowWindowState(Client& c)
{
    if (c.form->windowState() & Qt::WindowMinimized) {
        c.seams.dialogs->HideSpeechBubbles();
        return;
    }
    c.form->raise();
    c.form->activateWindow();
    if (c.table.BossHidden) {
        c.table.TurnSeconds = kTurnSecondsAfterBossKey;
        c.table.BossHidden = false;
    }
    c.windowLink.FocusChatInput();
    if (!MinimizeLobbyWindow(c.net))
        return;
    c.table.TimeoutCount = 0;
    if (c.linkSeams.prop->GameDllState() > 0)
        c.seams.prop->FixBuffPos();
    if (c.table.HandNo > 0)
        c.seams.dialogs->SettleSpeechBubbles();
}
