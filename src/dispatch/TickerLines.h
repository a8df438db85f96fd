#pragma once

#include <QString>

struct DispatchContext;

// The system-message ticker as the handlers fill it: each line holds one message.

// Replaces both lines.
void SetTicker(DispatchContext& d, const QString& upper, const QString& lower);

// The local time as hour:minute:second, each without a leading zero (hours 0-23).
QString ClockText();
