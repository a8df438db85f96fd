/*
 * Exercises WebPanel end to end against a scripted loopback server. It covers fetching and showing
 * pages and pictures, refusing non-web addresses, following redirects, handing link clicks to a
 * SystemBrowser, and giving up transfers at a time or byte limit. Picture tests build PNG, GIF and
 * JPEG bytes that are oversized, slow, or expand far past their size, and read back through
 * PictureSize what the document holds for each. Layout and font tests feed costly pages and
 * measure the built QTextDocument against the HtmlLimits and PageMeasure bounds. Navigate connects
 * to the panel's signals, pumps until one outcome arrives, then disconnects them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <QTimer>

#include <zlib.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "EventPump.h"
#include "GifWriter.h"
#include "HostileMarkup.h"
#include "ScanJpeg.h"
#include "support/LongestHold.h"
#include "platform/BoundedHtml.h"
#include "platform/PageMeasure.h"
#include "platform/PagePicture.h"
#include "platform/PictureCost.h"
#include "platform/PictureDecoder.h"
#include "platform/SystemBrowser.h"
#include "platform/WebPanel.h"
#include "platform/WebTransfer.h"

namespace {

// A web server on loopback: each path answers with its response; a path it is told to keep
// silent on never answers; a trickled path sends its response's head at once and then its body
// one byte every 100 ms; a held path sends its response and keeps the connection open; an endless
// path sends a chunked body that never ends, as fast as the client takes it (`streamed` counts
// what it has handed on); any other path is not found. It notes every path asked for.
class LoopbackWebServer {
public:
    LoopbackWebServer()
    {
        // With no port given, listen picks a free port, and Address reads it back.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            auto request = std::make_shared<QByteArray>();
            // The request buffer is shared by the lambda and lives as long as the connection. It
            // grows with each read until the blank line that ends the header. The path is the
            // second space-separated word, so "GET /ad HTTP/1.1" gives "/ad".
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, request] {
                request->append(client->readAll());
                if (request->contains("\r\n\r\n"))
                    Serve(client, request->split(' ').value(1));
            });
        });
    }
    // A later Answer for the same path replaces the earlier response.
    void Answer(const QByteArray& path, const QByteArray& response) { responses_[path] = response; }
    void KeepSilent(const QByteArray& path) { silent_.push_back(path); }
    void Trickle(const QByteArray& path, const QByteArray& response)
    {
        // Trickle, Hold and Endless all register their response here as well, so Serve finds it in
        // responses_.
        Answer(path, response);
        trickled_.push_back(path);
    }
    void Hold(const QByteArray& path, const QByteArray& response)
    {
        Answer(path, response);
        held_.push_back(path);
    }
    void Endless(const QByteArray& path, const QByteArray& type)
    {
        // Only the head is stored here; Serve supplies the never-ending chunked body itself.
        Answer(path, "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nTransfer-Encoding: chunked\r\n\r\n");
        endless_.push_back(path);
    }
    QString Address(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    // Every path asked for, in order of arrival, including silent and unknown ones. Tests clear it
    // to count one navigation.
    std::vector<QByteArray> asked;
    // The sum of bytesWritten reports on endless paths only.
    qint64 streamed = 0;

private:
    void Serve(QTcpSocket* client, const QByteArray& path)
    {
        asked.push_back(path);
        // A silent path is recorded in asked but never answered, and its connection stays open.
        if (Holds(silent_, path))
            return;
        const auto found = responses_.find(path);
        // A path with no registered response gets a bare 404 with no body.
        const QByteArray response = found != responses_.end() ? found->second : "HTTP/1.1 404 Not Found\r\n\r\n";
        if (Holds(endless_, path)) {
            client->write(response);
            // The chunk size line is hexadecimal: "10000" is 0x10000 = 65,536 bytes, matching the
            // payload.
            const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
            const auto more = [client, chunk] {
                // Tops up the queue to at least four chunks, about 256 KiB plus framing. Each
                // bytesWritten report refills it, so the server writes only as fast as the client
                // reads.
                while (client->bytesToWrite() < 4 * chunk.size())
                    client->write(chunk);
            };
            QObject::connect(client, &QTcpSocket::bytesWritten, client, [this, more](qint64 written) {
                streamed += written;
                more();
            });
            more();
            return;
        }
        if (!Holds(trickled_, path)) {
            client->write(response);
            if (!Holds(held_, path))
                client->disconnectFromHost();
            return;
        }
        // bodyAt points just past the blank line. The head goes out at once and the body follows
        // byte by byte.
        const qsizetype bodyAt = response.indexOf("\r\n\r\n") + 4;
        client->write(response.left(bodyAt));
        auto* drip = new QTimer(client);
        // sent is mutable per timer and moves one byte per tick. Past the end the timer still
        // fires but writes nothing. The timer is a child of the client socket, so it goes away
        // with it.
        QObject::connect(drip, &QTimer::timeout, client, [client, response, sent = bodyAt]() mutable {
            if (sent < response.size())
                client->write(response.mid(sent++, 1));
        });
        drip->start(100);
    }

    static bool Holds(const std::vector<QByteArray>& paths, const QByteArray& path)
    {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }

    QTcpServer server_;
    std::map<QByteArray, QByteArray> responses_;
    std::vector<QByteArray> silent_;
    std::vector<QByteArray> trickled_;
    std::vector<QByteArray> held_;
    std::vector<QByteArray> endless_;
};

// The exact Content-Length and "Connection: close" let a client tell where the body ends.
QByteArray Response(const QByteArray& status, const QByteArray& body,
                    const QByteArray& type = "text/html; charset=utf-8")
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The body gzip-compressed.
QByteArray Gzip(const QByteArray& body)
{
    z_stream stream{};
    // windowBits 15 + 16 makes zlib write a gzip wrapper instead of a zlib one.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives an upper limit on the output, so a single Z_FINISH call can write it all.
    QByteArray packed(int(deflateBound(&stream, uLong(body.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    // Trims the buffer to what deflate actually wrote.
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

QByteArray GzipResponse(const QByteArray& body)
{
    const QByteArray packed = Gzip(body);
    // Content-Length counts the compressed bytes, not the inflated body.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: " +
           QByteArray::number(packed.size()) + "\r\nConnection: close\r\n\r\n" + packed;
}

const QColor kGreen(0, 200, 0);
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 220);

// The default 8x8 is the size the tests expect back for the small pictures.
QImage Filled(QColor colour, QSize size = QSize(8, 8), QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Png(QColor colour) { return Png(Filled(colour)); }

// Most significant byte first: 0x0102 gives the bytes 00 00 01 02.
QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes;
    for (int shift : {24, 16, 8, 0})
        bytes += char(value >> shift & 0xFF);
    return bytes;
}

// A PNG chunk of the type and data, with its length and check sum.
QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    // As the PNG format requires, the CRC covers the type and data but not the length field.
    const QByteArray typed = type + data;
    return BigEndian32(quint32(data.size())) + typed +
           BigEndian32(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

// A small green PNG whose text chunks (compressed Latin-1 and international ones) each inflate to
// megabytes.
QByteArray PngOfInflatingTexts()
{
    // Four million 'a' bytes compress to a small blob. Ten chunks of each kind therefore carry
    // about 80 MB of text once inflated.
    QByteArray packed(int(compressBound(4'000'000)), '\0');
    uLongf packedSize = uLongf(packed.size());
    const QByteArray text(4'000'000, 'a');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(text.constData()),
              uLong(text.size()), Z_BEST_COMPRESSION);
    packed.resize(qsizetype(packedSize));
    QByteArray texts;
    for (int i = 0; i < 10; ++i) {
        // zTXt data is the keyword, a zero separator, and compression method 0, followed by the
        // blob. iTXt data is the keyword, a zero separator, compression flag 1, method 0, then an
        // empty language tag and an empty translated keyword, each ended by a zero.
        texts += PngChunk("zTXt", QByteArray("Comment\0\0", 9) + packed);
        texts += PngChunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + packed);
    }
    QByteArray png = Png(kGreen);
    // The insert goes 4 bytes before "IDAT", at the first data chunk's length field, so the text
    // chunks sit between the header chunks and the image data.
    return png.insert(png.indexOf("IDAT") - 4, texts);
}

// A 24x24 GIF of four colours as common encoders write it: codes for ever longer strings, widening
// from 3 to 8 bits as the table grows.
QByteArray WideningGif()
{
    // The length is passed explicitly because the bytes contain zeros that would end a C string.
    return QByteArray(
        "\x47\x49\x46\x38\x39\x61\x18\x00\x18\x00\x81\x00\x00\x00\xC8\x00\xDC\x00\x00\x00\x00\xDC\xFF\xFF\xFF\x2C"
        "\x00\x00\x00\x00\x18\x00\x18\x00\x00\x02\x96\x8C\x81\xA3\xC2\x16\x08\xD4\x60\xE2\x81\x43\xE7\x80\x37\x30"
        "\xB9\x1D\x97\x24\x4C\x8E\xB5\x50\x1D\x12\x90\xA6\x93\x4C\xD9\x37\x41\x8F\x97\x6D\x9D\x41\x36\x62\x94\xAA"
        "\xFC\x4A\xB2\x01\xEC\x01\xF2\x71\x88\x9F\x23\x30\xF5\xBB\xB0\x1E\x33\xDD\x94\xA6\xB0\x60\x3E\x25\x8E\x01"
        "\x6B\x75\xE4\xC2\x5F\xEC\x6A\xB4\x78\x89\x82\x25\x9A\xC0\x76\xA1\x10\xA7\x3C\x37\x1C\x47\xA3\x7B\x52\xC6"
        "\x03\xB2\x17\x35\x66\x53\x46\x44\x26\xB2\xD5\x66\xD5\x01\xA6\x45\xC5\xA5\x58\x06\x72\xD6\x92\x26\xB4\x26"
        "\xC3\x30\xE9\x62\x89\x82\x59\x48\x01\x13\x83\x19\x1A\x61\xC7\x12\x97\xA3\xC7\x54\xE2\x94\x24\xB4\xC4\xD7"
        "\x0A\x68\x81\x50\x00\x00\x3B",
        189);
}

// A GIF of one 16x16 frame whose LZW codes, after the first, each name the newest string of the
// table, and once it is full its longest: some 32 KB of codes that expand to hundreds of
// millions of pixels.
QByteArray RunawayGif()
{
    // The length is explicit for the same reason: the header bytes include zeros.
    QByteArray gif("GIF89a\x10\0\x10\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\x10\0\x10\0\0\x02", 30);
    // By the GIF LZW rules, codes below kClear are literal colours and kClear + 1 ends the data.
    // The first table entry a decoder adds is therefore kClear + 2, where next starts.
    constexpr int kClear = 4;
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    int width = 3;
    // Packs each code, width bits wide, least significant bit first, and emits whole bytes as they
    // fill. Example: put(4) and put(0) at width 3 leave 6 bits pending. put(6) then makes bits 4 |
    // 6 << 6 = 0x184, emits 0x84, and keeps 1 pending bit.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += width; count >= 8; count -= 8, bits >>= 8)
            codes += char(bits & 0xFF);
    };
    put(kClear);
    put(0);
    // Each code names the entry the decoder is about to add, so every string is one longer than
    // the one before. Codes are written until they fill 32 KiB.
    for (int next = kClear + 2; codes.size() < 32 * 1024;) {
        put(std::min(next, 4095));
        // The width grows when next reaches the next power of two, capped at 12 bits. Once the
        // table is full, every code stays 4095.
        if (next < 4096 && ++next == 1 << width && width < 12)
            ++width;
    }
    // Image data goes out as sub-blocks of at most 255 bytes, each preceded by its length byte.
    for (qsizetype at = 0; at < codes.size(); at += 255)
        gif += char(std::min<qsizetype>(255, codes.size() - at)) + codes.mid(at, 255);
    // A zero-length sub-block ends the image data, and ';' ends the file.
    return gif + QByteArray("\0;", 2);
}

// A JPEG of 1000x1000 pixels whose small scans repeat so often that, decoded, it would hold a
// thread for tens of seconds.
QByteArray EndlessScansJpeg()
{
    return WithRepeatedScan(ProgressiveJpeg(QSize(1000, 1000)), WebPanel::kMaxBytes, WebPanel::kMaxBytes);
}

// A JPEG of 1000x1000 pixels of as many scans as a real picture may have: it decodes, slowly.
QByteArray SlowJpeg() { return WithRepeatedScan(ProgressiveJpeg(QSize(1000, 1000)), kMaxJpegScans, WebPanel::kMaxBytes); }

// Records each address instead of opening it, so tests can check which links the panel handed on.
class RecordingBrowser final : public SystemBrowser {
public:
    std::vector<QUrl> opened;
    void Open(const QUrl& address) override { opened.push_back(address); }
};

struct Outcome {
    // Counts DownloadComplete signals; completed and failed collect the addresses those signals
    // carry.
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
    // Disconnecting every receiver keeps the lambdas that capture the local outcome from firing
    // after it is gone. It also drops any connection a test made to these signals before calling
    // Navigate.
    QObject::disconnect(&panel, &WebPanel::DownloadComplete, nullptr, nullptr);
    QObject::disconnect(&panel, &WebPanel::DocumentComplete, nullptr, nullptr);
    QObject::disconnect(&panel, &WebPanel::NavigateError, nullptr, nullptr);
    return outcome;
}

// Where the panel shows this colour (an empty rectangle when nowhere).
QRect Area(WebPanel& panel, QColor colour)
{
    // Joins a 1x1 rectangle for each exact match, giving the bounding box of all matching pixels.
    // Scattered matches therefore yield one rectangle that covers them all.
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
            // Exact colour equality on every pixel; returns false at the first pixel that differs.
            if (shown.pixelColor(x, y) != colour)
                return false;
        }
    }
    return true;
}

void Click(QWidget* widget, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Press carries the left button as held and release carries no buttons. Both are delivered
        // synchronously through sendEvent.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// One server, one browser and one WebTransfers are shared by every panel in a test. Tests that
// loop over cases create their own LoopbackWebServer per case so answers and counters stay
// separate.
class WebPanelTest : public ::testing::Test {
protected:
    LoopbackWebServer server;
    RecordingBrowser browser;
    WebTransfers transfers;
};

TEST_F(WebPanelTest, ShowsAPageFetchedOverHttp)
{
    server.Answer("/ad", Response("200 OK", "<html><body><p>今日特惠</p></body></html>"));
    WebPanel panel(nullptr, browser, transfers);
    const QString address = server.Address(QStringLiteral("/ad"));
    const Outcome outcome = Navigate(panel, address);
    // The page itself counts as one download.
    EXPECT_EQ(outcome.downloads, 1);
    EXPECT_EQ(outcome.completed, QStringList{address});
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(panel.toPlainText(), QStringLiteral("今日特惠"));
    // The panel offers no context menu.
    EXPECT_EQ(panel.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(WebPanelTest, AnErrorAnswerIsANavigationError)
{
    WebPanel panel(nullptr, browser, transfers);
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/missing")));
    EXPECT_EQ(outcome.failed.size(), 1);
    EXPECT_EQ(outcome.downloads, 0);
    EXPECT_TRUE(panel.toPlainText().isEmpty());
}

TEST_F(WebPanelTest, OnlyWebAddressesAreLoaded)
{
    // Every refused address, the empty one included, must fail with NavigateError carrying exactly
    // the string given.
    for (const QString& address : {QString(), QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://127.0.0.1/x"),
                                  QStringLiteral("javascript:alert(1)"), QStringLiteral("http:///nohost"),
                                  QStringLiteral("not an address")}) {
        WebPanel panel(nullptr, browser, transfers);
        const Outcome outcome = Navigate(panel, address);
        EXPECT_EQ(outcome.failed, QStringList{address}) << address.toStdString();
        EXPECT_TRUE(panel.toPlainText().isEmpty());
    }
    // The scheme check ignores case.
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
    WebPanel panel(nullptr, browser, transfers);
    panel.resize(200, 120);
    panel.show();
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/ads/banner.html")));
    ASSERT_EQ(outcome.completed.size(), 1);
    EXPECT_TRUE(panel.toPlainText().contains(QStringLiteral("特惠")));
    // The green picture fills exactly its 20x20 box at the top left.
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
    // The click goes to the viewport, where the panel's mouse handling receives it.
    Click(panel.viewport(), picture.center());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], QUrl(server.Address(QStringLiteral("/ads/more.html"))));
    // The predicate is never true, so this just pumps for 200 ms, giving any navigation the click
    // might start time to happen.
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(panel.toPlainText().contains(QStringLiteral("特惠")));
    // The link was handed on but never fetched by the panel.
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

    // Five ways a picture can fail: a 404, bytes that are no picture, a body over kMaxBytes, a
    // file address, and a relative name the server does not know.
    server.Answer("/page", Response("200 OK", QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                                                             "href=\"%1\"></head><body bgcolor=\"#ffffff\">"
                                                             "<img src=\"missing.png\"><img src=\"words.png\">"
                                                             "<img src=\"huge.png\"><img src=\"%2\">"
                                                             "<img src=\"red.png\"></body></html>")
                                                  .arg(localSheet, localPicture)
                                                  .toUtf8()));
    server.Answer("/words.png", Response("200 OK", "no picture here", "image/png"));
    server.Answer("/huge.png", Response("200 OK", QByteArray(WebPanel::kMaxBytes + 1024, 'x'), "image/png"));
    WebPanel panel(nullptr, browser, transfers);
    panel.resize(120, 60);
    panel.show();
    // A relative name must not reach the program's own folder either.
    const QString folder = QDir::currentPath();
    // The current directory is set to the folder that holds red.png, so a lookup on disk by the
    // relative name would find it. It is restored right after.
    ASSERT_TRUE(QDir::setCurrent(local.path()));
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/page")));
    QDir::setCurrent(folder);
    EXPECT_EQ(outcome.completed.size(), 1);
    // An all-white panel shows that no picture and no local style sheet reached the screen.
    EXPECT_TRUE(ShowsOnly(panel, Qt::white));
}

TEST_F(WebPanelTest, TransfersAreGivenUpAtTheTimeLimit)
{
    server.Answer("/page", Response("200 OK", "<p>文字</p><img src=\"/silent.gif\">"));
    server.KeepSilent("/silent.gif");
    server.KeepSilent("/silent-page");
    // The 200 body bytes at one per 100 ms take about 20 s, far past the 600 ms limit given to the
    // panel.
    server.Trickle("/trickled-page", Response("200 OK", QByteArray(200, 'x')));
    WebPanel panel(nullptr, browser, transfers, 600);

    // The page's text shows while its picture does not answer; the page is complete once the
    // picture has been given up.
    bool textWhileWaiting = false;
    // The zero-delay single shot reads the text once control returns to the event loop, after the
    // handlers for DownloadComplete have run. Navigate drops this connection once it returns.
    QObject::connect(&panel, &WebPanel::DownloadComplete, [&] {
        QTimer::singleShot(0, &panel, [&] { textWhileWaiting = panel.toPlainText().startsWith(QStringLiteral("文字")); });
    });
    const Outcome outcome = Navigate(panel, server.Address(QStringLiteral("/page")));
    EXPECT_EQ(outcome.completed.size(), 1);
    // The silent picture is asked for exactly once; it is not retried after the time limit.
    EXPECT_EQ(std::count(server.asked.begin(), server.asked.end(), QByteArray("/silent.gif")), 1);
    EXPECT_TRUE(textWhileWaiting);
    EXPECT_TRUE(panel.toPlainText().startsWith(QStringLiteral("文字")));

    // A page that does not answer, or that keeps arriving a byte at a time, fails.
    for (const QString& path : {QStringLiteral("/silent-page"), QStringLiteral("/trickled-page")})
        EXPECT_EQ(Navigate(panel, server.Address(path)).failed.size(), 1) << path.toStdString();
}

// What the panel holds for a picture the page names: its decoded frame, or the 1x1 nothing it
// shows for a picture it has dropped.
QSize PictureSize(WebPanel& panel, const QString& name)
{
    // Looks up the resource by the name as written in the page's markup, so callers pass the src
    // text, such as "still.png", not the resolved address.
    return panel.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
}

TEST_F(WebPanelTest, TransfersStopAtTheSizeLimitAsTheBytesArrive)
{
    const qint64 limit = WebPanel::kMaxBytes;
    const QByteArray text = QByteArray(1000, 'a') + ' ';
    // Each case sets up its own server, then states whether the page should complete and show
    // text.
    const struct {
        const char* what;
        const char* path;
        std::function<void(LoopbackWebServer&)> serve;
        bool shown;
    } cases[] = {
        {"a declared length over the limit, the body still to come", "/declared",
         [&](LoopbackWebServer& s) {
             // Only "<p>" follows a header that declares limit + 1 bytes, and the connection is
             // held open. The page must fail on the declared length alone.
             s.Hold("/declared", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                     QByteArray::number(limit + 1) + "\r\n\r\n<p>");
         },
         false},
        {"an endless chunked page", "/endless", [](LoopbackWebServer& s) { s.Endless("/endless", "text/html"); }, false},
        {"a gzip bomb: a small body that inflates past the limit", "/bomb",
         [&](LoopbackWebServer& s) { s.Hold("/bomb", GzipResponse(QByteArray(4 * limit, ' '))); }, false},
        {"a compressed page that inflates within the limit", "/packed",
         [&](LoopbackWebServer& s) { s.Answer("/packed", GzipResponse("<p>" + text + "</p>")); }, true},
        {"an endless picture on a page", "/with-endless-picture",
         [](LoopbackWebServer& s) {
             // The page completes and shows its text even though its picture never ends.
             s.Answer("/with-endless-picture", Response("200 OK", "<p>文字</p><img src=\"/endless.png\">"));
             s.Endless("/endless.png", "image/png");
         },
         true},
    };
    for (const auto& c : cases) {
        // A fresh server per case, so streamed counts only that case's bytes.
        LoopbackWebServer web;
        c.serve(web);
        WebPanel panel(nullptr, browser, transfers);
        const Outcome outcome = Navigate(panel, web.Address(QString::fromLatin1(c.path)));
        EXPECT_EQ(outcome.completed.size(), c.shown ? 1 : 0) << c.what;
        EXPECT_EQ(outcome.failed.size(), c.shown ? 0 : 1) << c.what;
        EXPECT_EQ(!panel.toPlainText().isEmpty(), c.shown) << c.what;
        // What the server could hand on beyond the limit is what the sockets' buffers hold.
        EXPECT_LT(web.streamed, limit + 16 * 1024 * 1024) << c.what;
    }
}

// The body zlib-compressed, as a deflate body is sent.
QByteArray Deflate(const QByteArray& body)
{
    // compress2 writes the zlib format, with header and checksum, which is what a "deflate" body
    // carries.
    QByteArray packed(int(compressBound(uLong(body.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.constData()),
              uLong(body.size()), Z_BEST_COMPRESSION);
    packed.resize(qsizetype(packedSize));
    return packed;
}

TEST_F(WebPanelTest, RedirectsAreFollowedToWebAddressesOnly)
{
    const auto redirect = [](const QByteArray& to) {
        // An empty body and "Connection: close" let the redirect end as soon as its head arrives.
        return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    const QByteArray packed = Deflate("<p>压缩的页面</p>");
    server.Answer("/moved", redirect("/new/page.html"));
    server.Answer("/new/page.html", Response("200 OK", "<p>文字</p><img src=\"still.png\">"));
    server.Answer("/new/still.png", Response("200 OK", Png(kGreen), "image/png"));
    server.Answer("/deflated", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: deflate\r\n"
                               "Content-Length: " + QByteArray::number(packed.size()) + "\r\nConnection: close\r\n\r\n" + packed);
    server.Answer("/to-deflated", redirect("/deflated"));
    server.Answer("/loop", redirect("/loop"));
    // A redirect to a file address must fail rather than be followed.
    server.Answer("/to-file", redirect("file:///etc/hostname"));
    WebPanel panel(nullptr, browser, transfers);

    // The page shows where the redirect led; its pictures are asked for there.
    EXPECT_EQ(Navigate(panel, server.Address(QStringLiteral("/moved"))).completed.size(), 1);
    EXPECT_TRUE(panel.toPlainText().startsWith(QStringLiteral("文字")));
    // The picture resolves against the redirected page at /new/, so the server answers it from
    // /new/still.png with the 8x8 green PNG.
    EXPECT_EQ(PictureSize(panel, QStringLiteral("still.png")), QSize(8, 8));
    EXPECT_EQ(Navigate(panel, server.Address(QStringLiteral("/to-deflated"))).completed.size(), 1);
    EXPECT_EQ(panel.toPlainText(), QStringLiteral("压缩的页面"));

    for (const QString& path : {QStringLiteral("/loop"), QStringLiteral("/to-file")}) {
        // Cleared so the count below covers only this navigation.
        server.asked.clear();
        EXPECT_EQ(Navigate(panel, server.Address(path)).failed.size(), 1) << path.toStdString();
        // The initial request plus at most kMaxRedirects followed redirects; the self-redirecting
        // /loop must stop within that.
        EXPECT_LE(server.asked.size(), std::size_t(1 + WebTransfer::kMaxRedirects)) << path.toStdString();
    }
}

TEST(WebPanelPictureCost, AGifFrameIsCountedPixelByPixelAsItsDecoderReadsIt)
{
    const QByteArray gif = WideningGif();
    // With a budget of exactly 24 × 24 pixels the bytes come back unchanged. One pixel less gives
    // nullopt, so the count is exact to the pixel.
    EXPECT_EQ(DecodableBytes(gif, PictureFormat::Gif, 24 * 24), gif);
    EXPECT_EQ(DecodableBytes(gif, PictureFormat::Gif, 24 * 24 - 1), std::nullopt);
}

TEST_F(WebPanelTest, PicturesAreBoundedBeforeTheyAreDecoded)
{
    // Pictures larger than this side are scaled down to fit it.
    const int side = PagePicture::kMaxSide;
    const struct {
        const char* what;
        QByteArray picture;
        QSize shown;
    } cases[] = {
        {"a picture larger than a panel can show is scaled down", Png(Filled(kGreen, QSize(side + 88, (side + 88) / 2))),
         QSize(side, side / 2)},
        {"a large animation keeps its first frame, scaled down",
         AnimatedGif({Filled(kRed, QSize(side + 40, side + 40)), Filled(kBlue, QSize(side + 40, side + 40))}, 100),
         QSize(side, side)},
        {"a picture too large to decode is dropped", Png(Filled(Qt::white, QSize(5000, 5000), QImage::Format_Mono)),
         QSize(1, 1)},
        {"a progressive JPEG shows", ProgressiveJpeg(QSize(40, 30)), QSize(40, 30)},
        {"a JPEG of as many scans as a real picture may have shows, scaled down",
         SlowJpeg(), QSize(side, side)},
        {"a JPEG of endless scans is dropped", EndlessScansJpeg(), QSize(1, 1)},
        {"a PNG whose texts inflate to megabytes shows, its texts unread", PngOfInflatingTexts(), QSize(8, 8)},
        {"a GIF whose codes widen as its table grows shows", WideningGif(), QSize(24, 24)},
        {"a GIF frame whose codes expand far past its pixels is dropped", RunawayGif(), QSize(1, 1)},
    };
    for (const auto& c : cases) {
        LoopbackWebServer web;
        web.Answer("/page", Response("200 OK", "<p>文字</p><img src=\"/pic\">"));
        // Every picture is served as image/png whatever its format. The JPEG and GIF cases only
        // pass if the panel goes by the bytes rather than the declared type.
        web.Answer("/pic", Response("200 OK", c.picture, "image/png"));
        WebPanel panel(nullptr, browser, transfers);
        EXPECT_EQ(Navigate(panel, web.Address(QStringLiteral("/page"))).completed.size(), 1) << c.what;
        // A size of 1x1 means the picture was dropped.
        EXPECT_EQ(PictureSize(panel, QStringLiteral("/pic")), c.shown) << c.what;
        EXPECT_TRUE(panel.toPlainText().startsWith(QStringLiteral("文字"))) << c.what;
    }
}

TEST_F(WebPanelTest, APageFetchesAndKeepsABoundedNumberOfPictures)
{
    // Many small pictures: only the first ones are asked for.
    QByteArray many;
    // 100 pictures on one page, more than the panel fetches.
    for (int i = 0; i < 100; ++i) {
        many += "<img src=\"/small" + QByteArray::number(i) + ".png\">";
        server.Answer("/small" + QByteArray::number(i) + ".png", Response("200 OK", Png(kGreen), "image/png"));
    }
    server.Answer("/many", Response("200 OK", many));
    WebPanel panel(nullptr, browser, transfers);
    EXPECT_EQ(Navigate(panel, server.Address(QStringLiteral("/many"))).completed.size(), 1);
    // One request for the page plus kMaxPictures for pictures; the rest are never asked for.
    EXPECT_EQ(server.asked.size(), 1 + WebPanel::kMaxPictures);

    // Large pictures: those that no longer fit in what the page's pictures may take are dropped.
    const QByteArray large = Png(Filled(kGreen, QSize(PagePicture::kMaxSide + 8, PagePicture::kMaxSide + 8)));
    // Each large picture is scaled to kMaxSide square and counted at 4 bytes per pixel.
    const qint64 largeBytes = qint64(PagePicture::kMaxSide) * PagePicture::kMaxSide * 4;
    QByteArray page;
    for (int i = 0; i < 24; ++i) {
        page += "<img src=\"/large" + QByteArray::number(i) + ".png\">";
        server.Answer("/large" + QByteArray::number(i) + ".png", Response("200 OK", large, "image/png"));
    }
    server.Answer("/large", Response("200 OK", page));
    EXPECT_EQ(Navigate(panel, server.Address(QStringLiteral("/large"))).completed.size(), 1);
    int kept = 0;
    for (int i = 0; i < 24; ++i)
        kept += PictureSize(panel, QStringLiteral("/large%1.png").arg(i)) != QSize(1, 1);
    // Whole pictures only: a budget worth 2.5 large pictures would keep 2.
    EXPECT_EQ(kept, WebPanel::kMaxPictureBytes / largeBytes);
}

TEST_F(WebPanelTest, TheWindowStaysFreeWhilePicturesDecode)
{
    // Pictures that each hold a thread for a while, and one that would hold it for tens of seconds.
    const QByteArray slow = SlowJpeg();
    QByteArray page = "<p>文字</p><img src=\"/endless.jpg\">";
    // The endless JPEG is listed before the four slow ones.
    server.Answer("/endless.jpg", Response("200 OK", EndlessScansJpeg(), "image/jpeg"));
    for (int i = 0; i < 4; ++i) {
        page += "<img src=\"/slow" + QByteArray::number(i) + ".jpg\">";
        server.Answer("/slow" + QByteArray::number(i) + ".jpg", Response("200 OK", slow, "image/jpeg"));
    }
    server.Answer("/page", Response("200 OK", page));
    WebPanel panel(nullptr, browser, transfers);
    panel.show();

    const LongestHold hold;
    EXPECT_EQ(Navigate(panel, server.Address(QStringLiteral("/page"))).completed.size(), 1);
    // Decoded on the window's thread, the endless picture alone held it for some 27 s; the bound
    // is the give-up time, well above what a loaded machine's passes of the event loop take.
    EXPECT_LT(hold.Ms(), PictureDecoder::kGiveUpMs);
    // The endless picture is given up and dropped, while the four slow ones finish at the scaled
    // size.
    EXPECT_EQ(PictureSize(panel, QStringLiteral("/endless.jpg")), QSize(1, 1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PictureSize(panel, QStringLiteral("/slow%1.jpg").arg(i)), QSize(PagePicture::kMaxSide, PagePicture::kMaxSide));
}

TEST_F(WebPanelTest, APanelNavigatedElsewhereOrDestroyedWhileItsPicturesDecodeIsSafe)
{
    const QByteArray slow = SlowJpeg();
    QByteArray page;
    for (int i = 0; i < 4; ++i) {
        page += "<img src=\"/slow" + QByteArray::number(i) + ".jpg\">";
        server.Answer("/slow" + QByteArray::number(i) + ".jpg", Response("200 OK", slow, "image/jpeg"));
    }
    server.Answer("/slow", Response("200 OK", page));
    server.Answer("/next", Response("200 OK", "<img src=\"/slow0.jpg\" width=\"20\" height=\"20\">"));
    // Navigates, waits for the page plus its four pictures to be asked for (five requests), then
    // pumps 20 ms more so that decoding is under way.
    const auto whilePicturesDecode = [&](WebPanel& panel) {
        server.asked.clear();
        panel.Navigate(server.Address(QStringLiteral("/slow")));
        PumpUntil([&] { return server.asked.size() == 5; });
        PumpUntil([] { return false; }, 20);
    };

    // The next page shows its own picture of the same address, decoded anew.
    WebPanel panel(nullptr, browser, transfers);
    panel.resize(100, 60);
    panel.show();
    whilePicturesDecode(panel);
    EXPECT_EQ(Navigate(panel, server.Address(QStringLiteral("/next"))).completed.size(), 1);
    // The /next page's width and height attributes do not change the resource: slow0.jpg is
    // decoded again for this page, at kMaxSide.
    EXPECT_EQ(PictureSize(panel, QStringLiteral("/slow0.jpg")), QSize(PagePicture::kMaxSide, PagePicture::kMaxSide));

    auto doomed = std::make_unique<WebPanel>(nullptr, browser, transfers);
    whilePicturesDecode(*doomed);
    // Destroys the panel while its decodes run. The pump then waits until no given-up decoder is
    // still running.
    doomed.reset();
    PumpUntil([] { return PictureDecoder::GivenUpRunning() == 0; });
    EXPECT_EQ(PictureDecoder::GivenUpRunning(), 0);
}

// The deepest nesting of tables in the frame and the number of table cells within it.
std::pair<int, int> Tables(QTextFrame* frame)
{
    // Recursive. The depth counts tables along the deepest path, and the cells add rows × columns
    // of every table. Example: a table holding a 2x2 table in a cell gives depth 2 and the outer
    // cells plus 4.
    const auto* table = qobject_cast<QTextTable*>(frame);
    int depth = 0;
    int cells = table ? table->rows() * table->columns() : 0;
    for (QTextFrame* child : frame->childFrames()) {
        const auto [childDepth, childCells] = Tables(child);
        depth = std::max(depth, childDepth);
        cells += childCells;
    }
    return {depth + (table ? 1 : 0), cells};
}

TEST_F(WebPanelTest, PagesALayoutWouldChokeOnAreCutBeforeTheyAreLaidOut)
{
    QByteArray deep;
    // 600 repeats that are never closed, about 3,000 open elements including 600 nested tables.
    for (int i = 0; i < 600; ++i)
        deep += "<div>d<table><tr><td>t<ul><li>u<blockquote>q<b>b";
    QByteArray table = "<table>";
    for (int row = 0; row < 300; ++row)
        table += "<tr>" + QByteArray(50, 'c').replace("c", "<td>c</td>") + "</tr>";
    QByteArray words;
    // 200,000 two-letter words, 600,000 characters in all.
    for (int i = 0; i < 200000; ++i)
        words += "ab ";
    QByteArray spaced;
    // The same table markup with a space after each '<', held to the same bounds.
    for (int i = 0; i < 40; ++i)
        spaced += "< table>< tr>< td>";
    QByteArray spans;
    for (int i = 0; i < 100; ++i)
        spans += "<table><tr><td colspan=1000000 rowspan=1000000>s</td></tr></table>";
    const struct {
        const char* what;
        QByteArray page;
    } cases[] = {
        {"deeply nested elements", deep},
        {"one very long word", "<p>" + QByteArray(1000000, 'w') + "</p>"},
        {"a table of 300 x 50 cells", table},
        {"a long text", words},
        {"tables written with a space after each '<'", spaced},
        {"cells spanning a million columns and rows", spans},
    };
    for (const auto& c : cases) {
        LoopbackWebServer web;
        web.Answer("/page", Response("200 OK", c.page));
        WebPanel panel(nullptr, browser, transfers);
        panel.resize(82, 80);
        panel.show();
        EXPECT_EQ(Navigate(panel, web.Address(QStringLiteral("/page"))).completed.size(), 1) << c.what;
        // grab lays out and paints the page, so a page that chokes the layout would stall here.
        panel.grab();
        const QString text = panel.toPlainText();
        EXPECT_FALSE(text.trimmed().isEmpty()) << c.what;
        EXPECT_LE(text.size(), HtmlLimits::kMaxText + HtmlLimits::kMaxElements) << c.what;
        qsizetype longestWord = 0;
        // Splits on whitespace to find the longest unbroken word.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s")), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, word.size());
        EXPECT_LE(longestWord, HtmlLimits::kMaxWord) << c.what;
        const auto [tableDepth, cells] = Tables(panel.document()->rootFrame());
        EXPECT_LE(tableDepth, HtmlLimits::kMaxTableDepth) << c.what;
        EXPECT_LE(cells, PageMeasure::kMaxGridCells) << c.what;
    }
}

TEST_F(WebPanelTest, HostileMarkupBuildsNoMoreThanThePanelLaysOut)
{
    HostileMarkup markup(20261213);
    std::vector<QByteArray> pages;
    for (int i = 0; i < 2000; ++i) {
        pages.push_back(markup.NextPage());
        server.Answer("/" + QByteArray::number(i), Response("200 OK", pages.back()));
    }
    WebPanel panel(nullptr, browser, transfers);
    panel.resize(82, 80);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The page's markup is printed if it fails, so a failing page can be reproduced.
        ASSERT_EQ(Navigate(panel, server.Address(QStringLiteral("/%1").arg(i))).completed.size(), 1) << pages[i].data();
        const QTextDocument& built = *panel.document();
        const auto [tableDepth, cells] = Tables(built.rootFrame());
        EXPECT_LE(tableDepth, PageMeasure::kMaxTableDepth) << pages[i].data();
        EXPECT_LE(cells, PageMeasure::kMaxGridCells) << pages[i].data();
        // Besides tables, the block and character counts of the built document must stay within
        // PageMeasure's bounds.
        EXPECT_LE(built.blockCount(), PageMeasure::kMaxBlocks) << pages[i].data();
        EXPECT_LE(built.characterCount(), PageMeasure::kMaxCharacters) << pages[i].data();
    }
}

// Over the distinct fonts of the document's text, as the view resolves them (families, size,
// weight, slant), the writing systems each shows, Latin with the common characters as the text
// layout takes them.
int FontsTimesWritingSystems(const QTextDocument& document)
{
    // The key joins the resolved families, point and pixel size, weight, slant and vertical
    // alignment, so each distinct rendering gets its own entry.
    std::map<QString, std::set<int>> fonts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QFont font = format.font().resolve(document.defaultFont());
            const QString key = font.families().join(QLatin1Char('|')) +
                                QStringLiteral("/%1pt/%2px/%3/%4/%5")
                                    .arg(font.pointSizeF())
                                    .arg(font.pixelSize())
                                    .arg(font.weight())
                                    .arg(font.italic())
                                    .arg(format.verticalAlignment());
            for (const uint character : it.fragment().text().toUcs4())
                fonts[key].insert(std::max<int>(QChar::script(character), QChar::Script_Latin));
        }
    }
    int pairs = 0;
    // Two fonts that each show Han and Latin give 4.
    for (const auto& [key, scripts] : fonts)
        pairs += int(scripts.size());
    return pairs;
}

bool LooksUpNoFallbackFonts(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            // True only when every fragment's resolved font forbids font merging. An empty
            // document also gives true.
            if (!(it.fragment().charFormat().font().resolve(document.defaultFont()).styleStrategy() &
                  QFont::NoFontMerging))
                return false;
        }
    }
    return true;
}

TEST_F(WebPanelTest, APageOfManyFontsOverManyWritingSystemsShowsInAFewFonts)
{
    const QByteArray everyScript = HostileMarkup::Letters().join(QString()).toUtf8();
    // A slice of 22 entries of Letters, starting at index 60.
    const QByteArray someScripts = HostileMarkup::Letters().mid(60, 22).join(QString()).toUtf8();
    QByteArray sizes, families, faces, generic, weights;
    // Sizes from 8 to 71 px, 64 in all.
    for (int px = 8; px < 72; ++px)
        sizes += "<p style=\"font-size:" + QByteArray::number(px) + "px\">" + everyScript + "</p>";
    for (int i = 0; i < 66; ++i)
        families += "<p style=\"font-family:Unknown" + QByteArray::number(i) + "\">" + everyScript + "</p>";
    for (int i = 0; i < 300; ++i)
        faces += "<font face=\"Face" + QByteArray::number(i) + "\">" + someScripts + "</font> ";
    for (const char* family : {"serif", "sans-serif", "monospace", "cursive", "fantasy"})
        generic += QByteArray("<p style=\"font-family:") + family + "\">" + everyScript + "<b>" + everyScript +
                   "</b><i>" + everyScript + "<b>" + everyScript + "</b></i></p>";
    // Weights 100 to 900 in steps of 100, nine in all.
    for (int weight = 100; weight <= 900; weight += 100)
        weights += "<p style=\"font-weight:" + QByteArray::number(weight) + "\">" + everyScript + "</p>";
    // Past the font bound a page shows in one font; within it, as built; either way the writing
    // systems beyond those of GBK text show as U+FFFD.
    const struct {
        const char* what;
        QByteArray page;
        bool oneFont;
    } cases[] = {
        {"all writing systems in 64 sizes", sizes, true},
        {"all writing systems in 66 unknown families", families, true},
        {"22 writing systems in 300 font faces", faces, true},
        {"all writing systems in generic families, bold and italic", generic, true},
        {"all writing systems in nine weights", weights, true},
        {"all writing systems in one font", everyScript, false},
    };
    for (const auto& c : cases) {
        LoopbackWebServer web;
        web.Answer("/page", Response("200 OK", c.page));
        WebPanel panel(nullptr, browser, transfers);
        EXPECT_EQ(Navigate(panel, web.Address(QStringLiteral("/page"))).completed.size(), 1) << c.what;
        EXPECT_LE(FontsTimesWritingSystems(*panel.document()), PageMeasure::kMaxFontScripts) << c.what;
        EXPECT_EQ(LooksUpNoFallbackFonts(*panel.document()), c.oneFont) << c.what;
        EXPECT_TRUE(panel.toPlainText().contains(QStringLiteral("\uFFFD"))) << c.what;
    }

    // An advert of a few sizes and weights over Chinese and Latin text shows in its fonts.
    server.Answer("/advert", Response("200 OK", "<p style=\"font-size:12px\">今日特惠 Sale 2024</p>"
                                                "<p style=\"font-size:18px; font-family:'WenQuanYi Micro Hei'\">"
                                                "<b>大奖 100 元</b></p><font size=\"5\">金币<i>x2</i></font>"));
    WebPanel panel(nullptr, browser, transfers);
    EXPECT_EQ(Navigate(panel, server.Address(QStringLiteral("/advert"))).completed.size(), 1);
    const QTextDocument& shown = *panel.document();
    // The advert stays within the bound, so fallback fonts stay allowed.
    EXPECT_FALSE(LooksUpNoFallbackFonts(shown));
    std::set<std::pair<int, bool>> sizesAndWeights;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QFont font = it.fragment().charFormat().font().resolve(shown.defaultFont());
            // Sizes given in points are converted at 4/3 pixels per point: 9 pt gives 12 px.
            sizesAndWeights.emplace(font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 4 / 3),
                                    font.bold());
        }
    }
    // The 12 px regular text and the 18 px bold text both survive.
    EXPECT_TRUE(sizesAndWeights.count({12, false})) << sizesAndWeights.size();
    EXPECT_TRUE(sizesAndWeights.count({18, true})) << sizesAndWeights.size();
    EXPECT_TRUE(panel.toPlainText().startsWith(QStringLiteral("今日特惠 Sale 2024\n大奖 100 元"))) << panel.toPlainText().toStdString();
}

TEST_F(WebPanelTest, HostileFontPagesShowWithinTheFontBound)
{
    HostileMarkup markup(20261214);
    std::vector<QByteArray> pages;
    for (int i = 0; i < 300; ++i) {
        pages.push_back(markup.NextFontPage());
        server.Answer("/" + QByteArray::number(i), Response("200 OK", pages.back()));
    }
    WebPanel panel(nullptr, browser, transfers);
    panel.resize(82, 80);
    int shownAsBuilt = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ASSERT_EQ(Navigate(panel, server.Address(QStringLiteral("/%1").arg(i))).completed.size(), 1) << pages[i].data();
        EXPECT_LE(FontsTimesWritingSystems(*panel.document()), PageMeasure::kMaxFontScripts) << pages[i].data();
        shownAsBuilt += !LooksUpNoFallbackFonts(*panel.document());
    }
    // The generator makes pages on both sides of the bound.
    EXPECT_GT(shownAsBuilt, 50);
    EXPECT_LT(shownAsBuilt, 250);
}

} // namespace
