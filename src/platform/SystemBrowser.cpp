/*
 * Launches xdg-open detached, with the fully encoded address as its one argument.
 */
#include "platform/SystemBrowser.h"

#include <QProcess>

void XdgOpenBrowser::Open(const QUrl& address)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)});
}
