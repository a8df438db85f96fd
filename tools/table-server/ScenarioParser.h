#pragma once

#include <QString>

#include "Scenario.h"

namespace tableserver {

struct ParseResult {
    Scenario scenario;
    QString error; // "line N: ..." or the file error; empty when the scenario is usable
    bool ok() const { return error.isEmpty(); }
};

// Reads a scenario text (the format is described in README.md beside this file). Every number,
// offset and capture reference is checked here, so that playing a parsed scenario cannot fail on
// the scenario itself.
ParseResult ParseScenario(const QString& text);

// The same for a UTF-8 file.
ParseResult LoadScenario(const QString& path);

} // namespace tableserver
