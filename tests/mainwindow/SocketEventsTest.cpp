/*
 * Drives the logged-in client's socket through a fake and follows arrivals into the receive ring,
 * where frames are dispatched only on scheduler ticks and a frame split across arrivals waits
 * until it is whole. Overflowing either the receive ring or the proxy reply buffer cuts the
 * stream, closes the socket and stops the scheduler before the warning box opens; the program then
 * ends with the lobby restored. The keep-alive timer's frame, its wait while the socket is down,
 * and a peer's close are checked as well.
 */
#include "support/ClientFixture.h"

#include <utility>

#include "mainwindow/MainForm.h"
#include "net/LinkState.h"

namespace {

class SocketEventsTest : public ClientTest {
protected:
    void SetUp() override { LoadAndLogIn(); }

    // What held when the overflow's message opened. Its event loop runs the scheduler, and an
    // open socket's arrivals.
    struct AtMessage {
        bool opened = false;
        bool socketClosed = false;
        bool schedulerOff = false;
    };
    // Installs a hook that runs from the open message box. std::exchange lets only its first run
    // record the state. That run then offers one more frame and six ticks, so a socket left open
    // or a scheduler left running would leave a dispatched frame or unread bytes for the later
    // checks to catch.
    void WatchTheMessage(AtMessage& at)
    {
        platform.messageBoxes.whileOpen = [this, &at] {
            if (std::exchange(at.opened, true))
                return;
            at.socketClosed = socket->state == SocketControl::kClosed;
            at.schedulerOff = !client->form->TimerBong.isActive();
            if (!at.socketClosed)
                Arrive(Bytes(ServerFrame(41)));
            Tick(6);
        };
    }
    // The overflow ended the program after its message, with the stream cut before the message
    // and the lobby window restored.
    void ExpectCutBeforeTheMessageAndEnded(const AtMessage& at)
    {
        EXPECT_TRUE(Ended());
        ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
        EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("接收的数据过多，与服务器的连接已中断！"));
        EXPECT_TRUE(at.socketClosed);
        EXPECT_TRUE(at.schedulerOff);
        EXPECT_TRUE(seams->dispatched.empty()); // no frame of the broken stream was handled
        EXPECT_EQ(client->link->RecvRing.Unread(), 0);
        lobby->Settle();
        EXPECT_EQ(lobby->Received().back().wParam, kRestore); // the lobby window was restored first
    }
};

TEST_F(SocketEventsTest, ArrivalAcrossFrameBoundaries)
{
    const QByteArray first = Bytes(ServerFrame(40));
    const QByteArray second = Bytes(ServerFrame(41));
    // ServerFrame is 272 bytes, so 272 + 1 = 273 unread; nothing is dispatched until the scheduler
    // ticks.
    Arrive(first + second.left(1)); // 273 bytes
    EXPECT_EQ(client->link->RecvRing.Unread(), 273);
    EXPECT_TRUE(client->jobs.RecvPending);
    EXPECT_EQ(client->jobs.RecvTicks, 0);
    Tick(4);
    EXPECT_EQ(seams->dispatched.size(), 1u);
    EXPECT_EQ(client->link->RecvRing.Unread(), 1); // the extra byte waits for the rest of its frame

    Arrive(second.mid(1, 100));
    Arrive(second.mid(101));
    Tick(2);
    ASSERT_EQ(seams->dispatched.size(), 2u);
    EXPECT_EQ(seams->dispatched[1][3], 41);
}

TEST_F(SocketEventsTest, ReceiveRingOverflowCutsTheStreamBeforeTheMessageAndEnds)
{
    // 127 × 272 = 34,544. With the next 271 bytes the ring holds 34,815, and the single byte after
    // that is the one that overflows it.
    const QByteArray frames = Bytes(ServerFrame(40)).repeated(127); // 34,544 bytes unread
    Arrive(frames);
    Arrive(QByteArray(271, '\0'));
    EXPECT_FALSE(Ended()); // 34,815 bytes fit
    EXPECT_EQ(client->link->RecvRing.Unread(), 34815);

    AtMessage at;
    WatchTheMessage(at);
    Arrive(QByteArray(1, '\0'));
    ExpectCutBeforeTheMessageAndEnded(at);
}

TEST_F(SocketEventsTest, ProxyReplyOverflowCutsTheStreamBeforeTheMessageAndEnds)
{
    // Out of raw mode, arrivals are treated as proxy replies and kept in ProxyRecvBuf rather than
    // the ring.
    client->link->RawMode = false;
    client->link->ProxyStep = kProxyAwaitConnect;
    // One byte here and 1,023 more below bring the reply buffer to 1,024 bytes, the size that
    // overflows it.
    Arrive(QByteArray::fromHex("05"));
    EXPECT_FALSE(Ended());

    AtMessage at;
    WatchTheMessage(at);
    Arrive(QByteArray(1023, '\0')); // 1,024 bytes of a reply that never completes
    ExpectCutBeforeTheMessageAndEnded(at);
    EXPECT_TRUE(client->link->ProxyRecvBuf.isEmpty());
}

TEST_F(SocketEventsTest, HandshakeBytesNeverReachTheReceiveRing)
{
    client->link->RawMode = false;
    client->jobs.RecvPending = false;
    Arrive(QByteArray::fromHex("0500"));
    EXPECT_EQ(client->link->RecvRing.Unread(), 0);
    EXPECT_FALSE(client->jobs.RecvPending);
}

TEST_F(SocketEventsTest, KeepAliveFrame)
{
    // The expected frame has its code at byte 3, the local seat bit at byte 6, the echo token at
    // bytes 260 and 261, and zeros everywhere else.
    client->table.SeatTable[0].SeatBit = 4;
    client->link->EchoToken = {0xAB, 0xCD};
    client->form->TimerKeepAlive_Timer();
    Tick();
    const MessageFrame keepAlive = SentFrames().back();
    MessageFrame expected{};
    expected[3] = 24;
    expected[6] = 4;
    expected[260] = 0xAB;
    expected[261] = 0xCD;
    EXPECT_EQ(keepAlive, expected);
}

TEST_F(SocketEventsTest, KeepAliveWaitsWhileTheSocketIsDown)
{
    client->table.ReconnectAllowed = false;
    socket->state = SocketControl::kClosed;
    client->form->TimerKeepAlive_Timer();
    Tick();
    // With the socket closed and reconnecting disallowed, exactly one frame stays queued and
    // unsent.
    EXPECT_EQ(client->link->SendRing.Unread(), kFrameSize);
}

TEST_F(SocketEventsTest, PeerCloseClosesTheSocket)
{
    emit socket->CloseEvent();
    EXPECT_EQ(socket->closes, 1);
    EXPECT_EQ(socket->state, SocketControl::kClosed);
}

} // namespace
