/*
 * Plays parsed scenarios with ScenarioPlayer against a real QTcpSocket on the loopback address.
 * Table parses a script, has the player listen on a free port and start, and gathers the server's
 * bytes from the client socket. ClientFrame builds the frames the client sends. The tests cover a
 * login exchange with a token and ignored codes, echoing captured values, the failure message for
 * each kind of unmet step, holds, a closed and reopened connection, and a repeated send. Player
 * and client share this thread, so WaitFor's event loop drives both.
 */
#include <QHostAddress>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ScenarioParser.h"
#include "ScenarioPlayer.h"
#include "tools/EventWait.h"

using namespace tableserver;

namespace {

// Only byte 3 is set for the code, so the codes used here stay below 256. v3 and the token are
// big-endian: v3 0x4027 puts 0x40 in byte 14 and 0x27 in byte 15.
QByteArray ClientFrame(int code, int seat, int v3 = 0, int token = 0)
{
    QByteArray frame(kFrameSize, '\0');
    frame[3] = static_cast<char>(code);
    frame[6] = static_cast<char>(seat);
    frame[14] = static_cast<char>(v3 >> 8);
    frame[15] = static_cast<char>(v3 & 0xFF);
    frame[260] = static_cast<char>(token >> 8);
    frame[261] = static_cast<char>(token & 0xFF);
    return frame;
}

// A scenario player on a free loopback port, with the client's socket and the log.
struct Table {
    QStringList log;
    std::unique_ptr<ScenarioPlayer> player;
    QTcpSocket client;
    QByteArray fromServer;

    // A failed parse or listen is recorded as a test failure, but the Table is still built.
    explicit Table(const char* scenario)
    {
        const ParseResult parsed = ParseScenario(QString::fromUtf8(scenario));
        EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
        player = std::make_unique<ScenarioPlayer>(parsed.scenario, [this](const QString& line) { log << line; });
        QString error;
        // Port 0 lets the system choose a free port; Port() reports the one chosen.
        EXPECT_TRUE(player->Listen(QHostAddress::LocalHost, 0, error)) << error.toStdString();
        player->Start();
        // Frames can arrive split or joined, so each read is appended and tests count bytes.
        QObject::connect(&client, &QTcpSocket::readyRead, [this] { fromServer += client.readAll(); });
    }

    bool Connect()
    {
        client.connectToHost(QHostAddress::LocalHost, player->Port());
        return client.waitForConnected(5000);
    }

    void Send(const QByteArray& bytes)
    {
        client.write(bytes);
        client.flush();
    }

    bool Ended() const { return player->outcome() != ScenarioPlayer::Outcome::Running; }
    QString Log() const { return log.join(u'\n'); }
};

} // namespace

TEST(ScenarioPlayer, PlaysALogInAndSkipsIgnoredCodes)
{
    // "token=session" matches the token the server set with "token". Because of "ignore 24", a
    // second keep-alive that no step expects is skipped instead of failing the run.
    Table table("token 0x1234\n"
                "ignore 24\n"
                "accept within 5\n"
                "expect 18 v3=0x100 token=0\n"
                "send 18 v1=8 v3=1\n"
                "expect 24 seat=4 token=session\n"
                "expect 7 v3=1 token=session\n");
    ASSERT_TRUE(table.Connect());
    table.Send(ClientFrame(18, 0, 0x100));
    ASSERT_TRUE(WaitFor([&] { return table.fromServer.size() >= kFrameSize; })) << table.Log().toStdString();
    EXPECT_EQ(table.fromServer[3], 18);
    // v1=8 lands in byte 11, the low byte of the big-endian word at bytes 10-11.
    EXPECT_EQ(table.fromServer[11], 8);
    EXPECT_EQ(table.fromServer[15], 1);
    EXPECT_EQ(static_cast<unsigned char>(table.fromServer[260]), 0x12);
    EXPECT_EQ(static_cast<unsigned char>(table.fromServer[261]), 0x34);

    // Two frames in one piece: a keep-alive (expected) and another keep-alive (skipped).
    table.Send(ClientFrame(24, 4, 0, 0x1234) + ClientFrame(24, 4, 0, 0x1234));
    table.Send(ClientFrame(7, 4, 1, 0x1234));
    ASSERT_TRUE(WaitFor([&] { return table.Ended(); }));
    EXPECT_EQ(table.player->outcome(), ScenarioPlayer::Outcome::Passed) << table.Log().toStdString();
    // The skipped keep-alive is still counted as received, which gives four frames.
    EXPECT_EQ(table.player->received().size(), 4u);
    // The log shows v3 as 256, the decimal form of 0x100.
    EXPECT_TRUE(table.Log().contains(QStringLiteral("client> code 18 a=0 seat=0 b=0 v=0,0,0,256 token=0x0000")));
    EXPECT_TRUE(table.Log().contains(QStringLiteral("server> code 18 a=0 seat=0 b=0 v=0,8,0,1 token=0x1234")));
    EXPECT_TRUE(table.Log().contains(QStringLiteral("scenario complete")));
}

TEST(ScenarioPlayer, EchoesTheTileTheClientDiscarded)
{
    Table table("accept\n"
                "expect 2 as discard\n"
                "send 2 seat=discard.b6 v3=discard.v3&0xFF\n");
    ASSERT_TRUE(table.Connect());
    // Seat 8 comes back as the reply's seat through "discard.b6". The masked v3 keeps only 0x27,
    // so byte 14 is 0.
    table.Send(ClientFrame(2, 8, 0x4027));
    ASSERT_TRUE(WaitFor([&] { return table.fromServer.size() >= kFrameSize; })) << table.Log().toStdString();
    EXPECT_EQ(table.fromServer[6], 8);
    EXPECT_EQ(table.fromServer[14], 0);
    EXPECT_EQ(table.fromServer[15], 0x27);
}

TEST(ScenarioPlayer, FailsWithTheLineThatWasNotMet)
{
    struct Case {
        const char* scenario;
        std::function<void(Table&)> client;
        const char* failure;
    };
    // The last case sends two keep-alives for three rounds, so round 3 times out and its message
    // names the round.
    const Case cases[] = {
        {"accept\nexpect 18", [](Table& t) { t.Send(ClientFrame(24, 4)); },
         "line 2: expected code 18, the client sent code 24"},
        {"accept\nexpect 18 v3=0x100", [](Table& t) { t.Send(ClientFrame(18, 0, 0x200)); },
         "line 2: code 18 v3=0x100: bytes 14-15 are 02 00, expected 01 00"},
        {"accept\n\nexpect 18 within 0.2", [](Table&) {}, "line 3: the client sent no code 18 within 0.2 s"},
        {"accept\nexpect 18", [](Table& t) { t.client.disconnectFromHost(); },
         "line 2: the client is not connected to send code 18"},
        {"accept\nexpect close within 0.2", [](Table&) {}, "line 2: the client kept the connection open for 0.2 s"},
        {"accept\nonly 24 7\npause 5", [](Table& t) { t.Send(ClientFrame(24, 4) + ClientFrame(16, 4)); },
         "line 3: the client sent code 16 where only code 7, 24 may come"},
        {"accept\nrepeat 3\nexpect 24 within 0.2\nend", [](Table& t) { t.Send(ClientFrame(24, 4) + ClientFrame(24, 4)); },
         "line 3, round 3: the client sent no code 24 within 0.2 s"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh Table and port, so one case's end cannot affect the next.
        Table table(c.scenario);
        ASSERT_TRUE(table.Connect());
        c.client(table);
        ASSERT_TRUE(WaitFor([&] { return table.Ended(); })) << c.scenario;
        EXPECT_EQ(table.player->outcome(), ScenarioPlayer::Outcome::Failed) << c.scenario;
        EXPECT_EQ(table.player->failure(), QString::fromUtf8(c.failure)) << table.Log().toStdString();
        EXPECT_TRUE(table.Log().contains(QStringLiteral("FAIL ") + QString::fromUtf8(c.failure)));
    }
}

// A hold is a snapshot at which play waits until the test has looked, or its time runs out.
TEST(ScenarioPlayer, HoldsUntilReleasedOrItsTimeRunsOut)
{
    // The first hold's 30 s limit outlasts the test, so only Release ends it. The second hold's
    // 0.2 s limit ends it on its own, and play goes on to pass.
    Table table("accept\n"
                "hold look within 30\n"
                "send 18\n"
                "hold again within 0.2\n"
                "send 19\n");
    QStringList snapshots;
    table.player->onSnapshot = [&](const QString& name) { snapshots << name; };
    ASSERT_TRUE(table.Connect());
    ASSERT_TRUE(WaitFor([&] { return !snapshots.isEmpty(); })) << table.Log().toStdString();
    // Only the hold now in effect can be released, so "again" is refused.
    EXPECT_FALSE(table.player->Release(QStringLiteral("again")));
    // The result is not checked: waiting the full 300 ms with nothing arriving is the point.
    WaitFor([&] { return !table.fromServer.isEmpty(); }, 300);
    EXPECT_TRUE(table.fromServer.isEmpty());
    EXPECT_TRUE(table.player->Release(QStringLiteral("look")));
    ASSERT_TRUE(WaitFor([&] { return table.Ended(); })) << table.Log().toStdString();
    EXPECT_EQ(table.player->outcome(), ScenarioPlayer::Outcome::Passed);
    // Holds report through onSnapshot too, in the order play reaches them.
    EXPECT_EQ(snapshots, (QStringList{QStringLiteral("look"), QStringLiteral("again")}));
    // Both sends go out only after the release and the timed-out hold, giving exactly two frames.
    ASSERT_TRUE(WaitFor([&] { return table.fromServer.size() == 2 * kFrameSize; }));
}

TEST(ScenarioPlayer, FailsToAcceptWhenNobodyConnects)
{
    Table table("accept within 0.1\n");
    ASSERT_TRUE(WaitFor([&] { return table.Ended(); }));
    // With nobody connecting, accept fails after its own 0.1 s limit.
    EXPECT_EQ(table.player->failure(), QStringLiteral("line 1: no client connected within 0.1 s"));
}

TEST(ScenarioPlayer, ClosesAndAcceptsTheNextConnection)
{
    Table table("accept\n"
                "expect 18\n"
                "close\n"
                "accept\n"
                "expect 28 v3=0x100\n"
                "send 29 v3=1\n"
                "pause 0.05\n"
                "snapshot back\n"
                "expect close\n");
    QStringList snapshots;
    table.player->onSnapshot = [&snapshots](const QString& name) { snapshots << name; };
    ASSERT_TRUE(table.Connect());
    table.Send(ClientFrame(18, 0, 0x100));
    // "close" drops the first connection, which the client sees as the unconnected state.
    ASSERT_TRUE(WaitFor([&] { return table.client.state() == QAbstractSocket::UnconnectedState; }))
        << table.Log().toStdString();

    QTcpSocket again;
    QByteArray answer;
    QObject::connect(&again, &QTcpSocket::readyRead, [&] { answer += again.readAll(); });
    // The second "accept" takes this new connection on the same port.
    again.connectToHost(QHostAddress::LocalHost, table.player->Port());
    ASSERT_TRUE(again.waitForConnected(5000));
    again.write(ClientFrame(28, 0, 0x100));
    ASSERT_TRUE(WaitFor([&] { return answer.size() >= kFrameSize; })) << table.Log().toStdString();
    EXPECT_EQ(answer[3], 29);
    ASSERT_TRUE(WaitFor([&] { return !snapshots.isEmpty(); }));
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("back")});
    // Disconnecting here meets the final "expect close".
    again.disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return table.Ended(); }));
    EXPECT_EQ(table.player->outcome(), ScenarioPlayer::Outcome::Passed) << table.Log().toStdString();
    // Frames from both connections count, one each.
    EXPECT_EQ(table.player->received().size(), 2u);
}

TEST(ScenarioPlayer, SendsARepeatedFrameAsOneBurstAndNotesEveryArrival)
{
    Table table("accept\n"
                "repeat 50\n"
                "send 8 v3=7\n"
                "end\n"
                "expect close\n"
                "repeat 2\n"
                "accept\n"
                "close\n"
                "end\n");
    ASSERT_TRUE(table.Connect());
    // All fifty sends go out before the client does anything, and the check for exactly 50 frames
    // shows no extra ones come.
    ASSERT_TRUE(WaitFor([&] { return table.fromServer.size() >= 50 * kFrameSize; })) << table.Log().toStdString();
    EXPECT_EQ(table.fromServer.size(), 50 * kFrameSize);
    EXPECT_EQ(table.fromServer[49 * kFrameSize + 3], 8);
    table.client.disconnectFromHost();
    // Each pass of the second repeat accepts a connection and closes it, so each new socket ends
    // up unconnected.
    for (int i = 0; i < 2; ++i) {
        QTcpSocket again;
        again.connectToHost(QHostAddress::LocalHost, table.player->Port());
        ASSERT_TRUE(again.waitForConnected(5000));
        ASSERT_TRUE(WaitFor([&] { return again.state() == QAbstractSocket::UnconnectedState; }))
            << table.Log().toStdString();
    }
    ASSERT_TRUE(WaitFor([&] { return table.Ended(); }));
    EXPECT_EQ(table.player->outcome(), ScenarioPlayer::Outcome::Passed) << table.Log().toStdString();
    // Three arrivals are noted, matching the three connections accepted, and their times do not go
    // backwards.
    ASSERT_EQ(table.player->arrivals().size(), 3u);
    EXPECT_LE(table.player->arrivals()[0], table.player->arrivals()[2]);
}
