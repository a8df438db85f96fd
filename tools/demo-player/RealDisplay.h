#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// End-to-end tests and the demo's player that need real pointer clicks, keys or pictures run the
// client on a real X display (the tests on one of their own):
//
//     XvfbDisplay display;
//     ASSERT_TRUE(display.Start());                       // a free display, 1024x768
//     table.StartClient(table.DirectLine(), display.name());
//     TableWindowDriver window(display);
//     ASSERT_TRUE(window.Find(table.client().processId()));
//     window.Click(512, 700);                             // a 1024x768 design position
//     const QImage shot = window.Screenshot();            // the window's pixels
//
// Each Xvfb takes a display number that no other server holds (its lock file says which), so any
// number of such tests run side by side. The pointer and keys go through xdotool. Screenshots of
// an XvfbDisplay are read from the frame buffer file it keeps (XwdScreen.h), so that a picture
// shown for a moment is not missed while a screenshot program starts; the server draws no pointer
// into it, as a screenshot program leaves the pointer out. On another display they go through
// ImageMagick's import. Every wait is bounded and keeps the calling thread's event loop turning,
// so the scripted table server in the same process goes on answering the client meanwhile.

// A private Xvfb server on a free display number; stopped when this goes.
class XvfbDisplay {
public:
    ~XvfbDisplay();
    bool Start(QSize screen = QSize(1024, 768));
    // ":N", for DISPLAY.
    const QString& name() const { return name_; }
    QSize screen() const { return screen_; }
    // The file that holds the screen's pixels (an X window dump).
    QString screenFile() const;

private:
    bool StartOn(int number);
    static QString LockFile(int number);
    // What the display answers for its size, "WIDTH HEIGHT".
    QByteArray DisplayGeometry() const;
    void Stop();

    QProcess process_;
    QString name_;
    QSize screen_;
    QTemporaryDir frameBuffer_;
};

// The client's table window on an XvfbDisplay: where it lies on the screen, and input at design
// positions. The table is designed for 1024x768; the client draws it at scale 1 on a screen of at
// least 1024x768 pixels, else at 800/1024 across and 600/768 down, and so do these positions. They
// count from the table area's corner, which on a screen larger than 1024x768 lies inside the
// window's skin frame.
class TableWindowDriver {
public:
    explicit TableWindowDriver(const XvfbDisplay& display);
    // On any X display (":N") with a screen of this size.
    TableWindowDriver(const QString& display, QSize screen);

    // Waits until the process has a visible window and takes the largest one as the table window.
    bool Find(qint64 processId, int milliseconds = 15000);
    // The window's place and size on the screen, read afresh.
    QRect Geometry() const;
    // The screen places of the visible windows with this title, of any program on the display.
    std::vector<QRect> VisibleWindows(const QString& title) const;
    // The screen places of a process's visible windows (the table window and its pop-ups).
    std::vector<QRect> VisibleWindowsOf(qint64 processId) const;
    // Those of the process whose window Find found.
    std::vector<QRect> VisibleWindowsOfClient() const { return VisibleWindowsOf(processId_); }
    // The screen pixel of a design position inside the window.
    QPoint ScreenPoint(double designX, double designY) const;
    // A design rectangle in pixels of WindowShot().
    QRect WindowArea(double designLeft, double designTop, double designWidth, double designHeight) const;

    bool Click(double designX, double designY, int button = 1);
    // Clicks until `done` holds, up to `tries` clicks a few seconds apart: on a loaded machine the
    // client may not yet have shown what the first click was meant for.
    bool ClickUntil(double designX, double designY, const std::function<bool()>& done, int tries = 3);
    bool DoubleClick(double designX, double designY);
    bool MoveTo(double designX, double designY);
    // Gives the window the keyboard focus and presses keys in xdotool's names ("Return", "ctrl+a").
    bool Key(const QString& keys);
    // Types text into the focused control.
    bool Type(const QString& text);
    // Gives the keyboard focus to the smallest visible window with this title (a dialog titled as
    // the table window) and presses keys there.
    bool KeyInDialog(const QString& title, const QString& keys);

    // The whole screen, and the window's part of it (null when the picture could not be taken).
    QImage Screenshot() const;
    // The screen once a window just shown has been painted: two pictures 300 ms apart that are
    // alike, however long a busy machine takes to paint; after 15 s the last picture (a clock
    // that counts down can change the screen every second). Not for a screen that moves on by
    // itself, such as a spectator's table.
    QImage SettledScreenshot() const;
    QImage WindowShot() const;

    // The last tool's error output, for a failing assertion.
    const QString& lastError() const { return lastError_; }

private:
    QPoint WindowPoint(double designX, double designY) const;
    bool Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) const;
    QRect GeometryOf(const QString& window) const;
    // The screen places of the visible windows that `xdotool search` finds with these criteria.
    std::vector<QRect> VisibleWindowsFound(const QStringList& criteria) const;
    bool Xdotool(const QStringList& arguments, QByteArray* output = nullptr) const;
    // The ids of the visible windows that `xdotool search` finds with these criteria.
    QStringList WindowsFound(const QStringList& criteria) const;

    QString display_;
    QSize screen_;
    QString screenFile_; // empty on a display that is not an XvfbDisplay
    qint64 processId_ = 0;
    QString window_;
    mutable QString lastError_;
};

// The mean difference (0-255) per colour channel between an area of a screenshot and `expected`
// stretched to the area's size, leaving out `inset` pixels at each edge (neighbours may overlap
// there); 255 when the area is not wholly inside the screenshot.
double PictureDifference(const QImage& shot, const QRect& area, const QImage& expected, int inset = 3);

// Which of `candidates` an area of a screenshot resembles most (its index, -1 when there are
// none), and how much it differs (PictureDifference).
struct ClosestPicture {
    int index = -1;
    double difference = 255;
};
ClosestPicture FindClosestPicture(const QImage& shot, const QRect& area, const std::vector<QImage>& candidates);
