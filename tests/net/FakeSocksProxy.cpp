/*
 * Plays a scripted proxy handshake on loopback: Read appends arriving bytes to pending_ and walks
 * the steps greeting, optional authentication, connect and tunnel, taking each message only once
 * all its bytes are there, and Reply sends each scripted answer as timed pieces.
 */
#include "FakeSocksProxy.h"

#include <QTimer>

#include "platform/EventPump.h"

namespace {
constexpr int kPieceDelayMs = 30;
}

FakeSocksProxy::FakeSocksProxy()
{
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        peer_ = server_.nextPendingConnection();
        QObject::connect(peer_, &QTcpSocket::readyRead, [this] { Read(); });
        QObject::connect(peer_, &QTcpSocket::disconnected, [this] { clientClosed_ = true; });
    });
}

bool FakeSocksProxy::Await(const std::function<bool()>& done) { return PumpUntil(done, 3000); }

bool FakeSocksProxy::TakeMessage(QByteArray& into, qsizetype length)
{
    if (pending_.size() < length)
        return false;
    into = pending_.left(length);
    pending_.remove(0, length);
    return true;
}

void FakeSocksProxy::Read()
{
    pending_.append(peer_->readAll());
    // A single read may carry several messages, so the loop keeps stepping until a step lacks
    // bytes or the tunnel is reached.
    for (;;) {
        switch (step_) {
        case Step::Greeting:
            if (!TakeMessage(greeting, 4))
                return;
            Reply(methodReply);
            // Authentication follows only when the first method-reply piece starts with the two
            // bytes checked; an empty reply goes straight to connect.
            step_ = !methodReply.empty() && methodReply.front().startsWith(QByteArray("\x05\x02", 2))
                ? Step::Auth
                : Step::Connect;
            break;
        case Step::Auth: {
            if (pending_.size() < 2)
                return;
            // The message size is 3 + user length + password length, read from byte 1 and byte 2 +
            // user length; e.g. lengths 3 and 4 make a 10-byte message.
            qsizetype userLength = static_cast<unsigned char>(pending_[1]);
            if (pending_.size() < 3 + userLength)
                return;
            qsizetype passLength = static_cast<unsigned char>(pending_[2 + userLength]);
            if (!TakeMessage(auth, 3 + userLength + passLength))
                return;
            Reply(authReply);
            step_ = Step::Connect;
            break;
        }
        case Step::Connect:
            if (!TakeMessage(connectRequest, 10))
                return;
            Reply(connectReply);
            step_ = Step::Tunnel;
            break;
        case Step::Tunnel:
            tunnel.append(pending_);
            pending_.clear();
            return;
        }
    }
}

void FakeSocksProxy::HangUp()
{
    if (peer_)
        peer_->abort();
}

void FakeSocksProxy::Reply(const std::vector<QByteArray>& pieces)
{
    int delay = 0;
    for (const QByteArray& piece : pieces) {
        // Each timer holds its own guard, so a piece due after the client is gone writes nothing;
        // three pieces go out at 0, 30 and 60 ms.
        QPointer<QTcpSocket> peer = peer_;
        QTimer::singleShot(delay, peer_, [peer, piece] {
            if (peer) {
                peer->write(piece);
                peer->flush();
            }
        });
        delay += kPieceDelayMs;
    }
}
