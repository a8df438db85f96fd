#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <thread>

#include "EventPump.h"
#include "support/HostileAnswers.h"
#include "support/HostileWebServer.h"
#include "platform/SystemBrowser.h"
#include "platform/WebPanel.h"

namespace {

class NoBrowser final : public SystemBrowser {
public:
    void Open(const QUrl&) override {}
};

// The processor time this process has taken, all its threads together.
qint64 ProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

struct Outcome {
    int completed = 0;
    int failed = 0;
    qint64 tookMs = 0;
};

// Navigates and runs the event loop until the page is complete or has failed, at most waitMs.
Outcome Navigate(WebPanel& panel, const QString& address, int waitMs)
{
    Outcome outcome;
    QObject::connect(&panel, &WebPanel::DocumentComplete, [&] { ++outcome.completed; });
    QObject::connect(&panel, &WebPanel::NavigateError, [&] { ++outcome.failed; });
    QElapsedTimer took;
    took.start();
    panel.Navigate(address);
    PumpUntil([&] { return outcome.completed + outcome.failed > 0; }, waitMs);
    outcome.tookMs = took.elapsed();
    QObject::disconnect(&panel, &WebPanel::DocumentComplete, nullptr, nullptr);
    QObject::disconnect(&panel, &WebPanel::NavigateError, nullptr, nullptr);
    return outcome;
}

// Once a transfer has been given up its connection is closed, what the server could push is what
// the sockets' buffers hold, and the panel's threads are quiet.
void ExpectGivenUp(const HostileWebServer& server, const QByteArray& path, const char* what)
{
    EXPECT_TRUE(PumpUntil([&] { return server.Open(path) == 0; })) << what;
    EXPECT_EQ(server.Asked(path), 1) << what;
    EXPECT_LT(server.Sent(path), 16 * 1024 * 1024) << what;
    const qint64 before = ProcessorMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(ProcessorMs() - before, 100) << what;
}

// With the time limit far away, each transfer ends on the bytes it has read of its header or
// framing.
TEST(WebPanelHostileServer, AnswersThatNeverEndAreGivenUpOnTheirHeaderAndFramingBytes)
{
    NoBrowser browser;
    WebTransfers transfers;
    for (const HostileAnswer& answer : HostileAnswers()) {
        HostileWebServer server;
        const QByteArray endless = answer.serve(server, "/answer");
        WebPanel panel(nullptr, browser, transfers);
        // Far beyond what reading a few hundred kilobytes takes, and short of the time limit.
        const Outcome outcome = Navigate(panel, server.Address("/answer"), 20000);
        EXPECT_EQ(outcome.completed, answer.pageShown ? 1 : 0) << answer.what;
        EXPECT_EQ(outcome.failed, answer.pageShown ? 0 : 1) << answer.what;
        if (answer.pageShown) {
            EXPECT_TRUE(panel.toPlainText().startsWith(QStringLiteral("text"))) << answer.what;
        }
        ExpectGivenUp(server, endless, answer.what);
    }
}

// A header that comes a byte every half second stays within every byte limit: it is given up
// once its time limit has passed, as a page and as a picture.
TEST(WebPanelHostileServer, AHeaderDrippedAByteAtATimeIsGivenUpAtTheTimeLimit)
{
    constexpr int kTimeoutMs = 1500;
    const QByteArray dripped = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX-Slow: " + QByteArray(200, 'a');
    const QByteArray page = "<p>text</p><img src=\"/drip\">";
    NoBrowser browser;
    WebTransfers transfers;
    for (const bool asPicture : {false, true}) {
        HostileWebServer server;
        server.Drip("/drip", dripped, 500);
        server.Answer("/page", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                   QByteArray::number(page.size()) + "\r\n\r\n" + page);
        WebPanel panel(nullptr, browser, transfers, kTimeoutMs);
        const Outcome outcome = Navigate(panel, server.Address(asPicture ? "/page" : "/drip"), 20000);
        EXPECT_EQ(outcome.completed + outcome.failed, 1) << asPicture;
        EXPECT_EQ(outcome.completed, asPicture ? 1 : 0);
        EXPECT_GE(outcome.tookMs, kTimeoutMs) << asPicture;
        ExpectGivenUp(server, "/drip", asPicture ? "as a picture" : "as a page");
    }
}

// A page dropped while its transfers wait, for another page or with its panel, closes their
// connections at once, long before their time limit.
TEST(WebPanelHostileServer, APageDroppedClosesTheConnectionsOfItsTransfers)
{
    const QByteArray held = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100\r\n\r\n<p>";
    const QByteArray page = "<p>text</p><img src=\"/held-picture\">";
    NoBrowser browser;
    WebTransfers transfers;
    HostileWebServer server;
    server.Hold("/held", held);
    server.Hold("/held-picture", held);
    server.Answer("/page", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                               QByteArray::number(page.size()) + "\r\n\r\n" + page);
    server.Answer("/other", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 3\r\n\r\n<p>");

    auto panel = std::make_unique<WebPanel>(nullptr, browser, transfers);
    panel->Navigate(server.Address("/held"));
    ASSERT_TRUE(PumpUntil([&] { return server.Open("/held") == 1; }));
    EXPECT_EQ(Navigate(*panel, server.Address("/other"), 5000).completed, 1);
    EXPECT_TRUE(PumpUntil([&] { return server.Open("/held") == 0; }));

    panel->Navigate(server.Address("/page"));
    ASSERT_TRUE(PumpUntil([&] { return server.Open("/held-picture") == 1; }));
    panel.reset();
    EXPECT_TRUE(PumpUntil([&] { return server.Open("/held-picture") == 0; }));
}

} // namespace
