#include <QColor>
#include <QFile>
#include <QTextStream>
#include <QtGlobal>

#include <memory>

#include "mainwindow/ScriptedPropPlugin.h"

// The scripted plug-in as a loadable library, for the loader's tests and for the real program in
// end-to-end tests. In the program it takes its script from the file named by VELMO_PROP_SCRIPT
// and writes every call, one line each, to the file named by VELMO_PROP_CALLS. Script lines:
//
//     boxes               offer treasure boxes: five in a row over the table centre, a count-up
//                         of 4 steps of 50 ms
//     message TEXT        queue a system message
//     label TEXT          queue a label of 200 x 30 at (412, 250), centred red 12 point, for a minute
//     frame CODE TEXT     queue a frame for the server: the code in bytes 2-3, the text from byte 16
//     score COINS NAME    the hand's score information is ready: the local seat wins COINS prop
//                         coins under the name NAME (so the local player picks a box)

namespace {

constexpr int kFrameSize = 272;

PropBoxLayout RowOfBoxes()
{
    PropBoxLayout layout;
    for (int k = 0; k < 15; ++k)
        layout.BoxPos[static_cast<std::size_t>(k)] = {312 + 80 * (k % 5), 300 + 80 * (k / 5)};
    layout.BoxSize = {60, 60};
    layout.BoxCentre = {512, 384};
    layout.SeatPoint = {{{480, 600}, {100, 350}, {480, 100}, {900, 350}}};
    layout.PropLabelPos = {512, 200};
    layout.PropTimer = {50, 4};
    layout.BoxPicture = QPixmap(60, 60);
    layout.BoxPicture.fill(QColor(200, 140, 40));
    layout.PrizeSize = {40, 40};
    layout.PrizePicture = QPixmap(40, 40);
    layout.PrizePicture.fill(QColor(250, 220, 0));
    return layout;
}

void Follow(ScriptedPropPlugin& plugin, const QString& line)
{
    const QString word = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1);
    if (word == QLatin1String("boxes")) {
        plugin.boxes = RowOfBoxes();
    } else if (word == QLatin1String("message")) {
        plugin.items.push_back({kPropItemMessage, rest, {}, {}, {}});
    } else if (word == QLatin1String("label")) {
        plugin.items.push_back({kPropItemLabel, rest, {}, {200, 30, 412, 250}, {1000, 60, 12, 255, 2}});
    } else if (word == QLatin1String("frame")) {
        QByteArray frame(kFrameSize, '\0');
        const int code = rest.section(u' ', 0, 0).toInt();
        frame[2] = static_cast<char>(code >> 8);
        frame[3] = static_cast<char>(code & 0xFF);
        frame.replace(16, static_cast<int>(rest.section(u' ', 1).toLatin1().size()), rest.section(u' ', 1).toLatin1());
        plugin.items.push_back({kPropItemFrame, {}, frame.left(kFrameSize), {}, {}});
    } else if (word == QLatin1String("score")) {
        plugin.scoreAnswer = 1;
        plugin.gains[0] = rest.section(u' ', 0, 0).toDouble();
        plugin.types[0][0] = rest.section(u' ', 1);
    }
}

std::unique_ptr<ScriptedPropPlugin> PluginFromEnvironment()
{
    auto plugin = std::make_unique<ScriptedPropPlugin>();
    QFile script(qEnvironmentVariable("VELMO_PROP_SCRIPT"));
    if (script.open(QIODevice::ReadOnly)) {
        QTextStream in(&script);
        while (!in.atEnd())
            Follow(*plugin, in.readLine().trimmed());
    }
    const QString callsPath = qEnvironmentVariable("VELMO_PROP_CALLS");
    if (!callsPath.isEmpty()) {
        plugin->onCall = [callsPath](const QString& call) {
            QFile calls(callsPath);
            if (calls.open(QIODevice::WriteOnly | QIODevice::Append))
                calls.write((call + u'\n').toUtf8());
        };
    }
    return plugin;
}

} // namespace

extern "C" Q_DECL_EXPORT PropPlugin* CreatePropPlugin()
{
    return PluginFromEnvironment().release();
}
