#pragma once

#include <QPointer>

#include "dispatch/HandFlowState.h"
#include "net/frmOtherExit.h"

// What the dispatcher keeps between frames beside the table, link and main-window state.
struct DispatchState {
    HandFlowState hand; // the hand-flow handlers' counters of the table restore

    // The notice dialog while it is open (it deletes itself when a button closes it).
    QPointer<frmOtherExit> Notice;
};
