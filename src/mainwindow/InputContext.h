#pragma once

#include "model/TableContext.h"
#include "net/NetContext.h"

class InputSeams;
class QLabel;
class SystemBrowser;
class WebPanels;
struct InputState;
struct LinkState;
struct PropLinkState;
struct ResourceIdTables;
struct SchedulerJobs;
struct TableControls;
struct TableState;

// What the handlers of the local player's input work on, by reference: the link (frames, rings,
// players, the lobby window, the table window), the table with its controls and pictures, the
// input's own state, the prop plug-in, the web panels, the prop label, the system browser and
// the seams into the subsystems built later.
struct InputContext {
    NetContext& net;
    TableContext& tableContext;
    InputState& input;
    PropLinkState& prop;
    WebPanels& web;
    QLabel& LbProp;
    SystemBrowser& browser;
    InputSeams& seams;

    TableState& table() const { return net.table; }
    TableControls& controls() const { return tableContext.controls; }
    const ResourceIdTables& ids() const { return tableContext.ids; }
    LinkState& link() const { return net.link; }
    SchedulerJobs& jobs() const { return net.jobs; }
};

// Mouse buttons as the handlers receive them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;
