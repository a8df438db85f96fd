#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

// A SOCKS5 proxy on loopback that plays a script: it answers the greeting, the authentication
// and the connect request with the replies given (each reply in pieces, a short pause apart; no
// piece at all leaves the client waiting),
// records what the client sent at each step, and afterwards records the bytes sent through the
// tunnel.
class FakeSocksProxy {
public:
    std::vector<QByteArray> methodReply{QByteArray("\x05\x00", 2)};
    std::vector<QByteArray> authReply{QByteArray("\x01\x00", 2)};
    std::vector<QByteArray> connectReply{QByteArray("\x05\x00\x00\x01\x7F\x00\x00\x01\x1F\x90", 10)};

    QByteArray greeting;
    QByteArray auth;
    QByteArray connectRequest;
    QByteArray tunnel;

    FakeSocksProxy();
    quint16 port() const { return server_.serverPort(); }
    bool clientClosed() const { return clientClosed_; }
    // Drops the client's connection at once.
    void HangUp();

    // Runs events until `done` holds (a few seconds at most).
    static bool Await(const std::function<bool()>& done);

private:
    enum class Step { Greeting, Auth, Connect, Tunnel };

    void Read();
    void Reply(const std::vector<QByteArray>& pieces);
    // Takes a message of `length` bytes from the pending bytes once they have all arrived.
    bool TakeMessage(QByteArray& into, qsizetype length);

    QTcpServer server_;
    QPointer<QTcpSocket> peer_;
    QByteArray pending_;
    Step step_ = Step::Greeting;
    bool clientClosed_ = false;
};
