#pragma once

#include "platform/Clock.h"

class InputSeams;
class QLabel;
class QTimer;
struct InputState;
struct MainWindowState;
struct NetContext;
struct PropHostState;
struct PropLinkState;
struct TableControls;
struct TableState;

// What the prop plug-in host's routines work on, by reference: the plug-in and its link state,
// the host's own state, the table with its controls, the prop label and timer, the link (ticker,
// players, chat history), the main window's command-line values, the input's hover and key
// marks, the time service and the seams into the result windows.
struct PropContext {
    PropLinkState& prop;
    PropHostState& host;
    TableState& table;
    TableControls& controls;
    QLabel& LbProp;
    QTimer& TimerProp;
    NetContext& net;
    MainWindowState& main;
    InputState& input;
    InputSeams& seams;
    Clock& clock;
};
