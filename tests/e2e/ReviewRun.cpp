/*
 * Drives one review part end to end: it brings up an Xvfb display, the table server and the
 * client, waits for scenario snapshots, and screenshots the client once a design area has changed.
 * Pictures are saved whole into the folder shared by all parts of one screen size, numbered by
 * part and by order, and then combined into a contact image under a lock. Start must succeed
 * before anything that uses table_, window_ or display_. Baseline sets the reference every later
 * Take is checked against, and last_ follows the newest picture kept.
 */
#include "ReviewRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>

#include <algorithm>
#include <vector>

// Counts exactly unequal pixels in the area, clipped to both images. For example, 3 differing
// pixels in a 10x10 area give 0.03.
double ChangedShare(const QImage& before, const QImage& after, const QRect& area)
{
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    // An area wholly off either picture, or a null picture, counts as unchanged.
    if (inside.isEmpty())
        return 0.0;
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return static_cast<double>(changed) / (inside.width() * inside.height());
}

namespace {

// Writes the picture as a whole or not at all, so that a part reading the folder never meets
// half a picture of another.
bool SavePicture(const QImage& image, const QString& file)
{
    QSaveFile out(file);
    // commit only replaces the file after open and save have both succeeded, so a failed save
    // leaves any earlier file in place.
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit();
}

} // namespace

// The folder sits relative to the executable's directory and is named by screen size, for example
// ../review/800x600, so all parts of one size share it.
ReviewRun::ReviewRun(QSize screen, int part)
    : screen_(screen)
    , part_(part)
    , folder_(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(
          QStringLiteral("../review/%1x%2").arg(screen.width()).arg(screen.height())))
{
}

void ReviewRun::RemoveOwnPictures() const
{
    QDir folder(folder_);
    // For part 2 the pattern is "2-*.png", so only this part's pictures go and other parts'
    // pictures stay.
    for (const QString& file : folder.entryList({QStringLiteral("%1-*.png").arg(part_)}, QDir::Files))
        folder.remove(file);
}

::testing::AssertionResult ReviewRun::Start(const ReviewStart& start)
{
    // mkpath also succeeds when the folder already exists, which it will when parts run side by
    // side.
    if (!QDir().mkpath(folder_))
        return ::testing::AssertionFailure() << "cannot make " << folder_.toStdString();
    RemoveOwnPictures();
    std::string report;
    // Only a client window that cannot be found leads to another attempt; every other failure
    // returns at once. Each attempt replaces the display, driver and table, and report keeps the
    // last attempt's error.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The display is made first because the window driver is built on it.
        display_ = std::make_unique<XvfbDisplay>();
        if (!display_->Start(screen_))
            return ::testing::AssertionFailure() << "no Xvfb of " << screen_.width() << "x" << screen_.height();
        window_ = std::make_unique<TableWindowDriver>(*display_);
        table_ = std::make_unique<EndToEndTable>();
        const QString programFolder = table_->UseProgramCopy();
        if (programFolder.isEmpty())
            return ::testing::AssertionFailure() << "no program copy";
        // prepare runs after the program copy exists and before the server and client start, so
        // files it lays are present at client start.
        if (start.prepare) {
            const ::testing::AssertionResult prepared = start.prepare(*table_, programFolder);
            if (!prepared)
                return prepared;
        }
        // These steps run in order and stop at the first failure.
        if (!table_->StartServer(start.scenario) || !table_->OpenLobby()
            || !table_->StartClient(table_->DirectLine() + start.lineTail, display_->name()))
            return ::testing::AssertionFailure() << table_->Report();
        if (window_->Find(table_->client().processId()))
            return ::testing::AssertionSuccess();
        report = window_->lastError().toStdString() + table_->Report();
    }
    return ::testing::AssertionFailure() << report;
}

::testing::AssertionResult ReviewRun::At(const char* snapshot, int milliseconds)
{
    if (table_->WaitForSnapshot(QString::fromLatin1(snapshot), milliseconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the scenario did not reach " << snapshot << table_->Report();
}

// Both design corners are mapped through the window's placement, and the rectangle takes both
// mapped corner pixels inclusively.
QRect ReviewRun::ScreenArea(const DesignRect& r) const
{
    const QPoint topLeft = window_->ScreenPoint(r.x, r.y);
    const QPoint bottomRight = window_->ScreenPoint(r.x + r.width, r.y + r.height);
    return QRect(topLeft, bottomRight);
}

QImage ReviewRun::Baseline()
{
    // Gives the client time to paint before the reference is taken.
    Pump(300); // what the last step started has been painted
    baseline_ = window_->Screenshot();
    // last_ starts as the baseline, so run.last() before the first Keep compares against it.
    last_ = baseline_;
    return baseline_;
}

bool ReviewRun::Open(double x, double y, bool hover, const DesignRect& area, const QImage& before)
{
    // Each attempt shifts the design x by 2 (0, 2, 4) and then polls for up to 3 s, about every
    // 200 ms, for more than 2% of the area to change.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const double at = x + 2.0 * attempt;
        if (!(hover ? window_->MoveTo(at, y) : window_->Click(at, y)))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3000) {
            const QImage shot = window_->Screenshot();
            // A failed screenshot is skipped rather than counted as a change.
            if (!shot.isNull() && ChangedShare(before, shot, ScreenArea(area)) > 0.02)
                return true;
            Pump(200);
        }
    }
    return false;
}

void ReviewRun::Take(const QString& name, const DesignRect& area, const QImage& before)
{
    QImage shot = window_->Screenshot();
    QElapsedTimer waited;
    waited.start();
    // Polls only when before is given. It waits up to 8 s for a 2% change, and the picture is kept
    // whether or not that change came.
    while (!before.isNull() && !shot.isNull() && ChangedShare(before, shot, ScreenArea(area)) < 0.02
           && waited.elapsed() < 8000) {
        Pump(250);
        shot = window_->Screenshot();
    }
    Pump(300); // what the change started has been painted
    shot = window_->Screenshot();
    Keep(name, shot);
    // If Baseline was never called, baseline_ is null and the clipped area is empty, so the share
    // is 0 and this check fails.
    EXPECT_GT(ChangedShare(baseline_, shot, ScreenArea(area)), 0.05) << name.toStdString();
}

void ReviewRun::Keep(const QString& name, const QImage& shot)
{
    // A failing ASSERT returns from Keep, leaving kept_ and last_ unchanged.
    ASSERT_FALSE(shot.isNull()) << name.toStdString() << " " << window_->lastError().toStdString();
    ++kept_;
    const QString file =
        QStringLiteral("%1/%2-%3-%4.png").arg(folder_).arg(part_).arg(kept_, 2, 10, QLatin1Char('0')).arg(name);
    EXPECT_TRUE(SavePicture(shot, file)) << file.toStdString();
    last_ = shot;
}

QStringList ReviewRun::TranslucentWindows()
{
    QStringList translucent;
    const QString pid = QString::number(table_->client().processId());
    // xdotool prints one window id per line. xprop reports "not found" when the window has no
    // opacity property, so any other output, including none at all, puts the id on the list.
    for (const QString& id : Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), pid})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_OPACITY")})
                 .contains(QLatin1String("not found")))
            translucent << id;
    }
    return translucent;
}

QList<QRect> ReviewRun::ShownWindows()
{
    QList<QRect> shown;
    const QString pid = QString::number(table_->client().processId());
    for (const QString& id : Tool(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Lines "X=..", "Y=..", "WIDTH=..", "HEIGHT=..".
        QMap<QString, int> values;
        // Keys missing from the --shell output read as 0, which makes an empty rectangle that is
        // dropped below.
        for (const QString& line : Tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals > 0)
                values.insert(line.left(equals), line.mid(equals + 1).toInt());
        }
        const QRect place(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                          values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
        if (!place.isEmpty())
            shown << place;
    }
    // The main window is the largest.
    const auto largest = std::max_element(shown.begin(), shown.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    if (largest != shown.end())
        shown.erase(largest);
    return shown;
}

// Each processEvents call runs for at most 20 ms, so the elapsed-time check is seen often.
void ReviewRun::Pump(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int ReviewRun::FramesReceived(int code)
{
    int count = 0;
    // Counts every frame the server has received whose byte 3 equals code.
    for (const tableserver::Frame& frame : table_->server().received())
        count += frame[3] == code ? 1 : 0;
    return count;
}

void ReviewRun::WriteContactImage() const
{
    // One part at a time reads the folder and writes the image: the last part to finish writes
    // one that holds every picture.
    QLockFile lock(folder_ + QStringLiteral(".lock"));
    // Waits up to 60 s. On failure the ASSERT returns without writing, and the lock is released
    // when lock goes out of scope after the save.
    ASSERT_TRUE(lock.tryLock(60000)) << "the contact image's lock";
    const QDir folder(folder_);
    // The parts' pictures only: not a picture that a build of another naming left there.
    const QStringList files = folder.entryList({QStringLiteral("[1-9]-[0-9][0-9]-*.png")}, QDir::Files, QDir::Name);

    constexpr int kColumns = 5;
    constexpr int kThumbWidth = 320;
    constexpr int kCaption = 22;
    // 1280x1024 scales to 320x256, and 800x600 to 320x240.
    const QSize thumb = screen_.scaled(kThumbWidth, kThumbWidth, Qt::KeepAspectRatio);
    // Rounds up: 12 files give 3 rows. With no files the sheet is only 8 pixels high.
    const int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * (thumb.width() + 8) + 8, rows * (thumb.height() + kCaption + 8) + 8, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 40));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::white);
    for (int i = 0; i < files.size(); ++i) {
        // Each cell is a thumbnail plus an 8-pixel gap. For example, i = 7 falls in column 2, row
        // 1.
        const QPoint corner(8 + (i % kColumns) * (thumb.width() + 8), 8 + (i / kColumns) * (thumb.height() + kCaption + 8));
        painter.drawImage(QRect(corner, thumb), QImage(folder.filePath(files[i])));
        painter.drawText(QRect(corner + QPoint(0, thumb.height()), QSize(thumb.width(), kCaption)), Qt::AlignCenter,
                         QFileInfo(files[i]).completeBaseName());
    }
    painter.end();
    // The image sits beside the folder, for example ../review/800x600.png.
    const QString file = folder_ + QStringLiteral(".png");
    EXPECT_TRUE(SavePicture(sheet, file)) << file.toStdString();
}

QString ReviewRun::Tool(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DISPLAY points the tool at the Xvfb server, where the client's windows live.
    environment.insert(QStringLiteral("DISPLAY"), display_->name());
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // After 5 s the tool is killed, and whatever it had printed by then is still returned.
    if (!tool.waitForFinished(5000))
        tool.kill();
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}
