/*
 * Tests the SOCKS5 proxy connection: the greeting, the optional user and password step, the
 * connect request, the switch to raw frame mode with the login frame sent first through the
 * tunnel, and each refusal, stall and time limit. Most tests run a real TcpSocketControl against a
 * FakeSocksProxy on loopback through the loop context, which uses the real clock. Others use the
 * fixture's net context with its FakeSocket and fake clock, so time can be stepped by hand. The
 * constructor routes the socket's data and close events by RawMode: before the tunnel opens, bytes
 * go to ProxyReceive on the wired context, and after it they go straight to the receive ring.
 */
#include "NetFixture.h"

#include "support/FakeLobby.h"
#include "FakeSocksProxy.h"
#include "net/Login.h"
#include "net/Socks5.h"
#include "net/TableClosing.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"

namespace {

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// The SOCKS5 road on a real socket over loopback, with the socket's arrivals wired as the main
// window wires them: handshake bytes to the proxy reply handler, frame bytes to the receive ring.
class Socks5Test : public NetTest {
protected:
    FakeSocksProxy proxy;
    TcpSocketControl tcp;
    QtClock realClock;
    // Runs the real socket on QtClock, so waits inside the handshake let real socket events
    // arrive.
    NetContext loop{*link, table, jobs, tcp, bus, PlatformServices{realClock, platform.programEnd, platform.messageBoxes},
                    linkSeams};
    // The real socket on the fake clock, whose passes of window events run the real ones.
    NetContext timed{*link, table, jobs, tcp, bus, platform.services(), linkSeams};
    // The stall test switches this to timed, so event handling uses the same fake clock the test
    // advances.
    NetContext* wired = &loop; // the context the socket's events go to

    Socks5Test()
    {
        link->settings.ProxyType = kProxyTypeSocks5;
        link->settings.ProxyHost = QStringLiteral("127.0.0.1");
        link->settings.ProxyPort = proxy.port();
        link->settings.ServerHost = QStringLiteral("10.1.2.3");
        link->settings.ServerPort = 8080;
        // The tunnel must carry this frame first; LoginBytes and TunnelUp compare against it.
        link->LoginFrame = *BuildLoginFrame(QStringLiteral("joe"), QStringLiteral("T1ck")).frame;
        QObject::connect(&tcp, &SocketControl::DataArrival, [this] {
            QByteArray bytes = tcp.GetData();
            // RawMode is set once the connect reply is accepted; from then on, incoming bytes are
            // frames, not handshake replies.
            if (link->RawMode)
                AppendToRing(link->RecvRing, bytes);
            else
                ProxyReceive(*wired, bytes);
        });
        QObject::connect(&tcp, &SocketControl::CloseEvent, [this] {
            // A close before raw mode ends the handshake; after raw mode this handler ignores the
            // close.
            if (!link->RawMode)
                ProxyConnectionLost(*wired);
        });
    }

    QByteArray LoginBytes() const { return Bytes(link->LoginFrame); }
    // Waits until the proxy has forwarded at least one whole frame, which is the login frame.
    bool TunnelUp() { return FakeSocksProxy::Await([&] { return proxy.tunnel.size() >= kFrameSize; }); }
    QString Shown() const
    {
        return platform.messageBoxes.shown.empty() ? QString() : platform.messageBoxes.shown.back().first;
    }
};

} // namespace

TEST_F(Socks5Test, ProxyWithoutAuthenticationConnectsAndTheLoginGoesFirst)
{
    FakeLobby lobby(busDir.path(), kLobbyTitle);
    ProxyConnect(loop);
    EXPECT_TRUE(table.LoginInProgress);
    EXPECT_TRUE(jobs.LinkWatchOn);
    ASSERT_TRUE(TunnelUp());

    EXPECT_EQ(proxy.greeting, Hex("05020002"));
    EXPECT_EQ(proxy.connectRequest, Hex("050100010a0102031f90"));
    EXPECT_EQ(proxy.tunnel, LoginBytes());
    EXPECT_TRUE(link->RawMode);
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.TimerBong 1")));
    EXPECT_EQ(seams.ticker[0], QStringLiteral("连接代理服务器成功！"));
    // The lobby receives its first message over the window bus once the tunnel is up.
    ASSERT_TRUE(lobby.WaitForCount(1));
    EXPECT_EQ(lobby.MessageNumbers()[0], 0x303u);
    EXPECT_TRUE(platform.messageBoxes.shown.empty());
}

TEST_F(Socks5Test, ProxyAskingForAuthenticationGetsUserAndPassword)
{
    proxy.methodReply = {Hex("0502")};
    link->settings.ProxyUser = QStringLiteral("ab");
    link->settings.ProxyPassword = QStringLiteral("xyz");
    ProxyConnect(loop);
    ASSERT_TRUE(TunnelUp());
    // Version 1, then length 2 and "ab", then length 3 and "xyz".
    EXPECT_EQ(proxy.auth, Hex("010261620378797a"));
    // Ten bytes is the IPv4 form of the connect request, so the authentication step does not
    // change it.
    EXPECT_EQ(proxy.connectRequest.size(), 10);
}

TEST_F(Socks5Test, RefusalsAreReportedAndTheSocketClosed)
{
    struct Case {
        std::vector<QByteArray> method, auth, connect;
        QString message;
    } cases[] = {
        {{Hex("05ff")}, {}, {}, QStringLiteral("请求代理失败！")},
        {{Hex("0402")}, {}, {}, QStringLiteral("请求代理失败！")},
        {{Hex("0502")}, {Hex("0101")}, {}, QStringLiteral("代理服务器用户验证失败！")},
        {{Hex("0500")}, {}, {Hex("0505000100000000" "0000")}, QStringLiteral("通过代理连接主站失败！")},
        {{Hex("0500")}, {}, {Hex("0500000900")}, QStringLiteral("通过代理连接主站失败！")}, // no such address type
    };
    // The cases are no acceptable method (ff), a wrong version (04), a non-zero authentication
    // status, a non-zero connect reply code and an unknown address type 9. Each must show its
    // step's message, close the socket and send nothing through the tunnel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        FakeSocksProxy refusing;
        refusing.methodReply = c.method;
        refusing.authReply = c.auth.empty() ? refusing.authReply : c.auth;
        refusing.connectReply = c.connect.empty() ? refusing.connectReply : c.connect;
        link->settings.ProxyPort = refusing.port();
        platform.messageBoxes.shown.clear();
        ProxyConnect(loop);
        ASSERT_TRUE(FakeSocksProxy::Await([&] { return refusing.clientClosed(); }));
        EXPECT_EQ(Shown(), c.message);
        EXPECT_FALSE(link->RawMode);
        EXPECT_TRUE(refusing.tunnel.isEmpty());
    }
    // No refusal reaches the point where the bong timer is switched on.
    EXPECT_FALSE(seams.Logged(QStringLiteral("window.TimerBong 1")));
}

TEST_F(Socks5Test, SplitAndSlowRepliesAreReadWholeBeforeFramesStart)
{
    MessageFrame first = Frame({{3, 18}, {9, 1}});
    struct Case {
        const char* name;
        std::vector<QByteArray> connectReply;
        bool frameFollows;
    } cases[] = {
        {"IPv4 in pieces, a frame right behind", {Hex("05"), Hex("0000"), Hex("017f00"), Hex("00011f"), Hex("90") + Bytes(first)}, true},
        {"domain name", {Hex("0500000309"), QByteArray("localhost"), Hex("0050")}, false},
        {"IPv6", {Hex("05000004"), QByteArray(16, '\0'), Hex("1f90")}, false},
    };
    // A domain reply carries a length byte (9 for "localhost") and an IPv6 reply carries 16
    // address bytes, each followed by two port bytes; the whole reply must be consumed before
    // frames start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSocksProxy slow;
        // The method reply arrives in two pieces, so the reader must buffer until both bytes are
        // in.
        slow.methodReply = {Hex("05"), Hex("00")};
        slow.connectReply = c.connectReply;
        link->settings.ProxyPort = slow.port();
        ProxyConnect(loop);
        ASSERT_TRUE(FakeSocksProxy::Await([&] { return slow.tunnel.size() >= kFrameSize; }));
        EXPECT_EQ(slow.tunnel, LoginBytes());
        // In the IPv4 case the first frame shares a chunk with the last port byte, so the reader
        // must split off exactly the ten reply bytes, put the rest in the ring and mark a receive
        // job pending.
        if (c.frameFollows) {
            ASSERT_TRUE(FakeSocksProxy::Await([&] { return link->RecvRing.Unread() == kFrameSize; }));
            EXPECT_EQ(TakeFrame(link->RecvRing), first);
            EXPECT_TRUE(jobs.RecvPending);
        } else {
            EXPECT_EQ(link->RecvRing.Unread(), 0);
        }
    }
}

TEST_F(Socks5Test, ServerHostNamesAreLookedUpOrReported)
{
    link->settings.ServerHost = QStringLiteral("localhost");
    ProxyConnect(loop);
    ASSERT_TRUE(TunnelUp());
    EXPECT_EQ(proxy.connectRequest, Hex("050100017f0000011f90"));

    FakeSocksProxy second;
    link->settings.ProxyPort = second.port();
    // An empty host cannot be resolved, so the step ends with a message and no connect request.
    link->settings.ServerHost = QString();
    ProxyConnect(loop);
    ASSERT_TRUE(FakeSocksProxy::Await([&] { return second.clientClosed(); }));
    EXPECT_EQ(Shown(), QStringLiteral("游戏服务器地址无效！"));
    EXPECT_TRUE(second.connectRequest.isEmpty());
}

TEST_F(Socks5Test, ServerHostNameLookUpHoldsNothingUpAndIsBoundedByTheHandshake)
{
    // The fake clock runs no real events, so the look-up never answers: the handshake's bound
    // ends it, unless the table was closed meanwhile.
    struct Case {
        const char* name;
        bool tableClosed;
        const char* shown;
    } cases[] = {{"no answer", false, "游戏服务器地址无效！"}, {"the table closed meanwhile", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket.sent.clear();
        platform.messageBoxes.shown.clear();
        link->settings.ServerHost = QStringLiteral("localhost");
        ProxyConnect(net);
        ASSERT_EQ(socket.sent.size(), 1u); // the greeting
        const int passes = platform.clock.eventPasses;
        // Handling the method reply must not pump events while the look-up is pending, so the fake
        // clock's pass count stays the same.
        ProxyReceive(net, Hex("0500"));
        EXPECT_EQ(platform.clock.eventPasses, passes);
        ProxyReceive(net, Hex("05000001000000000000")); // no request went out: nothing to answer
        EXPECT_FALSE(link->RawMode);
        if (c.tableClosed)
            CloseTable(net);
        // Nothing is shown at 14.9 s; the check at 15.1 s passes the bound and ends the handshake
        // with the invalid-address message, or silently if the table was closed.
        platform.clock.now += 14.9;
        CheckProxyHandshake(net);
        EXPECT_TRUE(platform.messageBoxes.shown.empty());
        platform.clock.now += 0.2;
        CheckProxyHandshake(net);
        EXPECT_EQ(socket.sent.size(), 1u); // no connect request
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
    }
}

TEST_F(Socks5Test, AHandshakeThatStallsOrIsCutOffEndsWithItsStepsMessage)
{
    struct Case {
        const char* name;
        std::vector<QByteArray> method, auth, connect;
        std::uint8_t waitingStep;
        qsizetype replyBytes; // of the reply awaited, when the proxy stops
        const char* message;
    } cases[] = {
        {"no method reply", {}, {}, {}, kProxyAwaitMethod, 0, "请求代理失败！"},
        {"no authentication reply", {Hex("0502")}, {}, {}, kProxyAwaitAuth, 0, "代理服务器用户验证失败！"},
        {"no connect reply", {Hex("0500")}, {}, {}, kProxyAwaitConnect, 0, "通过代理连接主站失败！"},
        {"a connect reply cut short", {Hex("0500")}, {}, {Hex("050000")}, kProxyAwaitConnect, 3, "通过代理连接主站失败！"},
    };
    // Socket events now go to timed, whose fake clock runs real Qt events on each pass, so the
    // real socket still moves while the test steps the clock by hand.
    wired = &timed;
    platform.clock.onEvents = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); };
    for (const Case& c : cases) {
        for (bool hangUp : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (hangUp ? ", then the proxy hangs up" : ", then silence"));
            FakeSocksProxy stalling;
            stalling.methodReply = c.method;
            stalling.authReply = c.auth;
            stalling.connectReply = c.connect;
            link->settings.ProxyPort = stalling.port();
            platform.messageBoxes.shown.clear();
            ProxyConnect(timed);
            // Waits until the handshake is parked at the expected step with exactly the partial
            // reply bytes buffered.
            ASSERT_TRUE(FakeSocksProxy::Await(
                [&] { return link->ProxyStep == c.waitingStep && link->ProxyRecvBuf.size() == c.replyBytes; }));
            // A pause with no further data must not end the handshake by itself.
            PumpUntil([] { return false; }, 300); // a while with nothing more from the proxy
            EXPECT_TRUE(platform.messageBoxes.shown.empty());
            // Either a hang-up or 15.1 s of fake time must end the handshake with exactly one
            // message, raw mode off and the socket closed.
            if (hangUp)
                stalling.HangUp();
            else
                platform.clock.now += 15.1;
            ASSERT_TRUE(FakeSocksProxy::Await([&] { return !platform.messageBoxes.shown.empty(); }));
            EXPECT_EQ(platform.messageBoxes.shown.size(), 1u);
            EXPECT_EQ(Shown(), QString::fromUtf8(c.message));
            EXPECT_FALSE(link->RawMode);
            EXPECT_EQ(tcp.State(), SocketControl::kClosed);
        }
    }
    platform.clock.onEvents = nullptr;
}

TEST_F(Socks5Test, AConnectReplyOfItsFirstTwoBytesOnlyOpensTheTunnel)
{
    // Only the version and the success code arrive; the reader opens the tunnel without waiting
    // for the address and port.
    proxy.connectReply = {Hex("0500")};
    ProxyConnect(loop);
    ASSERT_TRUE(TunnelUp());
    EXPECT_EQ(proxy.tunnel, LoginBytes());
    EXPECT_TRUE(link->RawMode);
    EXPECT_TRUE(platform.messageBoxes.shown.empty());
}

TEST_F(Socks5Test, UnreachableProxyIsReported)
{
    quint16 closedPort = 0;
    {
        // The temporary proxy is destroyed at the end of this block, leaving a port with no
        // listener.
        FakeSocksProxy gone;
        closedPort = gone.port();
    }
    link->settings.ProxyPort = closedPort;
    ProxyConnect(loop);
    EXPECT_EQ(Shown(), QStringLiteral("无法连接代理服务器！"));
    EXPECT_FALSE(table.LoginInProgress);
    EXPECT_FALSE(jobs.LinkWatchOn);
}

TEST_F(Socks5Test, ProxyThatNeverAnswersTheConnectIsGivenUpInTime)
{
    // The fake socket stays in the connecting state, so only the wait bound ends the connect.
    socket.stateAfterConnect = SocketControl::kConnecting;
    link->settings.ProxyHost = QStringLiteral("192.0.2.1");
    ProxyConnect(net);
    EXPECT_EQ(Shown(), QStringLiteral("无法连接代理服务器！"));
    // The fake clock shows that the wait ended between 15 and 16 seconds.
    EXPECT_GT(platform.clock.now, 15.0);
    EXPECT_LT(platform.clock.now, 16.0);
    EXPECT_EQ(socket.closes, 1);
    EXPECT_TRUE(socket.sent.empty());
}

TEST_F(Socks5Test, WaitOvertakenByANewerConnectionOrAClosedTableEndsQuietly)
{
    struct Case {
        const char* name;
        bool tableClosed;
        size_t greetings;
    } cases[] = {{"a reconnect try meanwhile", false, 1}, {"the table closed meanwhile", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket.sent.clear();
        socket.stateAfterConnect = SocketControl::kConnecting;
        platform.messageBoxes.shown.clear();
        bool interrupted = false;
        // The first event pass during the connect wait either closes the table or starts a second
        // connect whose socket connects at once; std::exchange lets only that first pass
        // interfere.
        platform.clock.onEvents = [&] {
            if (std::exchange(interrupted, true))
                return;
            if (c.tableClosed) {
                CloseTable(net);
            } else {
                socket.stateAfterConnect = SocketControl::kConnected;
                ProxyConnect(net);
            }
        };
        ProxyConnect(net);
        platform.clock.onEvents = nullptr;
        // The outer wait must give up without a message: after a reconnect only the inner
        // connect's greeting was sent, and after a close none was.
        EXPECT_EQ(socket.sent.size(), c.greetings);
        EXPECT_TRUE(platform.messageBoxes.shown.empty());
        EXPECT_EQ(table.LoginInProgress, !c.tableClosed);
    }
}

TEST_F(Socks5Test, OverlongReplyRestoresTheLobbyAndEnds)
{
    FakeLobby lobby(busDir.path(), kLobbyTitle);
    link->RawMode = false;
    link->ProxyStep = kProxyAwaitConnect;
    // One byte of a connect reply is not yet too long.
    ProxyReceive(net, Hex("05"));
    EXPECT_FALSE(platform.programEnd.ended());
    // Bringing the buffer to 1024 bytes makes the reader end the program and send the lobby a
    // restore command.
    ProxyReceive(net, QByteArray(1023, '\0'));
    EXPECT_TRUE(platform.programEnd.ended());
    ASSERT_EQ(lobby.Received().size(), 1u);
    EXPECT_EQ(lobby.Received()[0].wParam, kScRestore);
}
