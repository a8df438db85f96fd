#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <optional>

#include "EndToEnd.h"
#include "support/ProcessFigures.h"
#include "tools/EventWait.h"

namespace {

constexpr double kMostGrowthMiB = 200;

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// A named pipe that nobody writes to, so that opening it for reading never returns. Its folder is
// short, so that its picture fits a 32-byte nickname; both go with this.
class SilentPipe {
public:
    bool Make() { return folder_.isValid() && mkfifo(QFile::encodeName(path()).constData(), 0600) == 0; }
    QString path() const { return folder_.filePath(QStringLiteral("f")); }
    // The links that the 16-byte fields name, in the client's start directory: "z" to /dev/zero
    // and "f" to the pipe.
    bool LinkInto(const QString& startDirectory) const
    {
        return QFile::link(QStringLiteral("/dev/zero"), startDirectory + QStringLiteral("/z"))
               && QFile::link(path(), startDirectory + QStringLiteral("/f"));
    }

private:
    QTemporaryDir folder_{QStringLiteral("/tmp/mXXXXXX")};
};

// Plays the scenario through its hold steps: at each, in order, the lobby asks its question eight
// times, 250 ms apart, each answered within a second, and play goes on. The client's resident
// size is taken at the step "quiet" and again at the end.
struct Watch {
    void AtEachHold(EndToEndTable& table, const QStringList& holds)
    {
        for (const QString& hold : holds) {
            ASSERT_TRUE(table.WaitForSnapshot(hold, 60000)) << hold.toStdString() << table.Report();
            if (hold == QLatin1String("quiet"))
                quiet = ResidentMiB(table.client().processId());
            for (int i = 0; i < 8; ++i) {
                ASSERT_TRUE(questions.Ask(table)) << hold.toStdString() << table.Report();
                WaitFor([] { return false; }, 250);
            }
            ASSERT_TRUE(table.server().Release(hold)) << hold.toStdString() << table.Report();
        }
    }

    // Checks that the scenario passed with the client up, grown by less than 200 MB.
    void ExpectStillUp(EndToEndTable& table) const
    {
        ASSERT_TRUE(table.WaitForScenario()) << table.Report();
        ASSERT_EQ(table.client().state(), QProcess::Running) << table.Report();
        const std::optional<double> shown = ResidentMiB(table.client().processId());
        ASSERT_TRUE(quiet && shown) << table.Report();
        EXPECT_LT(*shown - *quiet, kMostGrowthMiB) << "quiet " << *quiet << " MiB, with the texts shown " << *shown << " MiB";
        EXPECT_LT(questions.slowest, 1000) << table.Report();
    }

    std::optional<double> quiet;
    LobbyQuestions questions;
};

} // namespace

// Every text that reaches the screen (the user-info frame's texts in the seat names and the
// result sheet, the level titles and the winner's note after a hand, chat and
// whispers, the ticker, a server notice, the names of players who left, the location field of the
// command line, the prop plug-in's message and label) carries markup naming /dev/zero and a named
// pipe that nobody writes to as pictures. The client reads neither: it stays up, grows by less
// than 200 MB over its quiet size after the log-in, and answers each of the lobby's questions
// within a second once each part has been shown (the notice after its pause of 2 seconds).
TEST(EndToEnd, MarkupInEveryShownTextReadsNoFile)
{
    SilentPipe pipe;
    ASSERT_TRUE(pipe.Make());
    const QString bothPictures = QStringLiteral("<img src=/dev/zero><img src=%1>").arg(pipe.path());

    EndToEndTable table;
    ASSERT_FALSE(table.UseProgramCopy().isEmpty());
    ASSERT_TRUE(pipe.LinkInto(table.StartDirectory()));
    const QString tools = table.StartDirectory() + QStringLiteral("/plugin/tools");
    ASSERT_TRUE(QDir().mkpath(tools));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SCRIPTED_PROP_PLUGIN_PATH), tools + QStringLiteral("/PropDll.dll")));
    const QString script = table.StartDirectory() + QStringLiteral("/prop-script");
    ASSERT_TRUE(WriteText(script, QStringLiteral("message %1\nlabel %1\n").arg(bothPictures)));
    table.SetClientEnvironment(QStringLiteral("VELMO_PROP_SCRIPT"), script);

    ASSERT_TRUE(table.StartServer(QStringLiteral("markup-texts"), {{QStringLiteral("FIFO_PATH"), pipe.path()}}));
    ASSERT_TRUE(table.OpenLobby());
    // The location (field 5) carries both pictures; field 14 switches the props on.
    const QString line =
        QStringLiteral("demo$secret$127.0.0.1$%1$%2$0$$0$$$0$$$1$0$").arg(table.ServerPort()).arg(bothPictures);
    ASSERT_TRUE(table.StartClient(line));
    ASSERT_TRUE(table.WaitForLobby(0x303, 1, 20000)) << table.Report();

    Watch watch;
    watch.AtEachHold(table, {QStringLiteral("quiet"), QStringLiteral("seated"), QStringLiteral("chatted"),
                             QStringLiteral("sheet"), QStringLiteral("shown")});
    watch.ExpectStillUp(table);
}

// A spectator's seats show the watched players' markup nicknames and read no file.
TEST(EndToEnd, MarkupInASpectatorsSeatsReadsNoFile)
{
    SilentPipe pipe;
    ASSERT_TRUE(pipe.Make());
    EndToEndTable table;
    ASSERT_TRUE(pipe.LinkInto(table.StartDirectory()));
    ASSERT_TRUE(table.StartServer(QStringLiteral("markup-spectator"), {{QStringLiteral("FIFO_PATH"), pipe.path()}}));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(QStringLiteral("kibitz$secret$127.0.0.1$%1$本地$20002").arg(table.ServerPort())));
    ASSERT_TRUE(table.WaitForLobby(0x303)) << table.Report();

    Watch watch;
    watch.AtEachHold(table, {QStringLiteral("quiet"), QStringLiteral("shown")});
    watch.ExpectStillUp(table);
}
