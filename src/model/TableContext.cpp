/*
 * Restores the lobby through the hooks, then ends the program with code 0.
 */
#include "model/TableContext.h"

#include "model/TableHooks.h"
#include "platform/ProgramEnd.h"

void FailGameFlow(TableContext& table)
{
    table.hooks.RestoreLobbyWindow();
    table.platform.programEnd.End(0);
}
