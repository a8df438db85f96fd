#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "tools/EventWait.h"

// A line with a bad numeric field starts no connection and tells the lobby nothing: the client
// shows its message (which nobody closes here) instead. A client that ignored the bad field would
// connect directly to the server of fields 3 and 4.
TEST(EndToEnd, ABadCommandLineStartsNoConnection)
{
    const char* badTails[] = {
        "本地$x$",                 // proxy type not a number
        "本地$0$$port$",           // proxy port not a number
        "本地$0$$70000$",          // proxy port out of range
        "本地$0$$0$$$1$$$$1.5.2$", // props switch not a number
    };
    for (const char* tail : badTails) {
        EndToEndTable table;
        ASSERT_TRUE(table.StartServer(QStringLiteral("login")));
        ASSERT_TRUE(table.OpenLobby());
        const QString line = QStringLiteral("demo$secret$127.0.0.1$%1$").arg(table.ServerPort()) + QString::fromUtf8(tail);
        ASSERT_TRUE(table.StartClient(line));
        EXPECT_FALSE(WaitFor([&] { return table.server().ClientConnected(); }, 1500)) << tail << table.Report();
        EXPECT_TRUE(table.LobbyMessages().isEmpty()) << tail << table.Report();
        EXPECT_EQ(table.client().state(), QProcess::Running) << tail << table.Report();
    }
}
