/*
 * Ends the process without exit handlers, after flushing every C output stream.
 */
#include "platform/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

void ProcessEnd::End(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
