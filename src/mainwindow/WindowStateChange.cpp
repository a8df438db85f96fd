/*
 * Brings the table back when the window is restored and hides the speech bubbles when it is
 * minimised. If minimising the lobby window fails, it stops before the time-out count, prop
 * pictures and bubbles are touched.
 */
#include "mainwindow/WindowStateChange.h"

#include "mainwindow/ClientCore.h"
#include "mainwindow/HotKeys.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "net/LobbyLink.h"

void FollowWindowState(ClientCore& c)
{
    if (c.form->windowState() & Qt::WindowMinimized) {
        c.seams.dialogs->HideSpeechBubbles();
        return;
    }
    c.form->raise();
    c.form->activateWindow();
    if (c.table.BossHidden) {
        // The turn seconds are handed back through the input context before the boss flag is
        // cleared.
        EndBossTurnSeconds(c.input->context);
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
