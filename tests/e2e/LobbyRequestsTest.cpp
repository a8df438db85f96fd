#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "LobbyMessages.h"
#include "tools/EventWait.h"

using namespace lobby;

// The lobby's four requests while the client's log-in is under way.
TEST(EndToEnd, AnswersTheLobbysRequests)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("lobby-requests")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));
    ASSERT_TRUE(WaitFor([&] { return table.server().received().size() == 1; }, 10000)) << table.Report();

    // "Leave unless busy" during a log-in: 0x466, and nothing is left.
    ASSERT_TRUE(table.lobby().Request(kAskLeave)) << table.Report();
    ASSERT_TRUE(table.WaitForLobby(0x466)) << table.Report();
    // "Is a hand in progress?" without a hand: 0x400.
    ASSERT_TRUE(table.lobby().Request(kAskHandInProgress));
    ASSERT_TRUE(table.WaitForLobby(0x400)) << table.Report();
    EXPECT_EQ(table.server().received().size(), 1u) << table.Report();
    EXPECT_TRUE(table.server().ClientConnected()) << table.Report();

    // "Leave now": the leave frame and the end of the connection (the scenario checks both).
    ASSERT_TRUE(table.lobby().Request(kLeaveNow));
    ASSERT_TRUE(WaitFor([&] { return table.server().received().size() == 2; }, 10000)) << table.Report();
    ASSERT_TRUE(WaitFor([&] { return !table.server().ClientConnected(); }, 10000)) << table.Report();

    // "Connect again": the lobby hears of the new session and the server gets a new log-in frame.
    ASSERT_TRUE(table.lobby().Request(kConnectAgain));
    ASSERT_TRUE(table.WaitForScenario()) << table.Report();
    EXPECT_EQ(table.LobbyCount(0x16), 2) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
}
