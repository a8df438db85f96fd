// Start-up benchmark (not a test): the time from starting a program to its connect request
// reaching a loopback server, and its resident memory once started, for the table client and for
// a minimal Qt program that only opens a 1024x768 window, measured in the same run. Both run
// offscreen with a private window-message bus on which a stand-in lobby window listens.
//
// Usage: startup-benchmark [runs]   (default 5; medians are reported)
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

#include "ClientProcess.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const std::optional<StartupFigures> figures = MeasureStartup(QCoreApplication::applicationDirPath(), runs);
    if (!figures)
        return 1;
    std::printf("%-20s %28s %32s\n", "program", "start to connect (ms, median)", "resident after start (MiB, median)");
    std::printf("%-20s %28.1f %32.1f\n", "velmo-table", figures->clientMs, figures->clientMiB);
    std::printf("%-20s %28.1f %32.1f\n", "minimal Qt window", figures->windowMs, figures->windowMiB);
    std::printf("(%d runs each, alternating, offscreen)\n", runs);
    return 0;
}
