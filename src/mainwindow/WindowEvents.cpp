/*
 * Reacts to the main window's state changes and closing. Form_Resize handles a minimise or
 * restore, and MainFormEvents, a filter on the window, passes each WindowStateChange to it and
 * each Close to Form_Unload.
 */
#include "mainwindow/WindowEvents.h"

#include <QEvent>

#include "mainwindow/Client.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/StartUp.h"
#include "net/LobbyLink.h"

namespace {

// Turn seconds set when the window comes back from the boss-key state.
constexpr int16_t kTurnSecondsAfterBossKey = 8;

} // namespace

void Form_Resize(Client& c)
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
    // If minimising the lobby window fails, the time-out count, prop pictures and bubbles are left
    // as they are.
    if (!MinimizeLobbyWindow(c.net))
        return;
    c.table.TimeoutCount = 0;
    if (c.linkSeams.prop->GameDllState() > 0)
        c.seams.prop->FixBuffPos();
    if (c.table.HandNo > 0)
        c.seams.dialogs->SettleSpeechBubbles();
}

MainFormEvents::MainFormEvents(Client& client, QObject* parent)
    : QObject(parent)
    , client_(client)
{
}

bool MainFormEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize(client_);
    else if (event->type() == QEvent::Close)
        Form_Unload(client_);
    // The base result does not consume the event, so the window still carries out its own state
    // change and close.
    return QObject::eventFilter(watched, event);
}
