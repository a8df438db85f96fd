#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "EndToEnd.h"
#include "tools/EventWait.h"

// A line with a bad field starts no connection: the client names the field in a message, restores
// the lobby and ends. A client that ignored the bad field would connect directly to the server of
// fields 3 and 4.
TEST(EndToEnd, ABadCommandLineNamesTheFieldRestoresTheLobbyAndEnds)
{
    struct Case {
        const char* tail;
        const char* field;
    };
    const Case cases[] = {
        {"本地$x$", "第6项"},                 // proxy type not a number
        {"本地$0$$port$", "第8项"},           // proxy port not a number
        {"本地$0$$70000$", "第8项"},          // proxy port out of range
        {"本地$0$$0$$$1$$$$1.5.2$", "第14项"}, // props switch not a number
    };
    for (const Case& c : cases) {
        EndToEndTable table;
        ASSERT_TRUE(table.StartServer(QStringLiteral("login")));
        ASSERT_TRUE(table.OpenLobby());
        const QString line =
            QStringLiteral("demo$secret$127.0.0.1$%1$").arg(table.ServerPort()) + QString::fromUtf8(c.tail);
        ASSERT_TRUE(table.StartClient(line));
        ASSERT_TRUE(table.WaitForClientEnd()) << c.tail << table.Report();
        EXPECT_FALSE(table.server().ClientConnected()) << c.tail << table.Report();
        EXPECT_EQ(table.LobbyMessages(), QStringList{QStringLiteral("restore")}) << c.tail << table.Report();
        ASSERT_EQ(table.MessageBoxes().size(), 1) << c.tail << table.Report();
        EXPECT_TRUE(table.MessageBoxes().front().contains(QString::fromUtf8(c.field)))
            << c.tail << table.MessageBoxes().front().toStdString();
    }
}

TEST(EndToEnd, AnEmptyCommandLineTellsToStartFromTheLobby)
{
    EndToEndTable table;
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(QStringLiteral("  ")));
    ASSERT_TRUE(table.WaitForClientEnd()) << table.Report();
    EXPECT_EQ(table.MessageBoxes(), QStringList{QStringLiteral("警告\t本游戏需从游戏大厅中启动！")});
    EXPECT_TRUE(table.LobbyMessages().isEmpty()) << table.Report();
}

// A caption (field 13) that the lobby's own title already holds would leave the table deaf to the
// lobby: the client says so, restores the lobby and ends.
TEST(EndToEnd, ACaptionEqualToTheLobbysTitleEndsTheStartUpWithAMessage)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("login")));
    ASSERT_TRUE(table.OpenLobby());
    const QString line =
        QStringLiteral("demo$secret$127.0.0.1$%1$本地$0$$0$$$1$Dovra山庄$Dovra山庄$").arg(table.ServerPort());
    ASSERT_TRUE(table.StartClient(line));
    ASSERT_TRUE(table.WaitForClientEnd()) << table.Report();
    ASSERT_EQ(table.MessageBoxes().size(), 1) << table.Report();
    EXPECT_TRUE(table.MessageBoxes().front().contains(QStringLiteral("“Dovra山庄”")))
        << table.MessageBoxes().front().toStdString();
    EXPECT_TRUE(table.LobbyMessages().contains(QStringLiteral("restore"))) << table.Report();
}

// The real program checks the bus folder of each source before it takes its lock: a link under
// the name it finds ends the start-up with a message naming the folder, and the lock file is not
// made through the link.
TEST(EndToEnd, ABusFolderThatIsALinkEndsTheStartUpWithAMessageNamingIt)
{
    struct Case {
        const char* source;
        const char* busVariable;     // "" leaves the choice to the runtime folder
        const char* runtimeVariable; // under the scratch folder
        const char* folder;          // the folder the client uses
    };
    const Case cases[] = {
        {"VELMO_WINDOWS_DIR", "bus", "run", "bus"},
        {"XDG_RUNTIME_DIR", "", "run", "run/velmo-windows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(QString::fromUtf8(c.folder));
        ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("run"))));
        ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("target"))));
        ASSERT_TRUE(QFile::link(scratch.filePath(QStringLiteral("target")), folder));
        EndToEndTable table;
        ASSERT_TRUE(table.OpenLobby());
        const QString bus = *c.busVariable ? scratch.filePath(QString::fromUtf8(c.busVariable)) : QString();
        table.SetClientEnvironment(QStringLiteral("VELMO_WINDOWS_DIR"), bus);
        table.SetClientEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), scratch.filePath(QString::fromUtf8(c.runtimeVariable)));
        ASSERT_TRUE(table.StartClient(QStringLiteral("demo$secret$127.0.0.1$1$")));
        ASSERT_TRUE(table.WaitForClientEnd()) << table.Report();
        ASSERT_EQ(table.MessageBoxes().size(), 1) << table.Report();
        EXPECT_TRUE(table.MessageBoxes().front().contains(QStringLiteral("“%1”").arg(folder)))
            << table.MessageBoxes().front().toStdString();
        EXPECT_TRUE(QDir(scratch.filePath(QStringLiteral("target"))).isEmpty()) << table.Report();
    }
}
