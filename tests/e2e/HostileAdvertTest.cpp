#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>

#include "EndToEnd.h"
#include "HostileMarkup.h"
#include "LobbyMessages.h"
#include "tools/EventWait.h"

namespace {

// Answers each path it knows with its body, any other with 404, and notes the paths asked for.
class AdvertServer {
public:
    AdvertServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                const QByteArray path = client->readAll().split(' ').value(1);
                asked.push_back(path);
                const auto found = bodies_.find(path);
                client->write(found == bodies_.end()
                                  ? QByteArray("HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n")
                                  : "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(found->second.size()) +
                                        "\r\nConnection: close\r\n\r\n" + found->second);
                client->disconnectFromHost();
            });
        });
    }
    void Answer(const QByteArray& path, const QByteArray& body) { bodies_[path] = body; }
    quint16 Port() const { return server_.serverPort(); }
    std::vector<QByteArray> asked;

private:
    QTcpServer server_;
    std::map<QByteArray, QByteArray> bodies_;
};

QByteArray Repeated(const QByteArray& part, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

} // namespace

// The game server names an advert page that a hostile web server makes as costly as it can: tables
// that a lenient reader nests 40 deep, cells spanning a million columns and rows, generated
// hostile markup. While the panel loads it the client answers each of the lobby's questions within
// a second and sends its keep-alives on time (the scenario checks them).
TEST(EndToEnd, AHostileAdvertPageKeepsTheTableAnswering)
{
    AdvertServer web;
    HostileMarkup markup(28);
    QByteArray page = Repeated("< table>< tr>< td>", 40) +
                      Repeated("<table><tr><td colspan=1000000 rowspan=1000000>s</td></tr></table>", 100);
    for (int i = 0; i < 20; ++i)
        page += markup.NextPage();
    web.Answer("/advert", page);

    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("hostile-advert"),
                                  {{QStringLiteral("ADVERT_PORT"), QString::number(web.Port())}}));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine()));
    ASSERT_TRUE(table.WaitForLobby(0x303)) << table.Report();

    int answered = 0;
    qint64 slowest = 0;
    while (!table.WaitForScenario(250)) {
        if (!table.server().ClientConnected() || table.client().state() != QProcess::Running)
            break;
        QElapsedTimer answer;
        answer.start();
        ASSERT_TRUE(table.lobby().Request(lobby::kAskHandInProgress)) << table.Report();
        ASSERT_TRUE(table.WaitForLobby(0x400, answered + 1, 1000)) << table.Report();
        slowest = std::max(slowest, answer.elapsed());
        ++answered;
    }
    EXPECT_TRUE(table.WaitForScenario()) << table.Report();
    EXPECT_GT(answered, 20) << table.Report();
    EXPECT_LT(slowest, 1000) << table.Report();
    EXPECT_EQ(web.asked.front(), "/advert") << table.Report();
    EXPECT_EQ(table.client().state(), QProcess::Running) << table.Report();
}
