#pragma once

#include "platform/PlatformServices.h"

class SocketControl;
class WindowBus;
class LinkSeams;
struct LinkState;
struct SchedulerJobs;
struct TableState;

// What the link's operations work on, handed to them by reference: the link's own state, the
// table state, the scheduler's jobs, the socket, the window-message bus, the platform services
// and the seams into the other subsystems.
struct NetContext {
    LinkState& link;
    TableState& table;
    SchedulerJobs& jobs;
    SocketControl& socket;
    const WindowBus& bus;
    PlatformServices platform;
    LinkSeams& seams;
};
