#include "platform/Clock.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace {
long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

QtClock::QtClock()
    : startNs_(SteadyNanoseconds())
{
}

double QtClock::MonotonicSeconds()
{
    return static_cast<double>(SteadyNanoseconds() - startNs_) / 1e9;
}

void QtClock::ProcessEventsOnce()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtClock::SleepMilliseconds(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}
