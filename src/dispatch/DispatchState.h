#pragma once

#include "dispatch/HandFlowState.h"

// What the dispatcher keeps between frames beside the table, link and main-window state.
struct DispatchState {
    HandFlowState hand; // the hand-flow handlers' counters of the table restore
};
