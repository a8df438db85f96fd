/*
 * Runs a private Xvfb X server and drives windows on it with the xdotool command line, each call a
 * short child process with DISPLAY pointed at that server. XvfbDisplay picks a free display
 * number, starts the server with its frame buffer in a folder, and waits until it owns the
 * display. TableWindowDriver, built from such a display or from a display name and screen size,
 * finds the client's largest visible window. It then turns design positions into screen points
 * through the window geometry for the screen size, and clicks, types and presses keys there.
 * Screenshots come from Xvfb's frame buffer file when one is known, otherwise from ImageMagick's
 * import. PictureDifference and FindClosestPicture compare a screen area with expected pictures.
 */
#include "RealDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cstdlib>
#include <utility>

#include "XwdScreen.h"
#include "mainwindow/WindowGeometry.h"
#include "model/DesignScale.h"
#include "tools/EventWait.h"

namespace {

// Limits: one tool run, the number of server start attempts, and the wait for a server to own its
// display. A first display number is chosen from 100 to 899.
constexpr int kToolMilliseconds = 10000;
constexpr int kStartAttempts = 10;
constexpr int kReadyMilliseconds = 15000;
constexpr int kFirstDisplay = 100;
constexpr int kDisplaySpread = 800;

// The NAME=number lines that xdotool writes with --shell.
QHash<QByteArray, int> ShellValues(const QByteArray& text)
{
    // Each line is split at its first '='. Lines with no '=', or starting with one, are skipped. A
    // value that is not a number reads as 0, and a later duplicate name replaces the earlier one.
    QHash<QByteArray, int> values;
    for (const QByteArray& line : text.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).trimmed().toInt());
    }
    return values;
}

} // namespace

// Destruction ends the server if it is still running.
XvfbDisplay::~XvfbDisplay() { Stop(); }

// Example: a process id of 12345 gives 100 + 12345 % 800 = 445, so displays :445 to :454 are
// tried. After each failed attempt, Stop ends any server that attempt left running.
bool XvfbDisplay::Start(QSize screen)
{
    screen_ = screen;
    // Displays are tried from a place of their own for each test process, so that tests started
    // side by side seldom try the same one.
    const int first = kFirstDisplay + static_cast<int>(QCoreApplication::applicationPid() % kDisplaySpread);
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (StartOn(first + attempt))
            return true;
        Stop();
    }
    return false;
}

bool XvfbDisplay::StartOn(int number)
{
    // Xvfb takes display N by creating the display's lock file, and ends at once when another
    // server holds it; the display is ours once the lock names our server and the display answers.
    // An X server resets itself when its last client leaves and refuses connections meanwhile; the
    // check below is such a client, so without -noreset the client started next could find the
    // display resetting and end at once.
    if (QFile::exists(LockFile(number)))
        return false;
    name_ = QStringLiteral(":%1").arg(number);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("Xvfb"),
                   {name_, QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height()), QStringLiteral("-fbdir"),
                    frameBuffer_.path(), QStringLiteral("-nocursor"), QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // False when Xvfb does not start within 5 s; Start then stops it and tries the next number.
    if (!process_.waitForStarted(5000))
        return false;
    const QByteArray geometry = QStringLiteral("%1 %2").arg(screen_.width()).arg(screen_.height()).toLatin1();
    // The wait ends early when the server has exited, for example after losing the display to
    // another server, and the state check afterwards turns that early end into false. Success
    // needs the lock file to hold this server's process id, and xdotool to report the requested
    // size, such as "1280 1024" for a 1280 x 1024 screen.
    return WaitFor(
               [&] {
                   if (process_.state() == QProcess::NotRunning)
                       return true;
                   QFile lock(LockFile(number));
                   return lock.open(QIODevice::ReadOnly)
                       && lock.readAll().trimmed().toLongLong() == process_.processId()
                       && DisplayGeometry() == geometry;
               },
               kReadyMilliseconds)
        && process_.state() != QProcess::NotRunning;
}

// Xvfb writes screen 0 as an XWD file with this name inside the -fbdir folder.
QString XvfbDisplay::screenFile() const { return frameBuffer_.filePath(QStringLiteral("Xvfb_screen0")); }

QString XvfbDisplay::LockFile(int number) { return QStringLiteral("/tmp/.X%1-lock").arg(number); }

// A run longer than the tool limit is killed, and whatever it printed is returned. That output is
// often empty and then fails the geometry match in StartOn.
QByteArray XvfbDisplay::DisplayGeometry() const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
    if (!tool.waitForFinished(kToolMilliseconds))
        tool.kill();
    return tool.readAllStandardOutput().trimmed();
}

// Asks the server to end, and kills it after 3 s if it has not. When no server runs it does
// nothing, so calling it twice is harmless.
void XvfbDisplay::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

// Keeps the frame buffer's file so that screenshots read it instead of running import.
TableWindowDriver::TableWindowDriver(const XvfbDisplay& display)
    : TableWindowDriver(display.name(), display.screen())
{
    screenFile_ = display.screenFile();
}

// A driver made from a name alone has no screen file, so its screenshots use import.
TableWindowDriver::TableWindowDriver(const QString& display, QSize screen)
    : display_(display)
    , screen_(screen)
{
}

// Reads the tool's output while waiting, so the child is not left blocked on a full pipe. Returns
// false when the tool does not start within 5 s, does not end within the tool limit (it is then
// killed), or ends by crash or with a nonzero code. lastError_ then holds the reason or the tool's
// error output. Output receives stdout even on a nonzero exit.
bool TableWindowDriver::Run(const QString& program, const QStringList& arguments, QByteArray* output) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForStarted(5000)) {
        lastError_ = program + QStringLiteral(" did not start");
        return false;
    }
    QByteArray standardOutput;
    const bool ended = WaitFor(
        [&] {
            standardOutput += tool.readAllStandardOutput();
            return tool.state() == QProcess::NotRunning;
        },
        kToolMilliseconds);
    if (!ended) {
        tool.kill();
        tool.waitForFinished(3000);
        lastError_ = program + QStringLiteral(" ") + arguments.join(u' ') + QStringLiteral(": no end in time");
        return false;
    }
    standardOutput += tool.readAllStandardOutput();
    lastError_ = QString::fromLocal8Bit(tool.readAllStandardError());
    if (output)
        *output = standardOutput;
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool TableWindowDriver::Xdotool(const QStringList& arguments, QByteArray* output) const
{
    return Run(QStringLiteral("xdotool"), arguments, output);
}

// Polls xdotool for the process's visible windows until one is found or the time runs out, keeping
// the one with the largest area. window_ is set to each id in turn because Geometry reads window_;
// it ends as the largest id or empty. Windows of zero area never win, so the search goes on until
// one has a size.
bool TableWindowDriver::Find(qint64 processId, int milliseconds)
{
    processId_ = processId;
    return WaitFor(
        [&] {
            window_.clear();
            QByteArray found;
            if (!Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          QString::number(processId)},
                         &found))
                return false;
            QString largest;
            int largestArea = 0;
            for (const QByteArray& id : found.split('\n')) {
                if (id.trimmed().isEmpty())
                    continue;
                window_ = QString::fromLatin1(id.trimmed());
                const QRect geometry = Geometry();
                if (geometry.width() * geometry.height() > largestArea) {
                    largestArea = geometry.width() * geometry.height();
                    largest = window_;
                }
            }
            window_ = largest;
            return !window_.isEmpty();
        },
        milliseconds);
}

QRect TableWindowDriver::Geometry() const { return GeometryOf(window_); }

// An empty id or a failed xdotool run gives an empty QRect, and any missing field reads as 0.
QRect TableWindowDriver::GeometryOf(const QString& window) const
{
    QByteArray text;
    if (window.isEmpty() || !Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &text))
        return {};
    const QHash<QByteArray, int> values = ShellValues(text);
    return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
}

namespace {

// The title is escaped and anchored so that only an exact title matches, not one that merely
// contains it.
QStringList TitleCriteria(const QString& title)
{
    return {QStringLiteral("--name"), QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$")};
}

} // namespace

std::vector<QRect> TableWindowDriver::VisibleWindows(const QString& title) const
{
    return VisibleWindowsFound(TitleCriteria(title));
}

std::vector<QRect> TableWindowDriver::VisibleWindowsOf(qint64 processId) const
{
    return VisibleWindowsFound({QStringLiteral("--pid"), QString::number(processId)});
}

// The search's exit status is not checked: any ids it printed are kept, and a run that never
// started gives none.
QStringList TableWindowDriver::WindowsFound(const QStringList& criteria) const
{
    QStringList ids;
    QByteArray found;
    Xdotool(QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + criteria, &found);
    for (const QByteArray& id : found.split('\n')) {
        if (!id.trimmed().isEmpty())
            ids << QString::fromLatin1(id.trimmed());
    }
    return ids;
}

std::vector<QRect> TableWindowDriver::VisibleWindowsFound(const QStringList& criteria) const
{
    std::vector<QRect> windows;
    for (const QString& id : WindowsFound(criteria))
        windows.push_back(GeometryOf(id));
    return windows;
}

// The mapping depends only on the screen size, not on the window's real geometry, so it assumes
// the window is laid out as the geometry for that screen says.
QPoint TableWindowDriver::WindowPoint(double designX, double designY) const
{
    // The table area lies inside the window's skin frame on a screen larger than the design.
    const WindowGeometry window = WindowGeometryForScreen(screen_);
    const DesignScale scale(window.ScaleX, window.ScaleY);
    return window.pic1.topLeft() + QPoint(scale.PixelX(designX), scale.PixelY(designY));
}

// Adds the window's top left on the screen. Geometry runs xdotool on every call, so every point
// costs one tool run.
QPoint TableWindowDriver::ScreenPoint(double designX, double designY) const
{
    return Geometry().topLeft() + WindowPoint(designX, designY);
}

// A QRect built from two corners includes both corners, hence the minus one: the area ends one
// pixel before the far design corner.
QRect TableWindowDriver::WindowArea(double designLeft, double designTop, double designWidth, double designHeight) const
{
    return QRect(WindowPoint(designLeft, designTop), WindowPoint(designLeft + designWidth, designTop + designHeight) -
                                                         QPoint(1, 1));
}

bool TableWindowDriver::MoveTo(double designX, double designY)
{
    const QPoint at = ScreenPoint(designX, designY);
    // With --sync xdotool waits for the pointer to move, so a pointer already there stays.
    QByteArray location;
    // If the location query fails, the move is made anyway.
    if (Xdotool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}, &location)) {
        const QHash<QByteArray, int> values = ShellValues(location);
        if (QPoint(values.value("X"), values.value("Y")) == at)
            return true;
    }
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y())});
}

// A failed move skips the click.
bool TableWindowDriver::Click(double designX, double designY, int button)
{
    return MoveTo(designX, designY) && Xdotool({QStringLiteral("click"), QString::number(button)});
}

// Clicks, then waits up to 3 s for done, repeating up to tries times. Returns false at the first
// failed click, or when done never holds.
bool TableWindowDriver::ClickUntil(double designX, double designY, const std::function<bool()>& done, int tries)
{
    for (int i = 0; i < tries; ++i) {
        if (!Click(designX, designY))
            return false;
        if (WaitFor(done, 3000))
            return true;
    }
    return false;
}

// Two clicks of button 1, 80 ms apart, at the position the pointer was moved to.
bool TableWindowDriver::DoubleClick(double designX, double designY)
{
    return MoveTo(designX, designY) &&
           Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                    QStringLiteral("80"), QStringLiteral("1")});
}

// Focuses the found window first so that the keys reach it, with 40 ms between keys.
bool TableWindowDriver::Key(const QString& keys)
{
    return Xdotool({QStringLiteral("windowfocus"), window_, QStringLiteral("key"), QStringLiteral("--delay"),
                    QStringLiteral("40"), keys});
}

// Types into whatever holds the focus, without focusing the window first.
bool TableWindowDriver::Type(const QString& text)
{
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// Among the visible windows with exactly this title, picks the smallest by area, so a message box
// sharing the table's title is chosen over the table. The area is computed in 64 bits. Returns
// false when no such window exists.
bool TableWindowDriver::KeyInDialog(const QString& title, const QString& keys)
{
    QString smallest;
    qint64 smallestArea = 0;
    for (const QString& id : WindowsFound(TitleCriteria(title))) {
        const QRect geometry = GeometryOf(id);
        const qint64 area = qint64(geometry.width()) * geometry.height();
        if (smallest.isEmpty() || area < smallestArea) {
            smallest = id;
            smallestArea = area;
        }
    }
    return !smallest.isEmpty() &&
           Xdotool({QStringLiteral("windowfocus"), smallest, QStringLiteral("key"), QStringLiteral("--delay"),
                    QStringLiteral("40"), keys});
}

// A frame buffer file that yields no image sets lastError_. Without a file, the root window is
// captured through import as PNG, and a failed run gives a null image.
QImage TableWindowDriver::Screenshot() const
{
    if (!screenFile_.isEmpty()) {
        QImage screen = ReadXwdScreen(screenFile_);
        if (screen.isNull())
            lastError_ = QStringLiteral("no screen in ") + screenFile_;
        return screen;
    }
    QByteArray png;
    if (!Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")}, &png))
        return {};
    return QImage::fromData(png, "PNG");
}

// Takes screenshots 300 ms apart until two in a row are equal or 15 s have passed, and returns the
// latest. Example: with motion ending after 1 s, the shots at 0.3, 0.6, 0.9 and 1.2 s differ from
// the one before, and the 1.5 s shot matches the 1.2 s shot.
QImage TableWindowDriver::SettledScreenshot() const
{
    constexpr int kQuietMilliseconds = 300;
    constexpr int kLongestMilliseconds = 15000;
    QElapsedTimer waited;
    waited.start();
    QImage shot = Screenshot();
    for (;;) {
        WaitFor([] { return false; }, kQuietMilliseconds);
        QImage next = Screenshot();
        if (next == shot || waited.elapsed() > kLongestMilliseconds)
            return next;
        shot = std::move(next);
    }
}

// Crops the screen to the window's rectangle clipped to the screen. The result is null when the
// screen or the clipped rectangle is empty.
QImage TableWindowDriver::WindowShot() const
{
    const QImage screen = Screenshot();
    const QRect window = Geometry().intersected(screen.rect());
    return screen.isNull() || window.isEmpty() ? QImage() : screen.copy(window);
}

// Mean absolute difference per colour channel, from 0 to 255, between the shot's area and expected
// scaled to the area's size, leaving out inset pixels at each edge. It gives 255 when expected is
// null, the area is not wholly inside the shot, or the inset leaves nothing. Example: a 10 x 10
// area with inset 2 compares the inner 6 x 6 pixels, which is 108 channel values.
double PictureDifference(const QImage& shot, const QRect& area, const QImage& expected, int inset)
{
    if (expected.isNull() || !shot.rect().contains(area) || area.width() <= 2 * inset || area.height() <= 2 * inset)
        return 255;
    const QImage seen = shot.copy(area).convertToFormat(QImage::Format_RGB32);
    const QImage wanted = expected.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    int count = 0;
    for (int y = inset; y < area.height() - inset; ++y) {
        for (int x = inset; x < area.width() - inset; ++x) {
            const QRgb a = seen.pixel(x, y);
            const QRgb b = wanted.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            count += 3;
        }
    }
    return sum / count;
}

// Only a strictly lower difference replaces the kept candidate, so ties keep the earlier index. A
// candidate that does no better than the starting ClosestPicture leaves it unchanged.
ClosestPicture FindClosestPicture(const QImage& shot, const QRect& area, const std::vector<QImage>& candidates)
{
    ClosestPicture closest;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const double difference = PictureDifference(shot, area, candidates[i]);
        if (difference < closest.difference) {
            closest.difference = difference;
            closest.index = static_cast<int>(i);
        }
    }
    return closest;
}
