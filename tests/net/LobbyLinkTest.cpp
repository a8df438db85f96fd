/*
 * Drives MainWndProc with lobby messages and checks the replies FakeLobby collects over the bus,
 * the frames and connects the socket records, and the window actions seams logs. Cases cover the
 * in-hand question, leave requests by client state, connecting again directly or through the
 * proxy, requests during the proxy wait, restore and minimise, and a missing lobby.
 */
#include "NetFixture.h"

#include <memory>

#include "support/FakeLobby.h"
#include "net/LobbyLink.h"
#include "platform/EventPump.h"

namespace {

class LobbyLinkTest : public NetTest {
protected:
    // Resetting it leaves no lobby on the bus, which several tests need.
    std::unique_ptr<FakeLobby> lobby = std::make_unique<FakeLobby>(busDir.path(), kLobbyTitle);

    LobbyLinkTest()
    {
        // Set to match byte 6 of LeaveFrame.
        table.SeatTable[0].SeatBit = 2;
        link->settings.ServerHost = QStringLiteral("10.0.0.9");
        link->settings.ServerPort = 5000;
    }

    MessageFrame LeaveFrame() const { return Frame({{3, 16}, {6, 2}}); }
    // A closed table shows as the window's clearControls call in the seams log.
    bool TableClosed() const { return seams.Logged(QStringLiteral("window.clearControls")); }
};

} // namespace

TEST_F(LobbyLinkTest, HandInProgressQuestionIsAnsweredByPost)
{
    for (bool inGame : {true, false}) {
        table.InGame = inGame;
        // The answer goes back as a post, in-hand during a hand and left otherwise; MainWndProc
        // itself returns 0.
        EXPECT_EQ(MainWndProc(net, kLobbyInHand, 0, 0), 0);
        EXPECT_EQ(lobby->Settle().back(), inGame ? kLobbyInHand : kLobbyLeft);
    }
}

TEST_F(LobbyLinkTest, LeaveUnlessBusyRequest)
{
    // A log-in in progress outranks a hand, which outranks leaving; only an idle client closes the
    // table, resets the display and stops the link watch, and it sends the leave frame only when
    // connected.
    struct Case {
        const char* name;
        bool loginInProgress, inGame, connected;
        std::uint32_t answer;
        bool closes, leaveFrame;
    } cases[] = {
        {"during a log-in", true, true, true, kLobbyLoggingIn, false, false},
        {"during a hand", false, true, true, kLobbyInHand, false, false},
        {"idle and connected", false, false, true, kLobbyLeft, true, true},
        {"idle, not connected", false, false, false, kLobbyLeft, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seams.log.clear();
        socket.sent.clear();
        // A fresh lobby per case lets Settle return only this case's answer.
        lobby.reset();
        lobby = std::make_unique<FakeLobby>(busDir.path(), kLobbyTitle);
        table.LoginInProgress = c.loginInProgress;
        table.InGame = c.inGame;
        socket.state = c.connected ? SocketControl::kConnected : SocketControl::kClosed;
        jobs.LinkWatchOn = true;

        MainWndProc(net, kLobbyLoggedIn, 0, 0);

        EXPECT_EQ(lobby->Settle(), std::vector<std::uint32_t>{c.answer}); // the lobby is not restored
        EXPECT_EQ(TableClosed(), c.closes);
        EXPECT_EQ(seams.Logged(QStringLiteral("window.resetDisplay")), c.closes);
        ASSERT_EQ(socket.sent.size(), c.leaveFrame ? 1u : 0u);
        if (c.leaveFrame) {
            EXPECT_EQ(socket.sent[0], Bytes(LeaveFrame()));
        }
        EXPECT_EQ(jobs.LinkWatchOn, !c.closes);
    }
}

TEST_F(LobbyLinkTest, LeaveNowClosesTheTableAndSaysSo)
{
    for (bool connected : {true, false}) {
        socket.sent.clear();
        socket.state = connected ? SocketControl::kConnected : SocketControl::kClosed;
        table.InGame = true;
        // An explicit leave closes the table even during a hand; the leave frame still needs a
        // connection.
        MainWndProc(net, kLobbyLeft, 0, 0);
        EXPECT_EQ(socket.sent.size(), connected ? 1u : 0u);
        EXPECT_TRUE(TableClosed());
        EXPECT_FALSE(table.InGame);
        EXPECT_EQ(lobby->Settle().back(), kLobbyLeft);
    }
}

TEST_F(LobbyLinkTest, MessagesFindNoLobbyAndChangeNothing)
{
    // With no lobby, both requests change nothing and the program is not ended.
    lobby.reset();
    table.InGame = true;
    socket.state = SocketControl::kConnected;
    for (std::uint32_t message : {kLobbyInHand, kLobbyLoggedIn}) {
        MainWndProc(net, message, 0, 0);
        EXPECT_TRUE(table.InGame);
        EXPECT_TRUE(socket.sent.empty());
        EXPECT_FALSE(TableClosed());
    }
    EXPECT_FALSE(platform.programEnd.ended());
}

TEST_F(LobbyLinkTest, ConnectAgainOnADirectConnection)
{
    // Reconnect code, RawMode off, a received frame and latch 2 are set first so the test sees the
    // session start turn the link back into a raw login to the server host.
    link->LoginFrame[3] = kCodeReconnect;
    link->RawMode = false;
    Receive(Frame({{3, 9}}));
    socket.state = SocketControl::kConnected;
    table.ButtonLatch[2] = true;

    MainWndProc(net, kLobbySessionStart, 0, 0);

    EXPECT_EQ(link->RecvRing.Unread(), 0);
    EXPECT_EQ(socket.host, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(socket.port, 5000);
    EXPECT_EQ(socket.closes, 1);
    EXPECT_EQ(socket.connects, 1);
    EXPECT_EQ(link->LoginFrame[3], kCodeLogin);
    EXPECT_TRUE(link->RawMode);
    EXPECT_TRUE(table.LoginInProgress);
    EXPECT_TRUE(jobs.LoginPending);
    EXPECT_EQ(jobs.LoginTicks, 0);
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.TimerBong 1")));
    EXPECT_FALSE(table.ButtonLatch[2]);
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.startReady")));
    EXPECT_TRUE(lobby->Settle().empty());
}

TEST_F(LobbyLinkTest, ConnectAgainThroughTheProxy)
{
    // Through the proxy the socket goes to the proxy host and the handshake's first message is
    // sent at once, while the login frame keeps its reconnect code and no login is pending.
    link->settings.ProxyType = kProxyTypeSocks5;
    link->settings.ProxyHost = QStringLiteral("127.0.0.2");
    link->settings.ProxyPort = 1080;
    link->LoginFrame[3] = kCodeReconnect;
    jobs.LoginPending = true;

    MainWndProc(net, kLobbySessionStart, 0, 0);

    EXPECT_EQ(socket.host, QStringLiteral("127.0.0.2"));
    ASSERT_EQ(socket.sent.size(), 1u);
    EXPECT_EQ(socket.sent[0], QByteArray("\x05\x02\x00\x02", 4));
    EXPECT_EQ(link->LoginFrame[3], kCodeReconnect);
    EXPECT_FALSE(jobs.LoginPending);
    EXPECT_FALSE(seams.Logged(QStringLiteral("window.TimerBong 1")));
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.startReady")));
}

TEST_F(LobbyLinkTest, RequestsThatComeDuringTheProxyWaitAreCarriedOutAfterItOnceEach)
{
    link->settings.ProxyType = kProxyTypeSocks5;
    link->settings.ProxyHost = QStringLiteral("127.0.0.2");
    // Connects stay in progress, so the proxy wait keeps calling onEvents; on its first three
    // passes that posts a session start and a leave, then lets the next connect complete.
    socket.stateAfterConnect = SocketControl::kConnecting;
    int passes = 0;
    platform.clock.onEvents = [&] {
        if (++passes > 3)
            return;
        MainWndProc(net, kLobbySessionStart, 0, 0);
        MainWndProc(net, kLobbyLeft, 0, 0);
        socket.stateAfterConnect = SocketControl::kConnected;
    };
    MainWndProc(net, kLobbySessionStart, 0, 0);
    platform.clock.onEvents = nullptr;

    // The first wait ran out; then the waiting requests, in the order of their last coming: one
    // connection again (the proxy greeted at once) and one leave (the leave frame).
    EXPECT_EQ(platform.messageBoxes.shown.size(), 1u);
    // Two connects: the first try and one for the three session starts folded together.
    EXPECT_EQ(socket.connects, 2);
    ASSERT_EQ(socket.sent.size(), 2u);
    EXPECT_EQ(socket.sent[0], QByteArray("\x05\x02\x00\x02", 4));
    EXPECT_EQ(socket.sent[1], Bytes(LeaveFrame()));
    EXPECT_TRUE(TableClosed());
    EXPECT_EQ(lobby->Settle(), std::vector<std::uint32_t>{kLobbyLeft});
}

TEST_F(LobbyLinkTest, RestoreAndMinimiseTheLobbyOrEndWithoutIt)
{
    // With the lobby present, restore and minimise go as system commands and the post arrives
    // third.
    EXPECT_TRUE(RestoreLobbyWindow(net));
    EXPECT_TRUE(MinimizeLobbyWindow(net));
    PostToLobby(net, kLobbyNewWall);
    lobby->Settle();
    std::vector<FakeLobby::Message> received = lobby->Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].message, kSysCommand);
    EXPECT_EQ(received[0].wParam, kScRestore);
    EXPECT_EQ(received[1].wParam, kScMinimize);
    EXPECT_EQ(received[2].message, kLobbyNewWall);
    EXPECT_FALSE(platform.programEnd.ended());

    // Without a lobby a post fails quietly, but a failed minimise or restore ends the program;
    // ends is cleared between the two to see each.
    lobby.reset();
    PostToLobby(net, kLobbyNewWall);
    EXPECT_FALSE(platform.programEnd.ended());
    EXPECT_FALSE(MinimizeLobbyWindow(net));
    EXPECT_TRUE(platform.programEnd.ended());
    platform.programEnd.ends.clear();
    EXPECT_FALSE(RestoreLobbyWindow(net));
    EXPECT_TRUE(platform.programEnd.ended());
}

TEST_F(LobbyLinkTest, LobbyMessagesReachTheClientWindowOverTheBus)
{
    const QString clientTitle = QStringLiteral("Velmo麻将");
    // A real bus listener under the client's title routes posts into MainWndProc, so the lobby's
    // answer travels the bus both ways.
    WindowListener client(busDir.path(), clientTitle, nullptr,
                          [this](std::uint32_t m, std::int32_t w, std::int32_t l) { return MainWndProc(net, m, w, l); });
    ASSERT_TRUE(client.Listen());
    table.InGame = true;
    ASSERT_TRUE(bus.PostMessage(clientTitle, kLobbyInHand));
    ASSERT_TRUE(lobby->WaitForCount(1));
    EXPECT_EQ(lobby->MessageNumbers(), std::vector<std::uint32_t>{kLobbyInHand});
}
