#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

#include "EventPump.h"
#include "GifWriter.h"
#include "platform/SystemBrowser.h"
#include "platform/WebPanel.h"

namespace {

// A web server on loopback: each path answers with its response; a path it is told to keep
// silent on never answers; a trickled path sends its response's head at once and then its body
// one byte every 100 ms; any other path is not found. It notes every path asked for.
class LoopbackWebServer {
public:
    LoopbackWebServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            auto request = std::make_shared<QByteArray>();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, request] {
                request->append(client->readAll());
                if (request->contains("\r\n\r\n"))
                    Serve(client, request->split(' ').value(1));
            });
        });
    }
    void Answer(const QByteArray& path, const QByteArray& response) { responses_[path] = response; }
    void KeepSilent(const QByteArray& path) { silent_.push_back(path); }
    void Trickle(const QByteArray& path, const QByteArray& response)
    {
        Answer(path, response);
        trickled_.push_back(path);
    }
    QString Address(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    std::vector<QByteArray> asked;

private:
    void Serve(QTcpSocket* client, const QByteArray& path)
    {
        asked.push_back(path);
        if (std::find(silent_.begin(), silent_.end(), path) != silent_.end())
            return;
        const auto found = responses_.find(path);
        const QByteArray response = found != responses_.end() ? found->second : "HTTP/1.1 404 Not Found\r\n\r\n";
        if (std::find(trickled_.begin(), trickled_.end(), path) == trickled_.end()) {
            client->write(response);
            client->disconnectFromHost();
            return;
        }
        const qsizetype bodyAt = response.indexOf("\r\n\r\n") + 4;
        client->write(response.left(bodyAt));
        auto* drip = new QTimer(client);
        QObject::connect(drip, &QTimer::timeout, client, [client, response, sent = bodyAt]() mutable {
            if (sent < response.size())
                client->write(response.mid(sent++, 1));
        });
        drip->start(100);
    }

    QTcpServer server_;
    std::map<QByteArray, QByteArray> responses_;
    std::vector<QByteArray> silent_;
    std::vector<QByteArray> trickled_;
};

QByteArray Response(const QByteArray& status, const QByteArray& body,
                    const QByteArray& type = "text/html; charset=utf-8")
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QImage Filled(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray Png(QColor colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Filled(colour).save(&buffer, "PNG");
    return bytes;
}

class RecordingBrowser final : public SystemBrowser {
public:
    std::vector<QUrl> opened;
    void Open(const QUrl& address) override { opened.push_back(address); }
};

struct Outcome {
    int downloads = 0;
    QStringList completed;
    QStringList failed;
};

// Navigates and runs the event loop until the page is complete or has failed, at most 5 s.
Outcome Navigate(WebPanel& panel, const QString& address)
{
    Outcome outcome;
    QObject::connect(&panel, &WebPanel::DownloadComplete, [&] { ++outcome.downloads; });
    QObject::connect(&panel, &WebPanel::DocumentComplete, [&](const QString& a) { outcome.completed << a; });
    QObject::connect(&panel, &WebPanel::NavigateError, [&](const QString& a) { outcome.failed << a; });
    panel.Navigate(address);
    PumpUntil([&] { return !outcome.completed.isEmpty() || !outcome.failed.isEmpty(); });
    QObject::disconnect(&panel, &WebPanel::DownloadComplete, nullptr, nullptr);
    QObject::disconnect(&panel, &WebPanel::DocumentComplete, nullptr, nullptr);
    QObject::disconnect(&panel, &WebPanel::NavigateError, nullptr, nullptr);
    return outcome;
}

// Where the panel shows this colour (an empty rectangle when nowhere).
QRect Area(WebPanel& panel, QColor colour)
{
    const QImage shown = panel.grab().toImage();
    QRect area;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixelColor(x, y) == colour)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

bool ShowsOnly(WebPanel& panel, QColor colour)
{
    const QImage shown = panel.grab().toImage();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixelColor(x, y) != colour)
                return false;
        }
    }
    return true;
}

void Click(QWidget* widget, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

const QColor kGreen(0, 200, 0);
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 220);

class WebPanelTest : public ::testing::Test {
protected:
    LoopbackWebServer server;
    RecordingBrowser browser;
};

TEST_F(WebPanelTest, ShowsAPageFetchedOverHttp)
{
    server.Answer("/ad", Response("200 OK", "<html><body><p>今日特惠</p></body></html>"));
    WebPanel panel(nullptr, browser);
    const QString address = server.Address(QStringLiteral("/ad"));
    const Outcome outcome = Navigate(panel, address);
    EXPECT_EQ(outcome.downloads, 1);
    EXPECT_EQ(outcome.completed, QStringList{address});
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(panel.toPlainText(), QStringLiteral("今日特惠"));
    EXPECT_EQ(panel.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(WebPanelTest, AnErrorAnswerIsANavigationError)
{
    WebPanel panel(nullptr, browser);
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/missing")));
    EXPECT_EQ(outcome.failed.size(), 1);
    EXPECT_EQ(outcome.downloads, 0);
    EXPECT_TRUE(panel.toPlainText().isEmpty());
}

TEST_F(WebPanelTest, OnlyWebAddressesAreLoaded)
{
    for (const QString& address : {QString(), QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://127.0.0.1/x"),
                                  QStringLiteral("javascript:alert(1)"), QStringLiteral("http:///nohost"),
                                  QStringLiteral("not an address")}) {
        WebPanel panel(nullptr, browser);
        const Outcome outcome = Navigate(panel, address);
        EXPECT_EQ(outcome.failed, QStringList{address}) << address.toStdString();
        EXPECT_TRUE(panel.toPlainText().isEmpty());
    }
    EXPECT_TRUE(WebPanel::IsWebAddress(QUrl(QStringLiteral("HTTPS://example.org/a"))));
}

TEST_F(WebPanelTest, ShowsThePicturesAnimatesTheGifAndOpensLinksInTheSystemBrowser)
{
    server.Answer("/ads/banner.html",
                  Response("200 OK", "<html><body bgcolor=\"#ffffff\">"
                                     "<img src=\"still.png\" width=\"20\" height=\"20\"><p>特惠</p>"
                                     "<a href=\"more.html\"><img src=\"/pics/run.gif\" width=\"20\" height=\"20\"></a>"
                                     "</body></html>"));
    server.Answer("/ads/still.png", Response("200 OK", Png(kGreen), "image/png"));
    server.Answer("/pics/run.gif", Response("200 OK", AnimatedGif({Filled(kRed), Filled(kBlue)}, 100), "image/gif"));
    WebPanel panel(nullptr, browser);
    panel.resize(200, 120);
    panel.show();
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/ads/banner.html")));
    ASSERT_EQ(outcome.completed.size(), 1);
    EXPECT_TRUE(panel.toPlainText().contains(QStringLiteral("特惠")));
    EXPECT_EQ(Area(panel, kGreen), QRect(0, 0, 20, 20));

    // The GIF shows one frame, then the other.
    bool shownRed = false;
    bool shownBlue = false;
    PumpUntil([&] {
        shownRed = shownRed || !Area(panel, kRed).isEmpty();
        shownBlue = shownBlue || !Area(panel, kBlue).isEmpty();
        return shownRed && shownBlue;
    });
    EXPECT_TRUE(shownRed && shownBlue);

    // Hidden, it stands still; shown again, it runs on.
    panel.hide();
    const QImage hidden = panel.grab().toImage();
    QElapsedTimer wait;
    wait.start();
    PumpUntil([&] { return wait.elapsed() > 350; });
    EXPECT_EQ(panel.grab().toImage(), hidden);
    panel.show();
    EXPECT_TRUE(PumpUntil([&] { return panel.grab().toImage() != hidden; }));

    // A click on the linked picture hands the link, resolved against the page, to the system
    // browser; the panel stays where it is.
    const QRect picture = Area(panel, kRed) | Area(panel, kBlue);
    ASSERT_FALSE(picture.isEmpty());
    Click(panel.viewport(), picture.center());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], QUrl(server.Address(QStringLiteral("/ads/more.html"))));
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(panel.toPlainText().contains(QStringLiteral("特惠")));
    EXPECT_EQ(std::count(server.asked.begin(), server.asked.end(), QByteArray("/ads/more.html")), 0);
}

TEST_F(WebPanelTest, PicturesThatFailShowNothing)
{
    // A local picture and a local style sheet that would paint the page: the panel never reads
    // either.
    QTemporaryDir local;
    ASSERT_TRUE(Filled(kRed).save(local.filePath(QStringLiteral("red.png"))));
    QFile sheet(local.filePath(QStringLiteral("red.css")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("body { background-color: #dc0000; }");
    sheet.close();
    const QString localPicture = QUrl::fromLocalFile(local.filePath(QStringLiteral("red.png"))).toString();
    const QString localSheet = QUrl::fromLocalFile(local.filePath(QStringLiteral("red.css"))).toString();

    server.Answer("/page", Response("200 OK", QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                                                             "href=\"%1\"></head><body bgcolor=\"#ffffff\">"
                                                             "<img src=\"missing.png\"><img src=\"words.png\">"
                                                             "<img src=\"huge.png\"><img src=\"%2\">"
                                                             "<img src=\"red.png\"></body></html>")
                                                  .arg(localSheet, localPicture)
                                                  .toUtf8()));
    server.Answer("/words.png", Response("200 OK", "no picture here", "image/png"));
    server.Answer("/huge.png", Response("200 OK", QByteArray(WebPanel::kMaxBytes + 1024, 'x'), "image/png"));
    WebPanel panel(nullptr, browser);
    panel.resize(120, 60);
    panel.show();
    // A relative name must not reach the program's own folder either.
    const QString folder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(local.path()));
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/page")));
    QDir::setCurrent(folder);
    EXPECT_EQ(outcome.completed.size(), 1);
    EXPECT_TRUE(ShowsOnly(panel, Qt::white));
}

TEST_F(WebPanelTest, TransfersAreGivenUpAtTheTimeLimit)
{
    server.Answer("/page", Response("200 OK", "<p>文字</p><img src=\"/silent.gif\">"));
    server.KeepSilent("/silent.gif");
    server.KeepSilent("/silent-page");
    server.Trickle("/trickled-page", Response("200 OK", QByteArray(200, 'x')));
    WebPanel panel(nullptr, browser, 600);

    // The page's text shows while its picture does not answer; the page is complete once the
    // picture has been given up.
    bool textWhileWaiting = false;
    QObject::connect(&panel, &WebPanel::DownloadComplete, [&] {
        QTimer::singleShot(0, &panel, [&] { textWhileWaiting = panel.toPlainText().startsWith(QStringLiteral("文字")); });
    });
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/page")));
    EXPECT_EQ(outcome.completed.size(), 1);
    EXPECT_EQ(std::count(server.asked.begin(), server.asked.end(), QByteArray("/silent.gif")), 1);
    EXPECT_TRUE(textWhileWaiting);
    EXPECT_TRUE(panel.toPlainText().startsWith(QStringLiteral("文字")));

    // A page that does not answer, or that keeps arriving a byte at a time, fails.
    for (const QString& path : {QStringLiteral("/silent-page"), QStringLiteral("/trickled-page")})
        EXPECT_EQ(Navigate(panel, server.Address(path)).failed.size(), 1) << path.toStdString();
}

} // namespace
