#pragma once

#include <QString>

struct NetContext;

// The system-message ticker: two one-line boxes, upper and lower, on the table window.

// Adds a line cut to its first 45 characters: it goes into the lower box and the lower box's
// line moves up; into an empty ticker it goes into the upper box.
void AddTickerLine(NetContext& net, const QString& text);

// Replaces both lines.
void SetTicker(NetContext& net, const QString& upper, const QString& lower);

// Adds a line as AddTickerLine does, but whole: a line wider than the boxes is not cut.
void AddWholeTickerLine(NetContext& net, const QString& line);

// Empties both boxes.
void ClearTicker(NetContext& net);

// Replaces the upper box's line by the text; the lower box keeps its line.
void ShowTickerUpper(NetContext& net, const QString& text);
