#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <optional>
#include <semaphore>
#include <vector>

#include "support/ProcessFigures.h"

// What the benchmarks need around the client program: a private window-message bus with a
// stand-in lobby window, the program started offscreen on it, and its figures from /proc
// (ProcessFigures).

// Waits, with events running, until the condition holds or the time runs out.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

double Median(std::vector<double> values);

// A private bus with a lobby window that answers every message with 0. The window listens on a
// thread of its own, so that a client in this process gets its answers too.
class BenchmarkBus : private QThread {
public:
    BenchmarkBus();
    ~BenchmarkBus() override;
    bool ok() const { return ok_; }
    const QString& path() const { return path_; }

    // Starts `program` offscreen on this bus.
    void Start(QProcess& process, const QString& program, const QStringList& arguments) const;

private:
    void run() override;

    QTemporaryDir dir_;
    QString path_;
    std::binary_semaphore listening_{0};
    bool ok_ = false;
};

// Ends a started process: asked first, killed when it does not go.
void Stop(QProcess& process);

// The start-up figures of the table client beside a minimal Qt window, medians of `runs` runs of
// each, interleaved:
// the time from the start to the connect request reaching a loopback server, and the resident
// memory once started.
struct StartupFigures {
    double clientMs = 0, clientMiB = 0;
    double windowMs = 0, windowMiB = 0;
};
std::optional<StartupFigures> MeasureStartup(const QString& binDirectory, int runs);
