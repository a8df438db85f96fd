/*
 * Drives a QTcpSocket for the client. readyRead becomes DataArrival with the count of bytes
 * waiting. A disconnection becomes CloseEvent only when Close has not been called since the last
 * Connect. Socket states map to the client's numeric codes, and sending works only while
 * connected.
 */
#include "platform/SocketControl.h"

TcpSocketControl::TcpSocketControl(QObject* parent)
    : SocketControl(parent)
{
    connect(&socket_, &QTcpSocket::readyRead, this,
            [this] { emit DataArrival(socket_.bytesAvailable()); });
    // A connection that ends without our Close was closed (or reset) by the peer.
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        if (!closedByUs_)
            emit CloseEvent();
    });
}

void TcpSocketControl::SetRemote(const QString& host, std::uint16_t port)
{
    host_ = host;
    port_ = port;
}

void TcpSocketControl::Connect()
{
    // The flag is raised around abort, so a disconnection that abort reports emits no CloseEvent;
    // it is lowered before the new connection starts.
    closedByUs_ = true;
    socket_.abort();
    closedByUs_ = false;
    socket_.connectToHost(host_, port_);
}

void TcpSocketControl::Close()
{
    closedByUs_ = true;
    // A graceful disconnect lets queued bytes go out; any other state is aborted at once.
    if (socket_.state() == QAbstractSocket::ConnectedState)
        socket_.disconnectFromHost();
    else
        socket_.abort();
}

int TcpSocketControl::State() const
{
    switch (socket_.state()) {
    case QAbstractSocket::HostLookupState:
        return kResolvingHost;
    case QAbstractSocket::ConnectingState:
        return kConnecting;
    case QAbstractSocket::ConnectedState:
        return kConnected;
    case QAbstractSocket::ClosingState:
        return kClosing;
    default:
        return kClosed;
    }
}

bool TcpSocketControl::SendData(const QByteArray& bytes)
{
    if (socket_.state() != QAbstractSocket::ConnectedState)
        return false;
    // True only when the socket took every byte; -1 or a short count is false.
    return socket_.write(bytes) == bytes.size();
}

QByteArray TcpSocketControl::GetData() { return socket_.readAll(); }
