/*
 * Tests LeaveTable and CloseTable against the NetTest fakes: a socket that records what is sent
 * and closed, a clock whose now the tests read to measure waits, and a seams log of window, chat
 * and plugin calls. LeaveTable sends the leave frame only while connected, stops every scheduled
 * job and waits; CloseTable also closes the socket, resets table and player state and deletes the
 * round record. The last test runs both over a real loopback socket to check the frame is
 * delivered before the close.
 */
#include "NetFixture.h"

#include <QDir>
#include <QFile>

#include "FakeGameServer.h"
#include "net/TableClosing.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"

namespace {

class TableClosingTest : public NetTest {
protected:
    // Sets every SchedulerJobs flag true, every counter non-zero and seat 0's SeatBit to 2, so a
    // reset of any of them shows in the checks.
    TableClosingTest()
    {
        table.SeatTable[0].SeatBit = 2;
        jobs = SchedulerJobs{true, 3, true, 1, true, 2, true, 4, true, 5, true, 6, true, 7, true, 8};
    }

    // Used after both calls: each job flag must be false, the link-watch count zero, and both
    // window timers must have been logged as set to 0.
    void ExpectJobsStopped() const
    {
        EXPECT_FALSE(jobs.SendPending || jobs.RecvPending || jobs.LoginPending || jobs.BlinkOn || jobs.LinkWatchOn
                     || jobs.TurnClockOn || jobs.StartClockOn || jobs.BubbleOn);
        EXPECT_EQ(jobs.LinkWatchTicks, 0);
        EXPECT_TRUE(seams.Logged(QStringLiteral("window.TimerBong 0")));
        EXPECT_TRUE(seams.Logged(QStringLiteral("window.TimerKeepAlive 0")));
    }

    QString RoundRecord() const { return QDir(programDir.path()).filePath(QStringLiteral("info.dv")); }
};

} // namespace

TEST_F(TableClosingTest, LeavingSendsTheLeaveFrameOnlyWhileConnected)
{
    // Each case gives the socket state, whether the table had reconnected, and the wait expected:
    // 0.4 s normally, 0.8 s after a reconnect, and still 0.4 s but with no frame when
    // disconnected.
    struct Case {
        bool connected, reconnected;
        double waited;
    } cases[] = {{true, false, 0.4}, {false, false, 0.4}, {true, true, 0.8}};
    for (const Case& c : cases) {
        seams.log.clear();
        socket.sent.clear();
        socket.state = c.connected ? SocketControl::kConnected : SocketControl::kClosed;
        table.Reconnected = c.reconnected;
        table.ReconnectAllowed = true;
        table.Shuffling = table.ShufflePending = true;
        link->EchoToken = {7, 7};
        double start = platform.clock.now;

        LeaveTable(net);

        ASSERT_EQ(socket.sent.size(), c.connected ? 1u : 0u);
        if (c.connected) {
            EXPECT_EQ(socket.sent[0], Bytes(Frame({{3, 16}, {6, 2}}))); // no token
        }
        ExpectJobsStopped();
        // The wait must fall within 0.1 s above the expected one, e.g. between 0.8 and 0.9 s in
        // the reconnected case.
        EXPECT_GT(platform.clock.now - start, c.waited);
        EXPECT_LT(platform.clock.now - start, c.waited + 0.1);
        EXPECT_TRUE(seams.Logged(QStringLiteral("chat.unloadBubbles")));
        EXPECT_TRUE(seams.Logged(QStringLiteral("window.stopShuffle")));
        EXPECT_FALSE(table.ReconnectAllowed || table.Shuffling || table.ShufflePending);
    }
}

TEST_F(TableClosingTest, ClosingReturnsTheClientToIdle)
{
    socket.state = SocketControl::kConnected;
    table.InGame = table.HoldCmd21 = table.LoginInProgress = table.BubblesEnabled = table.RoundPrepared = true;
    table.PlayersSeen = 4;
    table.TimeoutCount = 2;
    table.StartEnabled = false;
    table.HandNo = 7;
    table.WealthFactor = {1, 2, 3, 4};
    table.SeatTable[3].SeatAccount = QStringLiteral("bob");
    link->Sysmsg = {QStringLiteral("a"), QStringLiteral("b")};
    PlayerRecord& player = link->PlayerInfo[1];
    player.Nickname = QStringLiteral("Bob");
    player.Gold = 500;
    player.Wins = 3;
    player.Account = QStringLiteral("bob");
    player.UserNumber = 77;
    QFile record(RoundRecord());
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.close();

    CloseTable(net);

    EXPECT_EQ(socket.closes, 1);
    EXPECT_TRUE(socket.sent.empty());
    ExpectJobsStopped();
    EXPECT_FALSE(table.InGame || table.HoldCmd21 || table.LoginInProgress || table.BubblesEnabled || table.RoundPrepared);
    EXPECT_TRUE(table.ButtonLatch[2]);
    EXPECT_TRUE(table.StartEnabled);
    EXPECT_EQ(table.PlayersSeen, 0);
    EXPECT_EQ(table.TimeoutCount, 0);
    EXPECT_EQ(table.HandNo, 0);
    EXPECT_EQ(table.WealthFactor, (std::array<int32_t, 4>{}));
    EXPECT_EQ(table.SeatTable[3].SeatAccount, QString());
    EXPECT_EQ(table.SeatTable[0].SeatBit, 0);
    EXPECT_EQ(seams.ticker, (std::array<QString, 2>{}));
    EXPECT_EQ(player.Nickname, QString());
    EXPECT_EQ(player.Gold, 0.0);
    EXPECT_EQ(player.Wins, 0u);
    EXPECT_EQ(player.Account, QStringLiteral("bob"));
    EXPECT_EQ(player.UserNumber, 77.0);
    EXPECT_FALSE(QFile::exists(RoundRecord()));
    for (const char* call : {"window.clearControls", "results.clear", "chat.clear", "window.minimize", "chat.unloadBubbles"})
        EXPECT_TRUE(seams.Logged(QString::fromLatin1(call))) << call;
    EXPECT_FALSE(seams.log.join(' ').contains(QStringLiteral("prop.")));

    // A second close, with the socket already closed and no record file, must not end the program.
    CloseTable(net); // again, without a round record
    EXPECT_FALSE(platform.programEnd.ended());
}

TEST_F(TableClosingTest, ClosingShutsARunningPluginDown)
{
    seams.gameDllState = 1;
    CloseTable(net);
    EXPECT_TRUE(seams.Logged(QStringLiteral("prop.ExitProp 0")));
}

// The fake socket still reports connected after being closed; CloseTable must show one message
// box, give up before six seconds of clock time and carry on closing.
TEST_F(TableClosingTest, SocketThatStaysConnectedIsGivenUpInTime)
{
    socket.state = SocketControl::kConnected;
    socket.stateAfterClose = SocketControl::kConnected;
    CloseTable(net);
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("与服务器的连接无法关闭！"));
    EXPECT_LT(platform.clock.now, 6.0);
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.minimize"))); // closing went on
}

TEST_F(TableClosingTest, LeavingOverLoopbackDeliversTheLeaveFrameBeforeTheClose)
{
    FakeGameServer server;
    TcpSocketControl tcp;
    QtClock realClock;
    // Shares the fixture's link, table, jobs and bus but uses the real socket and clock, so the
    // leave frame has to cross the network before the close.
    NetContext loop{*link, table, jobs, tcp, bus, PlatformServices{realClock, platform.programEnd, platform.messageBoxes},
                    linkSeams};
    tcp.SetRemote(QStringLiteral("127.0.0.1"), server.port());
    tcp.Connect();
    ASSERT_TRUE(PumpUntil([&] { return tcp.State() == SocketControl::kConnected; }));

    LeaveTable(loop);
    CloseTable(loop);

    EXPECT_NE(tcp.State(), SocketControl::kConnected);
    // Exactly one frame's worth of bytes, equal to the leave frame, shows nothing else was sent
    // and the close did not cut it off.
    ASSERT_TRUE(server.WaitForBytes(kFrameSize));
    EXPECT_EQ(server.received(), Bytes(Frame({{3, 16}, {6, 2}})));
}
