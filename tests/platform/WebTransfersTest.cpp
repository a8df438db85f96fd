#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

#include "EventPump.h"
#include "support/HostileWebServer.h"
#include "platform/SystemBrowser.h"
#include "platform/WebPanel.h"
#include "platform/WebTransfers.h"

namespace {

class NoBrowser final : public SystemBrowser {
public:
    void Open(const QUrl&) override {}
};

// The threads of this process that carry web transfers.
int TransferThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "web transfers")
            ++count;
    }
    return count;
}

QByteArray Page(const QByteArray& text)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(text.size()) +
           "\r\n\r\n" + text;
}

// What the program writes to its log while it lives.
class LoggedMessages {
public:
    LoggedMessages() { previous_ = qInstallMessageHandler(Take); }
    ~LoggedMessages() { qInstallMessageHandler(previous_); }
    static QStringList& lines()
    {
        static QStringList taken;
        return taken;
    }

private:
    static void Take(QtMsgType, const QMessageLogContext&, const QString& message) { lines() << message; }
    QtMessageHandler previous_ = nullptr;
};

// The panels of the table share one carrier: its thread starts with the first transfer and ends
// with the carrier; a panel destroyed while its page loads gets nothing and closes its connection,
// and the other panel goes on.
TEST(WebTransfers, BothPanelsShareOneThreadStartedByTheFirstTransfer)
{
    HostileWebServer server;
    server.Answer("/page", Page("<p>text</p>"));
    server.Hold("/held", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100\r\n\r\n<p>");
    NoBrowser browser;
    auto transfers = std::make_unique<WebTransfers>();
    auto advert = std::make_unique<WebPanel>(nullptr, browser, *transfers);
    auto shuffle = std::make_unique<WebPanel>(nullptr, browser, *transfers);
    int advertShown = 0;
    bool shuffleEnded = false;
    QObject::connect(advert.get(), &WebPanel::DocumentComplete, [&] { ++advertShown; });
    QObject::connect(shuffle.get(), &WebPanel::DocumentComplete, [&] { shuffleEnded = true; });
    QObject::connect(shuffle.get(), &WebPanel::NavigateError, [&] { shuffleEnded = true; });
    EXPECT_EQ(TransferThreads(), 0);

    shuffle->Navigate(server.Address("/held"));
    advert->Navigate(server.Address("/page"));
    ASSERT_TRUE(PumpUntil([&] { return advertShown == 1 && server.Open("/held") == 1; }));
    EXPECT_EQ(advert->toPlainText(), QStringLiteral("text"));
    EXPECT_EQ(TransferThreads(), 1);

    shuffle.reset();
    EXPECT_TRUE(PumpUntil([&] { return server.Open("/held") == 0; }));
    advert->Navigate(server.Address("/page"));
    EXPECT_TRUE(PumpUntil([&] { return advertShown == 2; }));
    EXPECT_FALSE(shuffleEnded);
    EXPECT_EQ(TransferThreads(), 1);

    advert.reset();
    transfers.reset();
    // A joined thread may show in the process's task list a moment longer.
    EXPECT_TRUE(PumpUntil([] { return TransferThreads() == 0; }));
}

// When libcurl cannot be opened, or what is opened is not libcurl, every transfer fails as a
// failed transfer does, nothing is asked of the server, and the reason is logged once.
TEST(WebTransfers, ALibraryThatCannotBeOpenedFailsEveryTransferAndIsLoggedOnce)
{
    struct Case {
        const char* library;
        const char* reason; // in the log line
    };
    const Case cases[] = {
        {"libvelmo-no-such-library.so.1", "libvelmo-no-such-library.so.1"},
        {"libz.so.1", "lacks curl_version_info"},
    };
    NoBrowser browser;
    for (const Case& c : cases) {
        HostileWebServer server;
        server.Answer("/page", Page("<p>text</p>"));
        const LoggedMessages log;
        LoggedMessages::lines().clear();
        WebTransfers transfers(QLatin1String(c.library));
        WebPanel advert(nullptr, browser, transfers);
        WebPanel shuffle(nullptr, browser, transfers);
        int failed = 0;
        QObject::connect(&advert, &WebPanel::NavigateError, [&] { ++failed; });
        QObject::connect(&shuffle, &WebPanel::NavigateError, [&] { ++failed; });
        advert.Navigate(server.Address("/page"));
        shuffle.Navigate(server.Address("/page"));
        EXPECT_TRUE(PumpUntil([&] { return failed == 2; })) << c.library;
        advert.Navigate(server.Address("/page"));
        EXPECT_TRUE(PumpUntil([&] { return failed == 3; })) << c.library;

        EXPECT_EQ(server.Asked("/page"), 0) << c.library;
        ASSERT_EQ(LoggedMessages::lines().size(), 1) << c.library;
        EXPECT_TRUE(LoggedMessages::lines()[0].startsWith(QStringLiteral("web pages are not loaded: "))) << c.library;
        EXPECT_TRUE(LoggedMessages::lines()[0].contains(QLatin1String(c.reason)))
            << qPrintable(LoggedMessages::lines()[0]);
    }
}

} // namespace
