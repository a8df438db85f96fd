#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

#include "EventPump.h"
#include "platform/WebPanel.h"

namespace {

// A web server on loopback that answers every request with one fixed response.
class OneAnswerServer {
public:
    explicit OneAnswerServer(QByteArray response)
        : response_(std::move(response))
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                if (!client->readAll().contains("\r\n\r\n"))
                    return;
                client->write(response_);
                client->disconnectFromHost();
            });
        });
    }
    QString Address(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    QByteArray response_;
    QTcpServer server_;
};

QByteArray Response(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

struct Outcome {
    int downloads = 0;
    QStringList completed;
    QStringList failed;
};

Outcome Navigate(WebPanel& panel, const QString& address)
{
    Outcome outcome;
    QObject::connect(&panel, &WebPanel::DownloadComplete, [&] { ++outcome.downloads; });
    QObject::connect(&panel, &WebPanel::DocumentComplete, [&](const QString& a) { outcome.completed << a; });
    QObject::connect(&panel, &WebPanel::NavigateError, [&](const QString& a) { outcome.failed << a; });
    panel.Navigate(address);
    PumpUntil([&] { return !outcome.completed.isEmpty() || !outcome.failed.isEmpty(); });
    panel.disconnect();
    return outcome;
}

TEST(WebPanelTest, ShowsAPageFetchedOverHttp)
{
    OneAnswerServer server(Response("200 OK", "<html><body><p>今日特惠</p></body></html>"));
    WebPanel panel(nullptr);
    const QString address = server.Address(QStringLiteral("/ad"));
    const Outcome outcome = Navigate(panel, address);
    EXPECT_EQ(outcome.downloads, 1);
    EXPECT_EQ(outcome.completed, QStringList{address});
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(panel.toPlainText(), QStringLiteral("今日特惠"));
    EXPECT_EQ(panel.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(WebPanelTest, AnErrorAnswerIsANavigationError)
{
    OneAnswerServer server(Response("404 Not Found", "gone"));
    WebPanel panel(nullptr);
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/missing")));
    EXPECT_EQ(outcome.failed.size(), 1);
    EXPECT_EQ(outcome.downloads, 0);
    EXPECT_TRUE(panel.toPlainText().isEmpty());
}

TEST(WebPanelTest, OnlyWebAddressesAreLoaded)
{
    for (const QString& address : {QString(), QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://127.0.0.1/x"),
                                  QStringLiteral("javascript:alert(1)"), QStringLiteral("http:///nohost"),
                                  QStringLiteral("not an address")}) {
        WebPanel panel(nullptr);
        const Outcome outcome = Navigate(panel, address);
        EXPECT_EQ(outcome.failed, QStringList{address}) << address.toStdString();
        EXPECT_TRUE(panel.toPlainText().isEmpty());
    }
    EXPECT_TRUE(WebPanel::IsWebAddress(QUrl(QStringLiteral("HTTPS://example.org/a"))));
}

} // namespace
