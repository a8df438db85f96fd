/*
 * Two end-to-end tests check that the client process exits normally when it cannot keep its server
 * link. In the first, the server drops the connection after the log-in and the lobby has already
 * been closed. In the second, no lobby was ever opened.
 */
#include <gtest/gtest.h>

#include "EndToEnd.h"

TEST(EndToEnd, EndsWhenTheLinkDropsAndTheLobbyIsGone)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("lobby-gone")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));
    // 0x16 comes just before the log-in frame, after which the server drops the connection.
    ASSERT_TRUE(table.WaitForLobby(0x16)) << table.Report();
    // The lobby is closed only after 0x16 has reached it, so the client had a lobby at start-up
    // and finds it gone when the link drops.
    table.CloseLobby();

    ASSERT_TRUE(table.WaitForScenario()) << table.Report();
    ASSERT_TRUE(table.WaitForClientEnd()) << table.Report();
    EXPECT_EQ(table.client().exitStatus(), QProcess::NormalExit) << table.Report();
}

TEST(EndToEnd, EndsWhenStartedWithoutALobby)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("login")));
    ASSERT_TRUE(table.StartClient(table.DirectLine()));
    ASSERT_TRUE(table.WaitForClientEnd()) << table.Report();
    EXPECT_EQ(table.client().exitStatus(), QProcess::NormalExit) << table.Report();
}
