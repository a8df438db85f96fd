/*
 * Accepts loopback connections, counts them, keeps the latest as Send's target, and appends bytes
 * from every connection to one buffer that WaitForBytes polls while pumping events.
 */
#include "FakeGameServer.h"

#include "platform/EventPump.h"

FakeGameServer::FakeGameServer()
{
    // Port 0 lets the system pick a free port, which port() then reports.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            peer_ = socket;
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { received_.append(socket->readAll()); });
        }
    });
}

bool FakeGameServer::WaitForBytes(qsizetype count) const
{
    return PumpUntil([&] { return received_.size() >= count; }, 3000);
}

void FakeGameServer::Send(const QByteArray& bytes)
{
    if (peer_) {
        peer_->write(bytes);
        peer_->flush();
    }
}
