#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "EndToEnd.h"
#include "RealDisplay.h"

// One part of the review set: the real client on a real X display of one screen size, driven
// through the table server by a scenario, with a picture of the screen in each window and state
// the part shows. The parts of one screen size run side by side and keep their pictures in the
// same folder, build/review/<scale>/, each under its part number ("<part>-<NN>-<name>.png"), so
// that the folder lists every picture in the review's order; each part then rebuilds the contact
// image build/review/<scale>.png from whatever pictures the folder holds.

// A rectangle of the 1024x768 design.
struct DesignRect {
    double x, y, width, height;
};

// The share of pixels in `area` (screen pixels) that differ between two pictures of the screen.
double ChangedShare(const QImage& before, const QImage& after, const QRect& area);

// How a part starts its client.
struct ReviewStart {
    QString scenario;
    // Appended to the lobby's direct log-in line (the spectator form, the props switch).
    QString lineTail;
    // Lays files beside the program or into the start directory before the client starts.
    std::function<::testing::AssertionResult(EndToEndTable&, const QString& programFolder)> prepare;
};

class ReviewRun {
public:
    ReviewRun(QSize screen, int part);

    // Starts the display, the table and the client; again from the start when the client finds
    // no display (a display can be lost to a race between servers).
    ::testing::AssertionResult Start(const ReviewStart& start);

    EndToEndTable& table() { return *table_; }
    TableWindowDriver& window() { return *window_; }

    ::testing::AssertionResult At(const char* snapshot, int milliseconds = 60000);

    // The screen in a design area, on screen pixels.
    QRect ScreenArea(const DesignRect& r) const;

    // The screen as the part's reference, the table before any window of the part shows: every
    // picture taken later must differ from it where its window or state shows.
    QImage Baseline();

    // Clicks at the design point (or points at it) until the screen changes in the area, a few
    // times at most, each a pixel or two further on: the pointer tool waits for the pointer to
    // move, and the client may not yet have taken the first click.
    bool Open(double x, double y, bool hover, const DesignRect& area, const QImage& before);

    // Takes the screen, once the client has changed it in the area since `before` (when given),
    // keeps it under the name and checks that it differs from the baseline in the area.
    void Take(const QString& name, const DesignRect& area, const QImage& before = {});
    // Keeps a picture of the screen under the name.
    void Keep(const QString& name, const QImage& shot);
    const QImage& last() const { return last_; }

    // The client's windows (shown or not) that ask the window system for a translucency, each as
    // its id; an empty list where none does.
    QStringList TranslucentWindows();

    // The client's windows that show over its main window, each as its place on the screen.
    QList<QRect> ShownWindows();

    int FramesReceived(int code);

    // One picture of all pictures in the folder: a grid of them, each with its name under it.
    void WriteContactImage() const;

    // Runs the event loop (the table server in this process answers meanwhile).
    static void Pump(int milliseconds);

private:
    // A tool's standard output, run on the display.
    QString Tool(const QString& program, const QStringList& arguments) const;
    // The part's pictures of an earlier run.
    void RemoveOwnPictures() const;

    QSize screen_;
    int part_;
    std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<EndToEndTable> table_;
    std::unique_ptr<TableWindowDriver> window_;
    QString folder_;
    int kept_ = 0;
    QImage last_;
    QImage baseline_;
};
