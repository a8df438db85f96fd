#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "EndToEnd.h"
#include "ScenarioParser.h"
#include "tools/EventWait.h"

using tableserver::Frame;
using tableserver::ScenarioPlayer;

namespace {

// The demo table's scenario, quickened: every turn clock runs 2 seconds (the client then passes
// and throws the last tile of its hand by itself) and the pauses are short. Just before the
// settlement the player is offered a pass, so that the hand ends while the player's own turn
// clock still runs; the scenario ends with the ready frame of the result sheet's start clock.
QString QuickenedDemo()
{
    QFile file(QStringLiteral(VELMO_SCENARIOS_DIR "/demo.scn"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("@100:u8=8"), QStringLiteral("@100:u8=2"));
    text.replace(QRegularExpression(QStringLiteral("(?m)^pause [0-9.]+$")), QStringLiteral("pause 0.3"));
    text.replace(QStringLiteral("# Settlement:"), QStringLiteral("send 6 seat=1 v0=1 @100:u8=2\n# Settlement:"));
    return text;
}

// A frame line of the server's log: its time in seconds, who sent it and its code.
struct LoggedFrame {
    double seconds = 0;
    bool fromClient = false;
    int code = 0;
    int v3 = 0;
};

std::vector<LoggedFrame> LoggedFrames(const QStringList& log)
{
    static const QRegularExpression line(
        QStringLiteral("^\\s*([0-9.]+) (client|server)> code (\\d+) .* v=-?\\d+,-?\\d+,-?\\d+,(-?\\d+)"));
    std::vector<LoggedFrame> frames;
    for (const QString& text : log) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            frames.push_back({m.captured(1).toDouble(), m.captured(2) == QStringLiteral("client"), m.captured(3).toInt(),
                              m.captured(4).toInt()});
    }
    return frames;
}

std::vector<Frame> FramesOf(const std::vector<Frame>& frames, int code)
{
    std::vector<Frame> found;
    for (const Frame& frame : frames) {
        if (frame[3] == code)
            found.push_back(frame);
    }
    return found;
}

int Word(const Frame& frame, int i) { return frame[8 + 2 * i] << 8 | frame[9 + 2 * i]; }

} // namespace

TEST(EndToEnd, PlaysAWholeHandAtTheDealersSeat)
{
    const tableserver::ParseResult parsed = tableserver::ParseScenario(QuickenedDemo());
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    QStringList serverLog;
    ScenarioPlayer server(parsed.scenario, [&](const QString& line) { serverLog << line; });
    QString error;
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0, error)) << error.toStdString();
    server.Start();

    EndToEndTable table;
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(QStringLiteral("demo$secret$127.0.0.1$%1$本地$").arg(server.Port())));
    WaitFor([&] { return server.outcome() != ScenarioPlayer::Outcome::Running; }, 90000);
    ASSERT_EQ(server.outcome(), ScenarioPlayer::Outcome::Passed) << serverLog.join('\n').toStdString();

    // Ready once, before the hand; each turn a pass, then the discard of the hand's last tile
    // (bit 14 set): after the sorted starting hand the white dragon, then the tile just drawn.
    const std::vector<Frame>& sent = server.received();
    const std::vector<Frame> ready = FramesOf(sent, 16);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(Word(ready[0], 3), 1);
    EXPECT_EQ(Word(ready[1], 3), 1);
    const std::vector<Frame> discards = FramesOf(sent, 2);
    ASSERT_EQ(discards.size(), 2u);
    EXPECT_EQ(Word(discards[0], 3), 0x4000 | 0x17);
    EXPECT_EQ(Word(discards[1], 3), 0x4000 | 0x44);
    for (const Frame& discard : discards)
        EXPECT_EQ(discard[6], 1);
    const std::vector<Frame> passes = FramesOf(sent, 7);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(Word(passes[0], 0), 1);

    // After the fourth settlement frame the player's clock is stopped: the client sends nothing
    // for the finished hand but the ready frame (and keep-alives), once the result sheet's start
    // clock has run out. That clock counts the client's own ticks, which a busy machine stretches
    // and never shortens: the ready frame comes no earlier than 15 seconds after the settlement.
    // That it comes by 16 of the client's seconds is shown on its own ticks (HandEndTest).
    const std::vector<LoggedFrame> logged = LoggedFrames(serverLog);
    auto settled = logged.end();
    for (auto it = logged.begin(); it != logged.end(); ++it) {
        if (!it->fromClient && it->code == 9)
            settled = it;
    }
    ASSERT_NE(settled, logged.end()) << serverLog.join('\n').toStdString();
    QStringList afterSettlement;
    double readySeconds = -1;
    for (auto it = settled; it != logged.end(); ++it) {
        if (!it->fromClient || it->code == 24)
            continue;
        afterSettlement << QStringLiteral("%1 v3=%2").arg(it->code).arg(it->v3);
        if (it->code == 16)
            readySeconds = it->seconds - settled->seconds;
    }
    EXPECT_EQ(afterSettlement, QStringList{QStringLiteral("16 v3=1")});
    EXPECT_GE(readySeconds, 15.0);

    // The lobby heard of the new wall, and the client is still at the table.
    EXPECT_TRUE(table.WaitForLobby(0x467)) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running);
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.MessageBoxes().join('\n').toStdString();
}
