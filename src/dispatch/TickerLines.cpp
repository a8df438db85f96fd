#include "dispatch/TickerLines.h"

#include <QTime>

#include "dispatch/DispatchContext.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"

void SetTicker(DispatchContext& d, const QString& upper, const QString& lower)
{
    d.link.Sysmsg = {upper, lower};
    d.net.seams.window->ShowTicker(d.link.Sysmsg);
}

QString ClockText()
{
    const QTime now = QTime::currentTime();
    return QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
}
