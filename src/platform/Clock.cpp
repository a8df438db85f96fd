#include "platform/Clock.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
// Longer than any wait of the table; keeps the deadline within a timer's range.
constexpr double kLongestEventWaitSeconds = 3600.0;

// Paints what changed in every shown window and hands it to the screen now, without handling any
// other event. A control shown since the last painting is marked for painting only by a posted
// update-later event, so those go first; an update request sent (not posted) to a window then
// runs only its painting.
void PaintShownWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWindow* handle = window->windowHandle();
        if (!window->isVisible() || handle == nullptr)
            continue;
        QEvent paint(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(handle, &paint);
    }
}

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

void QtClock::WaitForEvents(double maxSeconds)
{
    // The deadline timer is itself an event: the pass below handles whatever is pending, or
    // sleeps until the next event, at the latest this one.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(static_cast<int>(std::ceil(std::clamp(maxSeconds, 0.0, kLongestEventWaitSeconds) * 1000.0)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtClock::SleepMilliseconds(int milliseconds)
{
    PaintShownWindows();
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}
