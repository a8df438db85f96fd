#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// The game server on loopback: takes connections on a port of its own and records every byte
// the client sends.
class FakeGameServer {
public:
    FakeGameServer();

    quint16 port() const { return server_.serverPort(); }
    const QByteArray& received() const { return received_; }
    int connections() const { return connections_; }

    // Runs events until at least `count` bytes have arrived (a few seconds at most).
    bool WaitForBytes(qsizetype count) const;
    // Sends to the latest connection.
    void Send(const QByteArray& bytes);

private:
    QTcpServer server_;
    QPointer<QTcpSocket> peer_;
    QByteArray received_;
    int connections_ = 0;
};
