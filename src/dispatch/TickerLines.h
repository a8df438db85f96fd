#pragma once

#include <QString>

// The local time as hour:minute:second, each without a leading zero (hours 0-23).
QString ClockText();
