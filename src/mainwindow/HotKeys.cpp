/*
 * Handles the table window's keys for its three key handlers. F1 is the boss key: the window form
 * hides a few dialogs and minimises; the full form also parks the turn seconds in
 * TurnSecondsBeforeBoss, where -1 means nothing is parked. F1 to F6 can go to the prop plug-in
 * first, and the plug-in may rewrite the code the handler then tests. Alt and C are latched in
 * AltCKeys until both are down, and any other key clears them.
 */
#include "mainwindow/HotKeys.h"

#include <QWidget>

#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/InputState.h"
#include "mainwindow/PopupWindows.h"
#include "mainwindow/PropLinkState.h"
#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LobbyLink.h"
#include "net/frmExit.h"

namespace {

constexpr int16_t kBankStateEsc = 2;

// Key codes 112 to 117.
bool IsPluginKey(int16_t keyCode) { return keyCode >= kKeyF1 && keyCode <= kKeyF6; }

void TellPluginKey(InputContext& input, int16_t& keyCode)
{
    if (input.prop.Usable() && IsPluginKey(keyCode))
        input.prop.PropDll->SetKeyDown(keyCode);
}

void MinimiseTableAndLobby(InputContext& input)
{
    input.net.seams.window->MinimizeMainWindow();
    MinimizeLobbyWindow(input.net);
}

// The boss key of the chat box and the table area. The turn seconds are put aside while the
// table is hidden, for the restore to give back.
void FullBossKey(InputContext& input, bool tellPlugin)
{
    TableState& table = input.table();
    table.BossHidden = true;
    HideWindow(input.seams.results->Information());
    HideWindow(input.seams.chat->Talk());
    HideWindow(input.seams.settings->VosSet());
    HideWindow(input.input.ExitDialog);
    HideWindow(input.seams.results->Hero());
    HideWindow(input.seams.results->Score());
    // Only the first boss key parks the seconds; with 15 seconds, a second F1 finds 15 parked and
    // does not overwrite it with the 0 set below.
    if (input.input.TurnSecondsBeforeBoss < 0)
        input.input.TurnSecondsBeforeBoss = table.TurnSeconds;
    table.TurnSeconds = 0;
    if (tellPlugin && input.prop.Usable()) {
        // The plug-in is handed a local copy of F1, so whatever it does to the code does not reach
        // the caller.
        int16_t key = kKeyF1;
        input.prop.PropDll->SetKeyDown(key);
    }
    MinimiseTableAndLobby(input);
}

void ResetAltC(InputState& state) { state.AltCKeys = {0, 0}; }

} // namespace

void Form_KeyDown(InputContext& input, int16_t& keyCode)
{
    // F1 always goes to the plug-in; F2 to F6 go only while the chat box lacks focus. The test
    // below sees any code the plug-in changed.
    if (keyCode == kKeyF1 || !input.input.ChatFocused)
        TellPluginKey(input, keyCode);
    if (keyCode != kKeyF1)
        return;
    input.table().BossHidden = true;
    // The window form unloads the player card and does not park the turn seconds.
    input.seams.results->UnloadInformation();
    HideWindow(input.seams.chat->Talk());
    HideWindow(input.seams.chat->huifu());
    MinimiseTableAndLobby(input);
}

void Chat_KeyDown(InputContext& input, int16_t& keyCode)
{
    TellPluginKey(input, keyCode);
    if (keyCode == kKeyF1)
        FullBossKey(input, false);
}

void Pic1_KeyDown(InputContext& input, int16_t keyCode)
{
    InputState& state = input.input;
    switch (keyCode) {
    case kKeyF1:
        FullBossKey(input, true);
        ResetAltC(state);
        return;
    case kKeyEsc:
        if (input.prop.Usable())
            input.prop.PropDll->setbankstate(kBankStateEsc);
        ToggleExitDialog(input, true);
        return;
    case kKeyAlt:
        // Alt and C latch separately and in either order; Esc and F1 return before the check
        // below, and any other key clears both latches.
        state.AltCKeys[0] = 1;
        break;
    case kKeyC:
        state.AltCKeys[1] = 1;
        break;
    default:
        ResetAltC(state);
        return;
    }
    if (state.AltCKeys[0] == 1 && state.AltCKeys[1] == 1) {
        ResetAltC(state);
        ShowChatHistory(input);
    }
}

void EndBossTurnSeconds(InputContext& input)
{
    InputState& state = input.input;
    // With nothing parked, the current turn seconds stay.
    if (state.TurnSecondsBeforeBoss < 0)
        return;
    input.table().TurnSeconds = state.TurnSecondsBeforeBoss;
    state.TurnSecondsBeforeBoss = -1;
}

void SetTurnSeconds(InputContext& input, int16_t seconds)
{
    input.table().TurnSeconds = seconds;
    // A value parked by the boss key is replaced, so the restore gives back this newest value.
    if (input.input.TurnSecondsBeforeBoss >= 0)
        input.input.TurnSecondsBeforeBoss = seconds;
}
