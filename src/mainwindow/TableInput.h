#pragma once

#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/InputState.h"
#include "mainwindow/PropLinkState.h"
#include "mainwindow/TableInputEvents.h"
#include "mainwindow/WebPanels.h"

class QLabel;
class QWidget;
class SystemBrowser;
class WebTransfers;
struct NetContext;
struct TableContext;

// The local player's input on the table window with everything it keeps: its state, the prop
// plug-in, the web panels, the prop label, the seams into later subsystems and the routing of
// the window's mouse and keys. Built with the main window; it routes events once installed on
// the laid-out table.
class TableInput {
public:
    TableInput(NetContext& net, TableContext& table, SystemBrowser& browser, WebTransfers& transfers);
    TableInput(const TableInput&) = delete;
    TableInput& operator=(const TableInput&) = delete;

    InputState state;
    PropLinkState prop;
    InputSeams seams;
    WebPanels web;
    QLabel* LbProp; // the prop label, a child of the table area
    InputContext context;

    // Starts routing the mouse and keys of the laid-out table and of the main window.
    void Install(QWidget& mainWindow) { events_.Install(mainWindow); }

private:
    TableInputEvents events_;
};
