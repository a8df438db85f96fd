/*
 * Two end-to-end tests check the client's log-in, once made directly and once through a local
 * SOCKS5 proxy. The proxy test runs twice: with empty credentials, and with a user name and
 * password. Both tests expect the server's first received frame to equal DirectLogInFrame(), so
 * the tunnel must carry the same bytes as a direct connection. The tests differ in which lobby
 * messages they wait for.
 */
#include <gtest/gtest.h>

#include "EndToEnd.h"

TEST(EndToEnd, LogsInDirectly)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("login")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));

    ASSERT_TRUE(table.WaitForScenario()) << table.Report();
    EXPECT_EQ(table.server().received().front(), DirectLogInFrame()) << table.Report();
    // The lobby is restored at start-up and told of the session before the log-in frame.
    ASSERT_TRUE(table.WaitForLobby(0x16)) << table.Report();
    const QStringList messages = table.LobbyMessages();
    // indexOf gives -1 if "restore" never came, which the next check catches. For example,
    // "restore" at 0 and "0x16" at 1 passes.
    const qsizetype restore = messages.indexOf(QStringLiteral("restore"));
    EXPECT_GE(restore, 0) << table.Report();
    EXPECT_GT(messages.indexOf(QStringLiteral("0x16")), restore) << table.Report();
    EXPECT_EQ(table.LobbyCount(0x16), 1) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
}

TEST(EndToEnd, LogsInThroughTheSocksProxy)
{
    struct Case {
        const char* user;
        const char* password;
    };
    const Case cases[] = {{"", ""}, {"player", "pa55"}};
    // Each case builds its own proxy and table inside the loop, so the two runs share neither
    // objects nor ports.
    for (const Case& c : cases) {
        Socks5Proxy proxy;
        ASSERT_TRUE(proxy.Start(QString::fromUtf8(c.user), QString::fromUtf8(c.password)));
        EndToEndTable table;
        ASSERT_TRUE(table.StartServer(QStringLiteral("proxy-login")));
        ASSERT_TRUE(table.OpenLobby());
        ASSERT_TRUE(table.StartClient(
            table.ProxyLine(proxy.port(), QString::fromUtf8(c.user), QString::fromUtf8(c.password))));

        ASSERT_TRUE(table.WaitForScenario()) << c.user << table.Report();
        EXPECT_EQ(table.server().received().front(), DirectLogInFrame()) << table.Report();
        // The proxy road tells the lobby of the log-in once the tunnel stands, and posts no 0x16.
        ASSERT_TRUE(table.WaitForLobby(0x303)) << c.user << table.Report();
        EXPECT_EQ(table.LobbyCount(0x16), 0) << table.Report();
    }
}
