/*
 * Formats the current local time as an hour:minute:second string without padding.
 */
#include "dispatch/TickerLines.h"

#include <QTime>

QString ClockText()
{
    const QTime now = QTime::currentTime();
    return QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
}
