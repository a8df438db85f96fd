#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "LobbyMessages.h"
#include "LobbyScript.h"
#include "LobbyStandIn.h"
#include "support/BusFolderStates.h"
#include "tools/EventWait.h"

using namespace lobby;

namespace {

// A send (mode 1) from the client's side without blocking this thread, which also runs the
// lobby's listener: the answer arrives through the event loop.
std::optional<qint32> SendWithoutBlocking(const QString& directory, const QString& title, quint32 message,
                                          qint32 wParam)
{
    // The socket is on the stack, so it closes when the function returns, whatever the outcome.
    QLocalSocket socket;
    socket.connectToServer(WindowSocketPath(directory, title));
    // With no listener under that title the connect times out after 2 s and the caller gets no
    // value.
    if (!socket.waitForConnected(2000))
        return std::nullopt;
    // The 16-byte record is four little-endian 32-bit words: the message, the mode (1, a send),
    // wParam, and a last word left at 0.
    char record[16];
    qToLittleEndian<quint32>(message, record);
    qToLittleEndian<quint32>(1, record + 4);
    qToLittleEndian<qint32>(wParam, record + 8);
    qToLittleEndian<qint32>(0, record + 12);
    socket.write(record, sizeof record);
    socket.flush();
    // The reply can arrive in pieces, so each pass of the wait appends whatever has come. The
    // first 4 bytes are a little-endian answer; if fewer arrive within WaitFor's default 5 s, the
    // caller gets no value.
    QByteArray answer;
    WaitFor([&] {
        answer += socket.readAll();
        return answer.size() >= 4;
    });
    if (answer.size() < 4)
        return std::nullopt;
    return qFromLittleEndian<qint32>(answer.constData());
}

// Member order matters: the directory must exist before the lobby reads its path, and the log
// before the lobby's callback appends to it. Destruction runs the other way, so the lobby goes
// first.
struct Bus {
    QTemporaryDir directory;
    QStringList log;
    LobbyStandIn lobby{directory.path(), QStringLiteral("Dovra山庄"), QStringLiteral("Velmo麻将"), nullptr,
                       [this](const QString& line) { log << line; }};
};

} // namespace

TEST(LobbyMessages, NamesRequestsAndTitles)
{
    // Requests parse from hex with "0x" or from decimal (771 is 0x303). A code outside the request
    // set, or a word, gives no value.
    EXPECT_EQ(ParseRequest(QStringLiteral("0x465")), kAskHandInProgress);
    EXPECT_EQ(ParseRequest(QStringLiteral("771")), kAskLeave);
    EXPECT_EQ(ParseRequest(QStringLiteral("0x400")), kLeaveNow);
    EXPECT_EQ(ParseRequest(QStringLiteral("0x16")), kConnectAgain);
    EXPECT_EQ(ParseRequest(QStringLiteral("0x467")), std::nullopt);
    EXPECT_EQ(ParseRequest(QStringLiteral("leave")), std::nullopt);

    // The description of 0x112 depends on wParam, so one message names two different actions.
    EXPECT_EQ(DescribeClientMessage(0x303, 0), QStringLiteral("0x303 logged in"));
    EXPECT_EQ(DescribeClientMessage(0x112, 0xF120), QStringLiteral("0x112 restore"));
    EXPECT_EQ(DescribeClientMessage(0x112, 0xF020), QStringLiteral("0x112 minimise"));
    EXPECT_EQ(DescribeRequest(0x400), QStringLiteral("0x400 leave now"));

    struct Case {
        const char* line;
        const char* title;
        const char* caption;
    };
    // Each line is split on '$'. When the eleventh field is 1 and the next two are non-empty, they
    // become the lobby title and the client caption. A 0 there, empty fields or a short line give
    // the defaults. The last case shows that a field counts only when a '$' closes it: the
    // unclosed "Table 3" leaves the default caption.
    const Case cases[] = {
        {"demo$secret$127.0.0.1$7000$", "Dovra山庄", "Velmo麻将"},
        {"a$b$127.0.0.1$1$x$0$$0$$$1$Hall$Table 3$", "Hall", "Table 3"},
        {"a$b$127.0.0.1$1$x$0$$0$$$0$Hall$Table 3$", "Dovra山庄", "Velmo麻将"},
        {"a$b$127.0.0.1$1$x$0$$0$$$1$$$", "Dovra山庄", "Velmo麻将"},
        {"a$b$127.0.0.1$1$x$0$$0$$$1$Hall$Table 3", "Hall", "Velmo麻将"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyTitleFor(QString::fromUtf8(c.line)), QString::fromUtf8(c.title)) << c.line;
        EXPECT_EQ(ClientCaptionFor(QString::fromUtf8(c.line)), QString::fromUtf8(c.caption)) << c.line;
    }
}

TEST(LobbyScript, ReadsCommands)
{
    struct Case {
        const char* line;
        bool ok;
        LobbyCommand::Kind kind;
    };
    // Blank lines and '#' comments parse as Nothing. Unknown codes, a missing or non-numeric
    // argument, a negative pause, extra words after quit and unknown verbs all fail.
    const Case cases[] = {
        {"post 0x303", true, LobbyCommand::Kind::Post},
        {"  pause 0.5 ", true, LobbyCommand::Kind::Pause},
        {"quit", true, LobbyCommand::Kind::Quit},
        {"", true, LobbyCommand::Kind::Nothing},
        {"# a comment", true, LobbyCommand::Kind::Nothing},
        {"post 0x467", false, LobbyCommand::Kind::Nothing},
        {"post", false, LobbyCommand::Kind::Nothing},
        {"pause soon", false, LobbyCommand::Kind::Nothing},
        {"pause -2", false, LobbyCommand::Kind::Nothing},
        {"quit now", false, LobbyCommand::Kind::Nothing},
        {"restore", false, LobbyCommand::Kind::Nothing},
    };
    for (const Case& c : cases) {
        LobbyCommand command;
        QString error;
        EXPECT_EQ(ParseLobbyCommand(QString::fromUtf8(c.line), command, error), c.ok) << c.line;
        // A failure's message text is not compared, only required to be non-empty.
        if (c.ok)
            EXPECT_EQ(command.kind, c.kind) << c.line;
        else
            EXPECT_FALSE(error.isEmpty()) << c.line;
    }
}

TEST(LobbyScript, RunsInOrderAndHoldsCommandsDuringAPause)
{
    std::vector<std::uint32_t> posted;
    bool quit = false;
    LobbyScript script([&posted](std::uint32_t request) { posted.push_back(request); });
    QObject::connect(&script, &LobbyScript::QuitRequested, [&quit] { quit = true; });
    const char* lines[] = {"post 0x465", "pause 0.05", "post 0x16", "quit", "post 0x400"};
    for (const char* line : lines) {
        LobbyCommand command;
        QString error;
        ASSERT_TRUE(ParseLobbyCommand(QString::fromUtf8(line), command, error));
        script.Add(command);
    }
    // Adding runs posts at once until a pause. Everything after the pause waits, so only the first
    // post has happened here.
    EXPECT_EQ(posted, std::vector<std::uint32_t>{0x465});
    ASSERT_TRUE(WaitFor([&] { return quit; }));
    // The post after quit never runs: 0x400 is absent once the quit signal has come.
    EXPECT_EQ(posted, (std::vector<std::uint32_t>{0x465, 0x16}));
}

TEST(LobbyStandIn, RecordsEveryMessageAndAnswersSends)
{
    Bus bus;
    ASSERT_TRUE(bus.lobby.Open());
    const WindowBus client(bus.directory.path());
    EXPECT_TRUE(client.FindWindow(QStringLiteral("Dovra山庄")));
    ASSERT_TRUE(client.PostMessage(QStringLiteral("Dovra山庄"), 0x16));
    // Waiting for the first record before the raw send fixes the order, so the indices checked
    // below are stable.
    ASSERT_TRUE(WaitFor([&] { return bus.lobby.received().size() == 1; }));
    EXPECT_EQ(SendWithoutBlocking(bus.directory.path(), QStringLiteral("Dovra山庄"), kSysCommand, kScRestore), 0);
    ASSERT_TRUE(client.PostMessage(QStringLiteral("Dovra山庄"), 0x303));
    ASSERT_TRUE(WaitFor([&] { return bus.lobby.received().size() == 3; }));

    const std::vector<LobbyRecord>& got = bus.lobby.received();
    EXPECT_EQ(got[0].message, 0x16u);
    EXPECT_EQ(got[1].message, kSysCommand);
    EXPECT_EQ(got[1].wParam, kScRestore);
    EXPECT_EQ(got[2].message, 0x303u);
    const QString log = bus.log.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("client> 0x16 a session is starting")));
    EXPECT_TRUE(log.contains(QStringLiteral("client> 0x112 restore")));
    EXPECT_TRUE(log.contains(QStringLiteral("client> 0x303 logged in")));
}

TEST(LobbyStandIn, OwnsItsTitleUntilClosed)
{
    Bus bus;
    ASSERT_TRUE(bus.lobby.Open());
    LobbyStandIn second(bus.directory.path(), QStringLiteral("Dovra山庄"), QStringLiteral("Velmo麻将"), nullptr, {});
    EXPECT_FALSE(second.Open());

    bus.lobby.Close();
    EXPECT_FALSE(bus.lobby.IsOpen());
    EXPECT_FALSE(WindowBus(bus.directory.path()).FindWindow(QStringLiteral("Dovra山庄")));
    EXPECT_TRUE(second.Open());
}

// The lobby refuses the bus folder the client refuses, before it listens: it names the folder and
// says why, and makes nothing where the folder leads.
TEST(LobbyStandIn, OpensOnlyInAFolderOfTheUsersOwn)
{
    // Each folder case is set up under a scratch area. A false result makes the test a skip with
    // kNotRoot rather than a failure.
    const bool all = ForEachBusFolderCase([](const BusFolderCase& c, const QString& folder, const QString& scratch) {
        QStringList log;
        LobbyStandIn lobby(folder, QStringLiteral("Dovra山庄"), QStringLiteral("Velmo麻将"), nullptr,
                           [&log](const QString& line) { log << line; });
        if (c.outcome == BusFolderCase::Refused) {
            EXPECT_FALSE(lobby.Open());
            EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("cannot use the bus folder %1: it %2")
                                                     .arg(folder, QString::fromUtf8(c.lobbyReason))))
                << log.join(u'\n').toStdString();
            // A refused folder leaves the scratch area exactly as the case built it.
            EXPECT_TRUE(LeftAsItWas(c, scratch));
        } else {
            EXPECT_TRUE(lobby.Open()) << log.join(u'\n').toStdString();
            // An accepted folder ends with owner-only rights 0700 before the window becomes
            // findable.
            EXPECT_EQ(Rights(folder), 0700u);
            EXPECT_TRUE(WindowBus(folder).FindWindow(QStringLiteral("Dovra山庄")));
        }
    });
    if (!all)
        GTEST_SKIP() << kNotRoot;
}

TEST(LobbyStandIn, PostsRequestsToTheClientWindow)
{
    Bus bus;
    std::vector<std::uint32_t> atClient;
    WindowListener clientWindow(bus.directory.path(), QStringLiteral("Velmo麻将"), nullptr,
                                [&atClient](std::uint32_t message, std::int32_t, std::int32_t) {
                                    atClient.push_back(message);
                                    return 0;
                                });
    // Before the client window listens, a request fails and is logged with the reason.
    EXPECT_FALSE(bus.lobby.Request(kAskHandInProgress));
    EXPECT_TRUE(bus.log.join(u'\n').contains(QStringLiteral("lobby> 0x465 is a hand in progress? (client window not found)")));

    ASSERT_TRUE(clientWindow.Listen());
    for (const std::uint32_t request : kRequests)
        EXPECT_TRUE(bus.lobby.Request(request));
    // Once the window listens, every request arrives, in the order of kRequests.
    ASSERT_TRUE(WaitFor([&] { return atClient.size() == kRequests.size(); }));
    EXPECT_EQ(atClient, std::vector<std::uint32_t>(kRequests.begin(), kRequests.end()));
}
