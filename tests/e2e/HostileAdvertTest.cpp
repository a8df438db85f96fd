#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "HostileMarkup.h"
#include "support/LoopbackPages.h"
#include "tools/EventWait.h"

namespace {

QByteArray Repeated(const QByteArray& part, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// The game server names an advert page that a hostile web server serves. While the panel loads it
// the client answers each of the lobby's questions within a second and sends its keep-alives on
// time (the scenario checks them).
void ExpectTheTableAnsweringWhileTheAdvertLoads(const QByteArray& page)
{
    LoopbackPages web;
    web.Put("/advert", "text/html", page);

    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("hostile-advert"),
                                  {{QStringLiteral("ADVERT_PORT"), QString::number(web.Port())}}));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));
    ASSERT_TRUE(table.WaitForLobby(0x303)) << table.Report();

    LobbyQuestions questions;
    while (!table.WaitForScenario(250)) {
        if (!table.server().ClientConnected() || table.client().state() != QProcess::Running)
            break;
        ASSERT_TRUE(questions.Ask(table)) << table.Report();
    }
    EXPECT_TRUE(table.WaitForScenario()) << table.Report();
    EXPECT_GT(questions.answered, 20) << table.Report();
    EXPECT_LT(questions.slowest, 1000) << table.Report();
    EXPECT_EQ(web.asked.front(), "/advert") << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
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

} // namespace
