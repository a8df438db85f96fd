/*
 * Drives TcpSocketControl against a QTcpServer on loopback, pumping the event loop until each
 * expected state or signal arrives. The tests cover connecting, sending both ways, closing from
 * either side, and connecting again. ConnectToServer must run before any exchange. It points the
 * control at the server's port and waits until the control reports kConnected and the server holds
 * the matching connection. It then keeps the server-side socket in peer.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

#include "platform/EventPump.h"
#include "platform/SocketControl.h"

namespace {

class SocketControlTest : public ::testing::Test {
protected:
    QTcpServer server;
    TcpSocketControl socket;
    std::unique_ptr<QTcpSocket> peer;

    // Port 0 lets the system pick a free port, which serverPort then reports.
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0)); }

    void ConnectToServer()
    {
        socket.SetRemote(QStringLiteral("127.0.0.1"), server.serverPort());
        socket.Connect();
        // Right after Connect the state must already have left kClosed, while kConnected is only
        // awaited as the loop runs.
        EXPECT_NE(socket.State(), SocketControl::kClosed);
        ASSERT_TRUE(PumpUntil([&] { return socket.State() == SocketControl::kConnected && server.hasPendingConnections(); }));
        peer.reset(server.nextPendingConnection());
        // The accepted socket starts as a child of the server. Detaching it leaves the unique_ptr
        // as its only owner, so it is not deleted twice.
        peer->setParent(nullptr);
    }
};

} // namespace

TEST_F(SocketControlTest, ConnectsSendsAndReceives)
{
    EXPECT_EQ(socket.State(), SocketControl::kClosed);
    // Before any connection, SendData refuses and returns false.
    EXPECT_FALSE(socket.SendData("early"));
    ConnectToServer();

    EXPECT_TRUE(socket.SendData("hello"));
    ASSERT_TRUE(PumpUntil([&] { return peer->bytesAvailable() >= 5; }));
    EXPECT_EQ(peer->readAll(), QByteArray("hello"));

    qint64 waiting = 0;
    // DataArrival reports how many bytes wait. GetData takes them all, so the second call below
    // finds nothing.
    QObject::connect(&socket, &SocketControl::DataArrival, [&](qint64 bytes) { waiting = bytes; });
    peer->write("abc");
    peer->flush();
    ASSERT_TRUE(PumpUntil([&] { return waiting > 0; }));
    EXPECT_EQ(waiting, 3);
    EXPECT_EQ(socket.GetData(), QByteArray("abc"));
    EXPECT_EQ(socket.GetData(), QByteArray());
}

TEST_F(SocketControlTest, PeerCloseRaisesTheCloseEventButOwnCloseDoesNot)
{
    ConnectToServer();
    int closes = 0;
    QObject::connect(&socket, &SocketControl::CloseEvent, [&] { ++closes; });
    peer->disconnectFromHost();
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_EQ(socket.State(), SocketControl::kClosed);

    ConnectToServer();
    // The bytes handed over just before Close still reach the peer. Closing from this side raises
    // no CloseEvent, so closes stays at the 1 left by the peer's close.
    socket.SendData("last words");
    socket.Close();
    EXPECT_NE(socket.State(), SocketControl::kConnected);
    ASSERT_TRUE(PumpUntil([&] { return peer->bytesAvailable() >= 10; }));
    EXPECT_EQ(peer->readAll(), QByteArray("last words")); // bytes handed over before the close still go out
    ASSERT_TRUE(PumpUntil([&] { return socket.State() == SocketControl::kClosed; }));
    EXPECT_EQ(closes, 1);
}

TEST_F(SocketControlTest, ConnectAgainDropsTheOldConnection)
{
    ConnectToServer();
    // The first server-side socket is released and watched on its own. The second Connect must
    // drop it, which the peer sees as UnconnectedState.
    QTcpSocket* first = peer.release();
    ConnectToServer();
    ASSERT_TRUE(PumpUntil([&] { return first->state() == QAbstractSocket::UnconnectedState; }));
    delete first;

    const quint16 port = server.serverPort();
    // With the server closed, the connect to its old port fails and the control must fall back to
    // kClosed.
    server.close();
    socket.SetRemote(QStringLiteral("127.0.0.1"), port);
    socket.Connect();
    EXPECT_TRUE(PumpUntil([&] { return socket.State() == SocketControl::kClosed; }));
}
