#include <gtest/gtest.h>

#include <algorithm>

#include "EndToEnd.h"
#include "tools/EventWait.h"

// An accepted log-in: the lobby hears of it only after the answer, and the keep-alive frame goes
// out every 5 seconds from then on (the scenario checks the frames and their spacing bound).
TEST(EndToEnd, AcceptedLogInTellsTheLobbyAndKeepsTheLinkAlive)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("login-keepalive")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));
    ASSERT_TRUE(WaitFor([&] { return table.server().received().size() == 1; }, 10000)) << table.Report();
    EXPECT_EQ(table.LobbyCount(0x303), 0) << table.Report();

    ASSERT_TRUE(table.WaitForLobby(0x303)) << table.Report();
    ASSERT_TRUE(table.WaitForScenario()) << table.Report();
    const QStringList messages = table.LobbyMessages();
    EXPECT_GT(messages.indexOf(QStringLiteral("0x303")), messages.indexOf(QStringLiteral("0x16"))) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
}

// A refused log-in: the lobby is told (a second 0x16 after the one before the log-in frame) and
// restored, and the program ends.
TEST(EndToEnd, RefusedLogInTellsTheLobbyAndEnds)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("login-refused")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));

    ASSERT_TRUE(table.WaitForClientEnd()) << table.Report();
    EXPECT_EQ(table.client().exitStatus(), QProcess::NormalExit) << table.Report();
    EXPECT_TRUE(table.WaitForScenario()) << table.Report();
    EXPECT_EQ(table.LobbyCount(0x16), 2) << table.Report();
    EXPECT_EQ(table.LobbyCount(0x303), 0) << table.Report();
    const QStringList messages = table.LobbyMessages();
    EXPECT_EQ(messages.mid(messages.size() - 2), QStringList({"0x16", "restore"})) << table.Report();
}

// The server goes away after an accepted log-in: the reconnect dialog's tries reach a server
// again with the reconnect frame, and an accepted reconnect keeps the client at the table.
TEST(EndToEnd, ReconnectsAfterTheServerGoesAway)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("reconnect")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));

    ASSERT_TRUE(table.WaitForScenario(30000)) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.Report();
}

// The start clock runs out while the link is down: the ready frame it queues waits through the
// reconnect tries and reaches the server once, after the accepted reconnect (the scenario checks
// that the reconnect frame comes first on each new connection, and nothing before the answer).
TEST(EndToEnd, ReadyQueuedWhileTheLinkIsDownFollowsTheAcceptedReconnect)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("reconnect-queued-ready")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));

    ASSERT_TRUE(table.WaitForScenario(40000)) << table.Report();
    const std::vector<tableserver::Frame>& sent = table.server().received();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const tableserver::Frame& frame) { return frame[3] == 16; }), 1)
        << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.Report();
}
