#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <optional>

#include "EndToEnd.h"
#include "HostileMarkup.h"
#include "support/HostileAnswers.h"
#include "support/HostileWebServer.h"
#include "support/LoopbackPages.h"
#include "support/ProcessFigures.h"
#include "tools/EventWait.h"

namespace {

QByteArray Repeated(const QByteArray& part, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// Starts the client at a table whose game server names the advert page /advert of a web server
// on loopback at the port, and waits until it has logged in.
void LogInWithAdvertAt(EndToEndTable& table, quint16 port)
{
    ASSERT_TRUE(table.StartServer(QStringLiteral("hostile-advert"),
                                  {{QStringLiteral("ADVERT_PORT"), QString::number(port)}}));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));
    ASSERT_TRUE(table.WaitForLobby(0x303)) << table.Report();
}

// Asks the lobby's question again and again until the scenario ends: the client has answered each
// within a second, sent its keep-alives on time (the scenario checks them) and is still up.
void ExpectTheTableAnsweringToTheEnd(EndToEndTable& table, LobbyQuestions& questions)
{
    while (!table.WaitForScenario(250)) {
        if (!table.server().ClientConnected() || table.client().state() != QProcess::Running)
            break;
        ASSERT_TRUE(questions.Ask(table)) << table.Report();
    }
    EXPECT_TRUE(table.WaitForScenario()) << table.Report();
    EXPECT_LT(questions.slowest, 1000) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
}

// The game server names an advert page that a hostile web server serves. While the panel loads it
// the client answers each of the lobby's questions within a second and sends its keep-alives on
// time.
void ExpectTheTableAnsweringWhileTheAdvertLoads(const QByteArray& page)
{
    LoopbackPages web;
    web.Put("/advert", "text/html", page);
    EndToEndTable table;
    ASSERT_NO_FATAL_FAILURE(LogInWithAdvertAt(table, web.Port()));
    LobbyQuestions questions;
    ExpectTheTableAnsweringToTheEnd(table, questions);
    EXPECT_GT(questions.answered, 20) << table.Report();
    EXPECT_EQ(web.asked.front(), "/advert") << table.Report();
}

// Tables that a lenient reader nests 40 deep, cells spanning a million columns and rows, generated
// hostile markup.
TEST(EndToEnd, AHostileAdvertPageKeepsTheTableAnswering)
{
    HostileMarkup markup(28);
    QByteArray page = Repeated("< table>< tr>< td>", 40) +
                      Repeated("<table><tr><td colspan=1000000 rowspan=1000000>s</td></tr></table>", 100);
    for (int i = 0; i < 20; ++i)
        page += markup.NextPage();
    ExpectTheTableAnsweringWhileTheAdvertLoads(page);
}

// A letter of every writing system in each of 64 font sizes.
TEST(EndToEnd, AnAdvertPageOfManyFontsOverManyWritingSystemsKeepsTheTableAnswering)
{
    const QByteArray letters = HostileMarkup::Letters().join(QString()).toUtf8();
    QByteArray page;
    for (int px = 8; px < 72; ++px)
        page += "<p style=\"font-size:" + QByteArray::number(px) + "px\">" + letters + "</p>";
    ExpectTheTableAnsweringWhileTheAdvertLoads(page);
}

// The advert's web server answers so that its transfer never ends by itself (HostileAnswers). The
// client gives the transfer up on what it has read of the header or framing: the server sees the
// connection closed, the client's memory stays within 20 MB of its size once logged in, and its
// processor is idle after; throughout, it answers each of the lobby's questions within a second and
// sends its keep-alives on time.
class HostileAdvertServer : public ::testing::TestWithParam<HostileAnswer> {};

TEST_P(HostileAdvertServer, TheAdvertsTransferIsGivenUpAndCostsTheClientNothingAfter)
{
    constexpr double kMostGrowthMiB = 20;
    constexpr double kIdleProcessorSeconds = 0.3; // over 3 seconds: a tenth of a core
    HostileWebServer web;
    const QByteArray endless = GetParam().serve(web, "/advert");
    EndToEndTable table;
    ASSERT_NO_FATAL_FAILURE(LogInWithAdvertAt(table, web.Port()));
    const qint64 pid = table.client().processId();
    const std::optional<double> quiet = ResidentMiB(pid);
    ASSERT_TRUE(quiet);

    // Past the time limit of 30 seconds, had the bytes not ended it first.
    LobbyQuestions questions;
    QElapsedTimer waited;
    waited.start();
    while (!(web.Asked(endless) == 1 && web.Open(endless) == 0) && waited.elapsed() < 40000)
        ASSERT_TRUE(questions.Ask(table)) << table.Report();
    ASSERT_EQ(web.Open(endless), 0) << "still open after " << waited.elapsed() << " ms" << table.Report();

    const std::optional<double> before = CpuSeconds(pid);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 3000) {
        ASSERT_TRUE(questions.Ask(table)) << table.Report();
        WaitFor([] { return false; }, 250);
    }
    const std::optional<double> after = CpuSeconds(pid);
    const std::optional<double> grown = ResidentMiB(pid);
    ASSERT_TRUE(before && after && grown);
    EXPECT_LT(*after - *before, kIdleProcessorSeconds) << table.Report();
    EXPECT_LT(*grown - *quiet, kMostGrowthMiB) << "quiet " << *quiet << " MiB, after " << *grown << " MiB";

    ExpectTheTableAnsweringToTheEnd(table, questions);
    EXPECT_LT(web.Sent(endless), 16 * 1024 * 1024) << table.Report();
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, HostileAdvertServer, ::testing::ValuesIn(HostileAnswers()),
                         [](const ::testing::TestParamInfo<HostileAnswer>& info) { return info.param.name; });

} // namespace
