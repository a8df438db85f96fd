/*
 * Keeps the ticker's two lines in the link state's Sysmsg pair, and every function here repaints
 * the window's ticker from that pair after changing it, so the window shows what Sysmsg holds.
 */
#include "net/SystemTicker.h"

#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"

namespace {

constexpr int kTickerWidth = 45;

void Show(NetContext& net) { net.seams.window->ShowTicker(net.link.Sysmsg); }

} // namespace

void AddTickerLine(NetContext& net, const QString& text) { AddWholeTickerLine(net, text.left(kTickerWidth)); }

void AddWholeTickerLine(NetContext& net, const QString& line)
{
    auto& lines = net.link.Sysmsg;
    // A full ticker scrolls. With lines A and B, adding C gives B and C. With A and an empty lower
    // line, adding C gives A and C.
    if (!lines[1].isEmpty()) {
        lines[0] = lines[1];
        lines[1] = line;
    } else if (!lines[0].isEmpty()) {
        lines[1] = line;
    } else {
        lines[0] = line;
    }
    Show(net);
}

void SetTicker(NetContext& net, const QString& upper, const QString& lower)
{
    net.link.Sysmsg = {upper, lower};
    Show(net);
}

void ClearTicker(NetContext& net)
{
    net.link.Sysmsg = {};
    Show(net);
}

void ShowTickerUpper(NetContext& net, const QString& text)
{
    net.link.Sysmsg[0] = text;
    Show(net);
}
