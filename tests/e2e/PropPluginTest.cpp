#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QRegularExpression>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "tools/EventWait.h"

namespace {

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The plug-in's calls without its per-tick polling.
QStringList Calls(const QStringList& lines)
{
    QStringList calls;
    for (const QString& line : lines) {
        if (line != QLatin1String("CheckSendBuff") && line != QLatin1String("GetScoreInfo"))
            calls << line;
    }
    return calls;
}

// Pixels of a strong red, the colour of the plug-in's label text, in a design rectangle.
int RedPixels(const TableWindowDriver& window, const QRect& design)
{
    const QImage screen = window.Screenshot();
    const QPoint from = window.ScreenPoint(design.left(), design.top());
    const QPoint to = window.ScreenPoint(design.right(), design.bottom());
    int red = 0;
    for (int y = from.y(); y <= to.y(); ++y) {
        for (int x = from.x(); x <= to.x(); ++x) {
            const QColor colour = screen.pixelColor(x, y);
            red += colour.red() > 200 && colour.green() < 80 && colour.blue() < 80 ? 1 : 0;
        }
    }
    return red;
}

} // namespace

// The scripted plug-in, laid into ./plugin/tools/ of the client's start directory, is started at
// the player's own record, shows its label, sends a frame through the client, and runs a
// treasure-box round after a won hand; the result follows once and is recorded once.
TEST(EndToEnd, RunsThePropPlugInAndATreasureBoxRound)
{
    EndToEndTable table;
    const QString programFolder = table.UseProgramCopy();
    ASSERT_FALSE(programFolder.isEmpty());
    const QString tools = table.StartDirectory() + QStringLiteral("/plugin/tools");
    ASSERT_TRUE(QDir().mkpath(tools));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SCRIPTED_PROP_PLUGIN_PATH), tools + QStringLiteral("/PropDll.dll")));
    const QString script = table.StartDirectory() + QStringLiteral("/prop-script");
    const QString callLog = table.StartDirectory() + QStringLiteral("/prop-calls");
    ASSERT_TRUE(WriteText(script, QStringLiteral("boxes\nmessage 道具系统已启动\nlabel 欢迎使用道具\nframe 44 hello\nscore 120 演示\n")));
    table.SetClientEnvironment(QStringLiteral("VELMO_PROP_SCRIPT"), script);
    table.SetClientEnvironment(QStringLiteral("VELMO_PROP_CALLS"), callLog);

    ASSERT_TRUE(table.StartServer(QStringLiteral("prop-plugin")));
    ASSERT_TRUE(table.OpenLobby());
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());
    // Field 14 switches the props on.
    ASSERT_TRUE(table.StartClient(table.DirectLine() + QStringLiteral("0$$0$$$0$$$1$0$"), display.name()));
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << table.Report();

    // The plug-in's label: red text in the place it asked for.
    const QRect label(412, 250, 200, 30);
    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("props-started"))) << table.Report();
    EXPECT_GT(RedPixels(window, label), 20) << table.Report();
    ASSERT_TRUE(table.WaitForScenario(60000)) << table.Report() << ReadLines(callLog).join(u'\n').toStdString();

    const QStringList calls = Calls(ReadLines(callLog));
    // The start at the player's own record, then its three queued items fetched.
    EXPECT_EQ(calls.mid(0, 7).join(u',').toStdString(),
              "Initdll,GetBaoInfo,SetUserinfo 0,rec_state 2 1 0,GetSendBuff,GetSendBuff,GetSendBuff")
        << calls.join(u'\n').toStdString();
    EXPECT_EQ(calls.count(QStringLiteral("ShowGif 1 1")), 1) << calls.join(u'\n').toStdString();
    EXPECT_EQ(calls.count(QStringLiteral("ShowGif 1 0")), 1) << calls.join(u'\n').toStdString();
    EXPECT_EQ(calls.count(QStringLiteral("InitShowNext 0")), 1) << calls.join(u'\n').toStdString();

    // The hand is recorded once, in the round-record file beside the program.
    const QStringList record = ReadLines(programFolder + QStringLiteral("/info.dv"));
    EXPECT_EQ(record.filter(QRegularExpression(QStringLiteral("^\\[juNum:"))).size(), 1) << record.join(u'\n').toStdString();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
}
