// Start-up benchmark (not a test): the time from starting a program to its connect request
// reaching a loopback server, and its resident memory once started, for the table client and for
// a minimal Qt program that only opens a 1024x768 window, measured in the same run. Both run
// offscreen with a private window-message bus on which a stand-in lobby window listens.
//
// Usage: startup-benchmark [runs]   (default 5; medians are reported)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "platform/WindowBus.h"

namespace {

struct Sample {
    double connectMs;
    double residentMiB;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::optional<double> ResidentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

// Waits, with events running, until the condition holds or the time runs out.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

std::optional<Sample> Run(const QString& program, const QStringList& arguments, QTcpServer& server,
                          const QString& busDirectory)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VELMO_WINDOWS_DIR"), busDirectory);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), busDirectory);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    std::optional<double> connectMs;
    bool ok = WaitFor(
        [&] {
            if (server.hasPendingConnections()) {
                connectMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                delete server.nextPendingConnection();
            }
            return connectMs.has_value() || process.state() == QProcess::NotRunning;
        },
        20000);
    std::optional<double> resident;
    if (ok && connectMs) {
        // Let the start-up finish (the client logs in a few ticks after its connect request).
        WaitFor([] { return false; }, 1000);
        resident = ResidentMiB(process.processId());
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!connectMs || !resident)
        return std::nullopt;
    return Sample{*connectMs, *resident};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QString bin = QCoreApplication::applicationDirPath();

    QTemporaryDir bus;
    WindowListener lobby(bus.path(), QStringLiteral("Dovra山庄"), nullptr,
                         [](std::uint32_t, std::int32_t, std::int32_t) { return 0; });
    QTcpServer server;
    if (!bus.isValid() || !lobby.Listen() || !server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot set up the loopback server or the lobby stand-in\n");
        return 1;
    }
    const QString port = QString::number(server.serverPort());

    struct Subject {
        const char* name;
        QString program;
        QStringList arguments;
        std::vector<double> connectMs, residentMiB;
    };
    std::vector<Subject> subjects = {
        {"velmo-table", bin + QStringLiteral("/velmo-table"),
         {QStringLiteral("bench$ticket$127.0.0.1$%1$").arg(port)}, {}, {}},
        {"minimal Qt window", bin + QStringLiteral("/minimal-window"), {port}, {}, {}},
    };
    for (int run = 0; run < runs; ++run) {
        for (Subject& subject : subjects) {
            std::optional<Sample> sample = Run(subject.program, subject.arguments, server, bus.path());
            if (!sample) {
                std::fprintf(stderr, "%s: no connect request within 20 s\n", subject.name);
                return 1;
            }
            subject.connectMs.push_back(sample->connectMs);
            subject.residentMiB.push_back(sample->residentMiB);
        }
    }
    std::printf("%-20s %28s %32s\n", "program", "start to connect (ms, median)", "resident after start (MiB, median)");
    for (const Subject& subject : subjects)
        std::printf("%-20s %28.1f %32.1f\n", subject.name, Median(subject.connectMs), Median(subject.residentMiB));
    std::printf("(%d runs each, alternating, offscreen)\n", runs);
    return 0;
}
