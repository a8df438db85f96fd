#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <vector>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "TableScene.h"
#include "platform/MessageBoxes.h"
#include "tools/EventWait.h"

// A server that comes back after a loss but drops every reconnect as soon as the reconnect frame
// has arrived: one try every 3 s, 21 in all, then the give-up restores the lobby about 3 s after
// the last try and shows its notice over the table, and no try follows. The notice's button
// takes the player back to the lobby.
TEST(EndToEnd, ReconnectsToADroppingServerOnceEveryThreeSecondsAndGivesUpAfterTheLastTry)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("reconnect-dropped")));
    QElapsedTimer serverClock; // started with the server's own clock, within milliseconds
    serverClock.start();
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine(), display.name()));
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << window.lastError().toStdString() << table.Report();

    ASSERT_TRUE(table.WaitForScenario(90000)) << table.Report();
    // The lobby is restored once as the client starts, and again by the give-up.
    const auto restores = [&] { return table.LobbyMessages().count(QStringLiteral("restore")); };
    ASSERT_TRUE(WaitFor([&] { return restores() == 2; }, 8000)) << table.Report();
    const qint64 gaveUp = serverClock.elapsed();
    WaitFor([] { return false; }, 4000); // time for one more try, which must not come
    const std::vector<qint64> arrivals = table.server().arrivals();
    ASSERT_EQ(arrivals.size(), 22u) << table.Report(); // the log-in and 21 tries
    for (size_t i = 2; i < arrivals.size(); ++i) {
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 2500) << "try " << i << "\n" << table.Report();
        EXPECT_LE(arrivals[i] - arrivals[i - 1], 4000) << "try " << i << "\n" << table.Report();
    }
    EXPECT_GE(gaveUp - arrivals.back(), 2000) << table.Report();
    EXPECT_LE(gaveUp - arrivals.back(), 5000) << table.Report();
    EXPECT_EQ(table.LobbyCount(0x16), 22) << table.Report();
    EXPECT_EQ(restores(), 2) << table.Report();
    // The lobby heard of the log-in and of each try, and got its window back once more.
    EXPECT_EQ(table.LobbyMessages().join(u' '),
              QStringLiteral("restore 0x16 0x303") + QStringLiteral(" 0x16").repeated(21) + QStringLiteral(" restore"))
        << table.Report();
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.Report();

    const std::vector<QRect> notices = window.VisibleWindows(QStringLiteral("退出"));
    ASSERT_EQ(notices.size(), 1u) << table.Report();
    EXPECT_LE((notices[0].center() - window.Geometry().center()).manhattanLength(), 4) << table.Report();
    const QPointF ok = NoticeOkButton(window);
    EXPECT_TRUE(window.ClickUntil(ok.x(), ok.y(), [&] { return restores() == 3; })) << table.Report();
    EXPECT_TRUE(window.VisibleWindows(QStringLiteral("退出")).empty()) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
}

// 200 log-in answers in one burst overflow the receive ring, or, from a proxy that answers the
// greeting with them, the reply buffer of the proxy handshake: the client closes the connection
// before its message (kept open here, as a player reading it would) and handles none of the
// frames still held, then restores the lobby and ends.
TEST(EndToEnd, AFloodedReceiveRingClosesTheLinkAtOnceAndHandlesNoMoreFrames)
{
    for (const bool proxy : {false, true}) {
        SCOPED_TRACE(proxy ? "flooding proxy" : "direct");
        EndToEndTable table;
        ASSERT_TRUE(table.StartServer(proxy ? QStringLiteral("proxy-flood") : QStringLiteral("flood")));
        ASSERT_TRUE(table.OpenLobby());
        table.SetClientEnvironment(QString::fromLatin1(kMessageBoxOpenVariable), QStringLiteral("3000"));
        ASSERT_TRUE(table.StartClient(proxy ? table.ProxyLine(table.ServerPort()) : table.DirectLine()));

        ASSERT_TRUE(table.WaitForScenario(20000)) << table.Report();
        ASSERT_TRUE(table.WaitForClientEnd()) << table.Report();
        EXPECT_EQ(table.MessageBoxes(), QStringList{QStringLiteral("Velmo麻将\t接收的数据过多，与服务器的连接已中断！")})
            << table.Report();
        // The accepted log-in, and at most a frame or two of the burst handled before it overflowed.
        EXPECT_LE(table.LobbyCount(0x303), 3) << table.Report();
        EXPECT_EQ(table.LobbyMessages().last(), QStringLiteral("restore")) << table.Report();
    }
}

// A chat line every 60 ms for 30 s, in runs of 100 lines that each fit the receive ring: every
// line is handled as it comes, the ring never overflows and the client stays at the table. How
// fast the client reads (a frame a tick while frames wait) is shown on its own ticks
// (SchedulerTest); here each run waits until the client has handled the one before.
TEST(EndToEnd, ASteadyChatStreamIsHandledWholeAndTheClientStaysAtTheTable)
{
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("chat-stream")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));

    // The log-in answer after each run: handled once every line before it has been.
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(table.WaitForLobby(0x303, 1 + run, 60000)) << table.Report();
        bool released = false;
        WaitFor([&] { return released = released || table.server().Release(QStringLiteral("run-handled")); }, 60000);
        ASSERT_TRUE(released) << table.Report();
    }
    ASSERT_TRUE(table.WaitForScenario()) << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.Report();
}
