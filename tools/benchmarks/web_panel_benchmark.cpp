// Web panel benchmark (not a test): what a page that a hostile web server chooses costs the
// window's thread and the memory of the table, printed as a table. For each set of pages, served
// on loopback and loaded one after the other into a shown panel of the advert's size: the longest
// single hold of the window's thread (the longest gap between two passes of the event loop), the
// mean time from asking for a page to its being complete, and this process's peak resident memory
// against the quiet panel. The sets: a page of photos with a JPEG whose repeated scans would hold
// its decoder for tens of seconds, tables written with a space after each '<', tables whose cells
// span a million columns and rows, a page of large style sheets and style attributes, and pages of
// hostile markup made from a seed. Last, pages of many fonts over many writing systems, each in a
// fresh panel of a fresh process, so that the caches of fonts are cold: the longest hold and the
// peak memory are the largest over those processes. Then the first page asked for in a fresh
// process, as the table asks for its advert at the log-in answer: the panel made and the page asked
// for before libcurl is loaded; the longest hold is counted from the panel's making, the time to
// the page being complete. Then, for each web server whose answer never
// ends where a header or the framing of a chunked body would (HostileAnswers) and one that drips a
// header a byte every half second: how long the transfer lasted (from asking for the page to the
// server seeing its connection closed), what the server sent on it (what the client read, and what
// the sockets' buffers held when it was closed), the growth of this process's resident memory, and
// the processor time of the second after it ended.
//
// Usage: web-panel-benchmark [generated pages]   (default 2000)
//        web-panel-benchmark --font-page N       (loads font page N alone and prints its figures)
//        web-panel-benchmark --first-page N      (loads a first page in this process and prints its
//                                                 figures)
//        web-panel-benchmark hostile             (the hostile web servers' table alone)
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ClientProcess.h"
#include "HostileMarkup.h"
#include "ScanJpeg.h"
#include "platform/SystemBrowser.h"
#include "platform/WebPanel.h"
#include "platform/WebTransfers.h"
#include "support/HostileAnswers.h"
#include "support/HostileWebServer.h"
#include "support/LongestHold.h"
#include "support/LoopbackPages.h"

namespace {

class NoBrowser final : public SystemBrowser {
public:
    void Open(const QUrl&) override {}
};

QByteArray Repeated(const QByteArray& part, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

struct Row {
    const char* name;
    std::vector<QByteArray> pages;
};

struct Figures {
    qint64 holdMs = 0;
    double totalMs = 0;
    double peakMiB = 0; // above the quiet panel
    int failed = 0;
};

void PrintFigures(const char* name, std::size_t pages, const Figures& figures)
{
    std::printf("%-46s %6zu %10lld %12.2f %12.1f%s\n", name, pages, figures.holdMs,
                figures.totalMs / double(pages), figures.peakMiB, figures.failed ? "  (some failed)" : "");
}

Figures Load(const std::vector<QByteArray>& pages, LoopbackPages& server, WebPanel& panel, double quietMiB)
{
    Figures figures;
    const LongestHold hold;
    for (const QByteArray& page : pages) {
        bool done = false;
        const auto complete = QObject::connect(&panel, &WebPanel::DocumentComplete, [&] { done = true; });
        const auto error = QObject::connect(&panel, &WebPanel::NavigateError, [&] {
            ++figures.failed;
            done = true;
        });
        QElapsedTimer took;
        took.start();
        panel.Navigate(server.Add(page));
        WaitFor([&] { return done; }, 60000);
        panel.repaint();
        QCoreApplication::processEvents();
        figures.totalMs += double(took.nsecsElapsed()) / 1e6;
        QObject::disconnect(complete);
        QObject::disconnect(error);
    }
    figures.holdMs = hold.Ms();
    figures.peakMiB = PeakResidentMiB(QCoreApplication::applicationPid()).value_or(0) - quietMiB;
    return figures;
}

// A panel of the advert's size, shown, with its events run.
void Show(WebPanel& panel)
{
    panel.resize(82, 80);
    panel.show();
    QCoreApplication::processEvents();
}

// Shown, and after an empty page: the first page asked for in a process loads libcurl, whose cost
// the first page's row shows, so that the rows measured after it show their pages' cost alone.
// The page has no text, so that the caches of fonts stay cold.
void ShowWarmed(WebPanel& panel, LoopbackPages& server)
{
    Show(panel);
    Load({QByteArray()}, server, panel, 0);
}

// Pages of many fonts over many writing systems: every writing system in 64 sizes, then pages
// made from a seed.
std::vector<QByteArray> FontPages(int count)
{
    QByteArray sizes;
    const QByteArray letters = HostileMarkup::Letters().join(QString()).toUtf8();
    for (int px = 8; px < 72; ++px)
        sizes += "<p style=\"font-size:" + QByteArray::number(px) + "px\">" + letters + "</p>";
    std::vector<QByteArray> pages{sizes};
    HostileMarkup markup(20261214);
    while (int(pages.size()) < count)
        pages.push_back(markup.NextFontPage());
    return pages;
}

constexpr int kFontPages = 24;

// Loads one font page into the fresh panel of this process and prints its figures on a line.
int LoadFontPage(int index)
{
    LoopbackPages server;
    NoBrowser browser;
    WebTransfers transfers;
    WebPanel panel(nullptr, browser, transfers);
    ShowWarmed(panel, server);
    const double quietMiB = PeakResidentMiB(QCoreApplication::applicationPid()).value_or(0);
    const Figures figures = Load({FontPages(index + 1).back()}, server, panel, quietMiB);
    std::printf("%lld %f %f %d\n", figures.holdMs, figures.totalMs, figures.peakMiB, figures.failed);
    return 0;
}

constexpr int kFirstPages = 10;

// Asks for a page in this fresh process as the table asks for its advert: the panel is made, the
// page asked for and the panel shown, with nothing of libcurl loaded yet.
int LoadFirstPage()
{
    LoopbackPages server;
    NoBrowser browser;
    WebTransfers transfers;
    const QString address = server.Add("<html><body><p>特惠</p></body></html>");
    const double quietMiB = PeakResidentMiB(QCoreApplication::applicationPid()).value_or(0);
    const LongestHold hold;
    QElapsedTimer took;
    took.start();
    WebPanel panel(nullptr, browser, transfers);
    bool done = false;
    bool failed = false;
    QObject::connect(&panel, &WebPanel::DocumentComplete, [&] { done = true; });
    QObject::connect(&panel, &WebPanel::NavigateError, [&] { failed = done = true; });
    panel.Navigate(address);
    Show(panel);
    WaitFor([&] { return done; }, 60000);
    const double tookMs = double(took.nsecsElapsed()) / 1e6;
    std::printf("%lld %f %f %d\n", hold.Ms(), tookMs,
                PeakResidentMiB(QCoreApplication::applicationPid()).value_or(0) - quietMiB, failed || !done);
    return 0;
}

// Runs this program with `flag` and each index below `count`, each in a process of its own; the
// largest hold and memory over them, the mean time.
Figures LoadInFreshProcesses(const char* flag, int count)
{
    Figures all;
    for (int index = 0; index < count; ++index) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(flag), QString::number(index)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            Stop(child);
            ++all.failed;
            continue;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 4) {
            ++all.failed;
            continue;
        }
        all.holdMs = std::max(all.holdMs, figures[0].toLongLong());
        all.totalMs += figures[1].toDouble();
        all.peakMiB = std::max(all.peakMiB, figures[2].toDouble());
        all.failed += figures[3].toInt();
    }
    return all;
}

// The processor time this process has taken, all its threads together, in ms.
double ProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// Serves one hostile answer to a fresh panel and prints its row. The server is stopped before the
// processor time is taken, so that the time is the panel's alone.
void MeasureHostileServer(WebTransfers& transfers, const char* what,
                          const std::function<QByteArray(HostileWebServer&)>& serve)
{
    auto server = std::make_unique<HostileWebServer>();
    const QByteArray endless = serve(*server);
    NoBrowser browser;
    const double residentMiB = ResidentMiB(QCoreApplication::applicationPid()).value_or(0);
    WebPanel panel(nullptr, browser, transfers);
    QElapsedTimer lasted;
    lasted.start();
    panel.Navigate(server->Address("/answer"));
    const bool ended = WaitFor([&] { return server->Asked(endless) == 1 && server->Open(endless) == 0; }, 60000);
    const qint64 lastedMs = lasted.elapsed();
    const double grownMiB = ResidentMiB(QCoreApplication::applicationPid()).value_or(0) - residentMiB;
    const qint64 sent = server->Sent(endless);
    server.reset();
    const double before = ProcessorMs();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("%-52s %10lld %12.1f %10.1f %14.1f%s\n", what, lastedMs, double(sent) / 1024, grownMiB,
                ProcessorMs() - before, ended ? "" : "  (not ended)");
}

void MeasureHostileServers()
{
    // One carrier for every server, as the program has, with libcurl loaded before the first.
    WebTransfers transfers;
    {
        LoopbackPages server;
        NoBrowser browser;
        WebPanel panel(nullptr, browser, transfers);
        ShowWarmed(panel, server);
    }
    std::printf("%-52s %10s %12s %10s %14s\n", "web server", "lasted ms", "sent KiB", "+MiB", "cpu ms after");
    for (const HostileAnswer& answer : HostileAnswers())
        MeasureHostileServer(transfers, answer.what, [&](HostileWebServer& s) { return answer.serve(s, "/answer"); });
    MeasureHostileServer(transfers, "a header dripped a byte every half second", [](HostileWebServer& s) {
        s.Drip("/answer", "HTTP/1.1 200 OK\r\nX-Slow: " + QByteArray(200, 'a'), 500);
        return QByteArray("/answer");
    });
    std::printf("\n(goals: each ends within %d s, the chunk or header given up after some hundred KiB at most, "
                "the memory within a few MiB, the processor idle after)\n",
                WebPanel::kTimeoutMs / 1000);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--font-page")
        return LoadFontPage(std::clamp(QString::fromLocal8Bit(argv[2]).toInt(), 0, kFontPages - 1));
    if (argc > 2 && QByteArray(argv[1]) == "--first-page")
        return LoadFirstPage();
    if (argc > 1 && QByteArray(argv[1]) == "hostile") {
        MeasureHostileServers();
        return 0;
    }
    const int generated = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;

    LoopbackPages server;
    NoBrowser browser;
    WebTransfers transfers;
    WebPanel panel(nullptr, browser, transfers);
    ShowWarmed(panel, server);
    const double quietMiB = PeakResidentMiB(QCoreApplication::applicationPid()).value_or(0);

    HostileMarkup markup(20261213);
    Row hostile{"generated hostile pages (seed 20261213)", {}};
    for (int i = 0; i < generated; ++i)
        hostile.pages.push_back(markup.NextPage());
    // Eight photos and a JPEG whose smallest scan repeats to the transfer limit: its decoder
    // would be held for tens of seconds.
    QByteArray pictures = "<table><tr><td><img src=\"/endless.jpg\"></td><td>";
    server.Put("/endless.jpg", "image/jpeg",
               WithRepeatedScan(ProgressiveJpeg(QSize(1000, 1000)), WebPanel::kMaxBytes, WebPanel::kMaxBytes));
    const QByteArray photo = ProgressiveJpeg(QSize(800, 600));
    for (int i = 0; i < 8; ++i) {
        const QByteArray path = "/photo" + QByteArray::number(i) + ".jpg";
        pictures += "<img src=\"" + path + "\">";
        server.Put(path, "image/jpeg", photo);
    }
    pictures += "</td></tr></table><p>特惠</p>";
    const Row rows[] = {
        {"8 photos and a 2 MB JPEG of endless scans", {pictures}},
        {"40 tables written '< table>< tr>< td>'", {Repeated("< table>< tr>< td>", 40)}},
        {"100 tables of cells spanning 10^6 x 10^6",
         {Repeated("<table><tr><td colspan=1000000 rowspan=1000000>s</td></tr></table>", 100)}},
        {"style sheets and style attributes",
         {Repeated("<style>" + Repeated("div p b { font-size: 99px; padding: 9px } .c", 100) + "{}</style>", 10) +
          Repeated("<div class=c style=\"font-size:100000px;letter-spacing:1000px\"><p><b>w</b>", 300)}},
        hostile,
    };
    std::printf("%-46s %6s %10s %12s %12s\n", "pages", "count", "hold ms", "mean ms/page", "peak +MiB");
    for (const Row& row : rows)
        PrintFigures(row.name, row.pages.size(), Load(row.pages, server, panel, quietMiB));
    PrintFigures("font pages, each in a fresh process", kFontPages, LoadInFreshProcesses("--font-page", kFontPages));
    PrintFigures("the first page asked for, in a fresh process", kFirstPages,
                 LoadInFreshProcesses("--first-page", kFirstPages));
    std::printf("\n(goals: the longest hold below 100 ms, and below 20 MiB of memory for a font page; figures of "
                "this machine at this moment)\n\n");
    MeasureHostileServers();
    return 0;
}
