#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// The longest this thread has been held from its construction until now: the longest time between
// two ticks of a 1-ms timer, or since the last tick.
class LongestHold {
public:
    LongestHold()
    {
        ticks_.setInterval(1);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            longestMs_ = std::max(longestMs_, clock_.elapsed() - lastTickMs_);
            lastTickMs_ = clock_.elapsed();
        });
        clock_.start();
        ticks_.start();
    }
    qint64 Ms() const { return std::max(longestMs_, clock_.elapsed() - lastTickMs_); }

private:
    QElapsedTimer clock_;
    QTimer ticks_;
    qint64 lastTickMs_ = 0;
    qint64 longestMs_ = 0;
};
