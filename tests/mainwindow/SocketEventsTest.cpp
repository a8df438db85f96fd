#include "support/ClientFixture.h"

#include <utility>

#include "mainwindow/MainForm.h"
#include "net/LinkState.h"

namespace {

class SocketEventsTest : public ClientTest {
protected:
    void SetUp() override { LoadAndLogIn(); }
};

TEST_F(SocketEventsTest, ArrivalAcrossFrameBoundaries)
{
    const QByteArray first = Bytes(ServerFrame(40));
    const QByteArray second = Bytes(ServerFrame(41));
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
    const QByteArray frames = Bytes(ServerFrame(40)).repeated(127); // 34,544 bytes unread
    Arrive(frames);
    Arrive(QByteArray(271, '\0'));
    EXPECT_FALSE(Ended()); // 34,815 bytes fit
    EXPECT_EQ(client->link->RecvRing.Unread(), 34815);

    // While the message is open its event loop runs the scheduler, and an open socket's arrivals.
    bool socketClosedAtMessage = false;
    bool schedulerOffAtMessage = false;
    bool opened = false;
    platform.messageBoxes.whileOpen = [&] {
        if (std::exchange(opened, true))
            return;
        socketClosedAtMessage = socket->state == SocketControl::kClosed;
        schedulerOffAtMessage = !client->form->TimerBong.isActive();
        if (!socketClosedAtMessage)
            Arrive(Bytes(ServerFrame(41)));
        Tick(6);
    };
    Arrive(QByteArray(1, '\0'));
    EXPECT_TRUE(Ended());
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("接收的数据过多，与服务器的连接已中断！"));
    EXPECT_TRUE(socketClosedAtMessage);
    EXPECT_TRUE(seams->dispatched.empty()); // no frame of the broken stream was handled
    EXPECT_TRUE(schedulerOffAtMessage);
    lobby->Settle();
    EXPECT_EQ(lobby->Received().back().wParam, kRestore); // the lobby window was restored first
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
    EXPECT_EQ(client->link->SendRing.Unread(), kFrameSize);
}

TEST_F(SocketEventsTest, PeerCloseClosesTheSocket)
{
    emit socket->CloseEvent();
    EXPECT_EQ(socket->closes, 1);
    EXPECT_EQ(socket->state, SocketControl::kClosed);
}

} // namespace
