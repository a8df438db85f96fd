#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <vector>

// A web server on loopback for web pages and pictures: each GET of a path it knows is answered
// with its body, any other with 404, and the connection is closed. It notes every path asked for.
class LoopbackPages {
public:
    LoopbackPages()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                const QByteArray path = client->readAll().split(' ').value(1);
                asked.push_back(path);
                const auto found = responses_.find(path);
                client->write(found == responses_.end()
                                  ? QByteArray("HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n")
                                  : found->second);
                client->disconnectFromHost();
            });
        });
    }
    void Put(const QByteArray& path, const QByteArray& type, const QByteArray& body)
    {
        responses_[path] = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    // Serves the page at a path of its own and returns its address.
    QString Add(const QByteArray& page)
    {
        const QByteArray path = "/page" + QByteArray::number(qulonglong(responses_.size()));
        Put(path, "text/html; charset=utf-8", page);
        return Address(path);
    }
    QString Address(const QByteArray& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QString::fromLatin1(path));
    }
    quint16 Port() const { return server_.serverPort(); }

    std::vector<QByteArray> asked;

private:
    QTcpServer server_;
    std::map<QByteArray, QByteArray> responses_;
};
