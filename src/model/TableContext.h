#pragma once

#include "platform/PlatformServices.h"

struct ResourceIdTables;
struct TableControls;
struct TableState;
class TableHooks;

// What the per-hand setup works on, by reference: the table state, the table's controls, the
// picture ids, the platform services (time, program end) and the hooks into other subsystems.
struct TableContext {
    TableState& state;
    TableControls& controls;
    const ResourceIdTables& ids;
    PlatformServices platform;
    TableHooks& hooks;
};

// The game-flow failure path of the table setup: restore the lobby window and end the program.
void FailGameFlow(TableContext& table);
