/*
 * Helpers for start-up measurements: BenchmarkBus keeps a private directory with a lobby window
 * listening on a thread of its own, and starts programs offscreen with their environment pointed
 * at that directory. MeasureStartup runs each program repeatedly against a loopback QTcpServer,
 * timing launch to first connection, reads resident memory a second later, and reports medians.
 * WaitFor polls with the event loop running, so sockets and processes make progress while the
 * caller waits.
 */
#include "ClientProcess.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/WindowBus.h"

#include <algorithm>
#include <cstdio>

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tried before the clock, so one that holds at once returns true even with a
    // zero timeout.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        // Events run in 2-ms slices between checks of the condition.
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this is the upper middle: {1, 3, 5, 7} gives 5; empty gives 0.
    return values.empty() ? 0.0 : values[values.size() / 2];
}

BenchmarkBus::BenchmarkBus()
    : path_(dir_.path())
{
    start();
    // Blocks until run() has tried to listen, so ok_ is set before the constructor returns.
    listening_.acquire();
}

BenchmarkBus::~BenchmarkBus()
{
    // Ends exec() in run(), whose lobby window is destroyed on its own thread before wait()
    // returns.
    quit();
    wait();
}

void BenchmarkBus::run()
{
    WindowListener lobby(path_, QStringLiteral("Dovra山庄"), nullptr,
                         [](std::uint32_t, std::int32_t, std::int32_t) { return 0; });
    ok_ = dir_.isValid() && lobby.Listen();
    listening_.release();
    exec();
}

void BenchmarkBus::Start(QProcess& process, const QString& program, const QStringList& arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Both variables name the private directory, so the started program finds this bus.
    environment.insert(QStringLiteral("VELMO_WINDOWS_DIR"), path_);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path_);
    process.setProcessEnvironment(environment);
    // The program's stderr goes to this process's stderr.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
}

void Stop(QProcess& process)
{
    process.terminate();
    // terminate() asks first; a process still running after 5 s is killed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

namespace {

struct Sample {
    double connectMs;
    double residentMiB;
};

std::optional<Sample> RunOnce(const BenchmarkBus& bus, const QString& program, const QStringList& arguments,
                              QTcpServer& server)
{
    QProcess process;
    QElapsedTimer timer;
    // The clock starts before the launch, so the time includes creating the process.
    timer.start();
    bus.Start(process, program, arguments);
    std::optional<double> connectMs;
    const bool ok = WaitFor(
        [&] {
            if (server.hasPendingConnections()) {
                connectMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                // The connection is taken and dropped at once; only its arrival is timed.
                delete server.nextPendingConnection();
            }
            // Also ends when the program exits without connecting, so a crash does not wait out
            // the 20 s.
            return connectMs.has_value() || process.state() == QProcess::NotRunning;
        },
        20000);
    std::optional<double> resident;
    if (ok && connectMs) {
        // Let the start-up finish (the client logs in a few ticks after its connect request).
        WaitFor([] { return false; }, 1000);
        resident = ResidentMiB(process.processId());
    }
    Stop(process);
    // No sample when the program never connected or its memory could not be read.
    if (!connectMs || !resident)
        return std::nullopt;
    return Sample{*connectMs, *resident};
}

} // namespace

std::optional<StartupFigures> MeasureStartup(const QString& binDirectory, int runs)
{
    BenchmarkBus bus;
    QTcpServer server;
    // Port 0 lets the system pick a free port, which is passed to both programs.
    if (!bus.ok() || !server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot set up the loopback server or the lobby stand-in\n");
        return std::nullopt;
    }
    const QString port = QString::number(server.serverPort());
    struct Subject {
        const char* name;
        QString program;
        QStringList arguments;
        std::vector<double> connectMs, residentMiB;
    };
    Subject subjects[] = {
        {"velmo-table", binDirectory + QStringLiteral("/velmo-table"),
         {QStringLiteral("bench$ticket$127.0.0.1$%1$").arg(port)}, {}, {}},
        {"minimal-window", binDirectory + QStringLiteral("/minimal-window"), {port}, {}, {}},
    };
    // The first run of each is not counted: it reads the programs and their libraries into the
    // file cache. Each later run starts with the other program, so that a change of the machine's
    // load between the two weighs on both alike.
    for (int run = -1; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            // The +2 keeps the operand non-negative for run -1: the warm-up starts with
            // minimal-window, run 0 with velmo-table, run 1 with minimal-window again.
            Subject& subject = subjects[(run + 2 + turn) % 2];
            const std::optional<Sample> sample = RunOnce(bus, subject.program, subject.arguments, server);
            // One failed run ends the whole measurement with no figures.
            if (!sample) {
                std::fprintf(stderr, "%s: no connect request within 20 s\n", subject.name);
                return std::nullopt;
            }
            if (run < 0)
                continue;
            subject.connectMs.push_back(sample->connectMs);
            subject.residentMiB.push_back(sample->residentMiB);
        }
    }
    return StartupFigures{Median(subjects[0].connectMs), Median(subjects[0].residentMiB),
                          Median(subjects[1].connectMs), Median(subjects[1].residentMiB)};
}
