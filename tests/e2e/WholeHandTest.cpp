#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "EndToEnd.h"
#include "ScenarioParser.h"
#include "tools/EventWait.h"

using tableserver::Frame;
using tableserver::ScenarioPlayer;

namespace {

// The demo table's scenario, quickened: every turn clock of the player's prompts runs 2 seconds
// (the client then passes and throws the last tile of its hand by itself), the pauses are short,
// and the scenario ends once the result sheet is up.
QString QuickenedDemo()
{
    QFile file(QStringLiteral(VELMO_SCENARIOS_DIR "/demo.scn"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("@100:u8=8"), QStringLiteral("@100:u8=2"));
    text.replace(QRegularExpression(QStringLiteral("(?m)^pause [0-9.]+$")), QStringLiteral("pause 0.3"));
    return text.left(text.indexOf(QStringLiteral("# The result sheet counts down")));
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
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(Word(ready[0], 3), 1);
    const std::vector<Frame> discards = FramesOf(sent, 2);
    ASSERT_EQ(discards.size(), 2u);
    EXPECT_EQ(Word(discards[0], 3), 0x4000 | 0x17);
    EXPECT_EQ(Word(discards[1], 3), 0x4000 | 0x44);
    for (const Frame& discard : discards)
        EXPECT_EQ(discard[6], 1);
    const std::vector<Frame> passes = FramesOf(sent, 7);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(Word(passes[0], 0), 1);

    // The lobby heard of the new wall, and the client is still at the table.
    EXPECT_TRUE(table.WaitForLobby(0x467)) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running);
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.MessageBoxes().join('\n').toStdString();
}
