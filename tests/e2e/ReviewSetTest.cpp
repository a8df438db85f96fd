#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "platform/GbkText.h"

// The review set: the real client on a real X display of each screen size, driven through the
// table server (tests/scenarios/review.scn), with a picture of the screen in each window and state
// the player meets, saved in build/review/<scale>/, and one contact image of them all per scale in
// build/review/<scale>.png, so that a person reviews every screen in a minute. The run checks what
// a machine can: each picture differs from the empty table where its window or state shows, and
// the seat draw's four tiles stand on the table.

namespace {

// A rectangle of the 1024x768 design.
struct DesignRect {
    double x, y, width, height;
};

// The share of pixels in `area` (screen pixels) that differ between two pictures of the screen.
double ChangedShare(const QImage& before, const QImage& after, const QRect& area)
{
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    if (inside.isEmpty())
        return 0.0;
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return static_cast<double>(changed) / (inside.width() * inside.height());
}

class ReviewRun {
public:
    explicit ReviewRun(QSize screen)
        : screen_(screen)
        , folder_(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(
              QStringLiteral("../review/%1x%2").arg(screen.width()).arg(screen.height())))
    {
    }

    // Starts the display, the table and the client with quick phrases beside it; again from the
    // start when the client finds no display (a display can be lost to a race between servers).
    ::testing::AssertionResult Start()
    {
        QDir(folder_).removeRecursively();
        if (!QDir().mkpath(folder_))
            return ::testing::AssertionFailure() << "cannot make " << folder_.toStdString();
        std::string report;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!StartDisplay())
                return ::testing::AssertionFailure() << "no Xvfb of " << screen_.width() << "x" << screen_.height();
            window_ = std::make_unique<TableWindowDriver>(*display_);
            table_ = std::make_unique<EndToEndTable>();
            const QString programFolder = table_->UseProgramCopy();
            QFile phrases(programFolder + QStringLiteral("/chat.ini"));
            if (programFolder.isEmpty() || !phrases.open(QIODevice::WriteOnly))
                return ::testing::AssertionFailure() << "no program copy";
            phrases.write(EncodeGbk(QStringLiteral("[Phrase1]\nnum=2\n1=大家好\n2=快点吧\n[Phrase2]\nnum=3\n1=谢谢\n"
                                                   "2=再见\n3=不好意思\n")));
            phrases.close();
            if (!table_->StartServer(QStringLiteral("review")) || !table_->OpenLobby()
                || !table_->StartClient(table_->DirectLine(), display_->name()))
                return ::testing::AssertionFailure() << table_->Report();
            if (window_->Find(table_->client().processId()))
                return ::testing::AssertionSuccess();
            report = window_->lastError().toStdString() + table_->Report();
        }
        return ::testing::AssertionFailure() << report;
    }

    EndToEndTable& table() { return *table_; }
    TableWindowDriver& window() { return *window_; }

    ::testing::AssertionResult At(const char* snapshot)
    {
        if (table_->WaitForSnapshot(QString::fromLatin1(snapshot), 60000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the scenario did not reach " << snapshot << table_->Report();
    }

    // The screen in a design area, on screen pixels.
    QRect ScreenArea(const DesignRect& r) const
    {
        const QPoint topLeft = window_->ScreenPoint(r.x, r.y);
        const QPoint bottomRight = window_->ScreenPoint(r.x + r.width, r.y + r.height);
        return QRect(topLeft, bottomRight);
    }

    // Clicks at the design point (or points at it) until the screen changes in the area, a few
    // times at most, each a pixel or two further on: the pointer tool waits for the pointer to
    // move, and the client may not yet have taken the first click.
    bool Open(double x, double y, bool hover, const DesignRect& area, const QImage& before)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const double at = x + 2.0 * attempt;
            if (!(hover ? window_->MoveTo(at, y) : window_->Click(at, y)))
                return false;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 3000) {
                const QImage shot = window_->Screenshot();
                if (!shot.isNull() && ChangedShare(before, shot, ScreenArea(area)) > 0.02)
                    return true;
                Pump(200);
            }
        }
        return false;
    }

    // Takes the screen, once the client has changed it in the area since `before` (when given),
    // keeps it under the name and checks that it differs from the empty table in the area.
    void Take(const QString& name, const DesignRect& area, const QImage& before = {})
    {
        QImage shot = window_->Screenshot();
        QElapsedTimer waited;
        waited.start();
        while (!before.isNull() && !shot.isNull() && ChangedShare(before, shot, ScreenArea(area)) < 0.02
               && waited.elapsed() < 8000) {
            Pump(250);
            shot = window_->Screenshot();
        }
        Pump(300); // what the change started has been painted
        shot = window_->Screenshot();
        Keep(name, shot);
        if (name != QLatin1String("empty-table"))
            EXPECT_GT(ChangedShare(empty_, shot, ScreenArea(area)), 0.05) << name.toStdString();
    }

    void Keep(const QString& name, const QImage& shot)
    {
        ASSERT_FALSE(shot.isNull()) << name.toStdString() << " " << window_->lastError().toStdString();
        if (shots_.empty())
            empty_ = shot;
        const QString file = QStringLiteral("%1/%2-%3.png").arg(folder_).arg(shots_.size() + 1, 2, 10, QLatin1Char('0')).arg(name);
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
        shots_.push_back({name, shot});
    }

    const QImage& last() const { return shots_.back().image; }

    // The client's windows (shown or not) that ask the window system for a translucency, each as
    // its id; an empty list where none does.
    QStringList TranslucentWindows()
    {
        QStringList translucent;
        const QString pid = QString::number(table_->client().processId());
        for (const QString& id : Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), pid})
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_OPACITY")})
                     .contains(QLatin1String("not found")))
                translucent << id;
        }
        return translucent;
    }

    // Runs the event loop (the table server in this process answers meanwhile).
    static void Pump(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    int FramesReceived(int code)
    {
        int count = 0;
        for (const tableserver::Frame& frame : table_->server().received())
            count += frame[3] == code ? 1 : 0;
        return count;
    }

    // One picture of all pictures: a grid of them, each with its name under it.
    void WriteContactImage() const
    {
        constexpr int kColumns = 5;
        constexpr int kThumbWidth = 320;
        constexpr int kCaption = 22;
        const QSize thumb = screen_.scaled(kThumbWidth, kThumbWidth, Qt::KeepAspectRatio);
        const int rows = (static_cast<int>(shots_.size()) + kColumns - 1) / kColumns;
        QImage sheet(kColumns * (thumb.width() + 8) + 8, rows * (thumb.height() + kCaption + 8) + 8, QImage::Format_RGB32);
        sheet.fill(QColor(40, 40, 40));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::white);
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            const int column = static_cast<int>(i) % kColumns;
            const int row = static_cast<int>(i) / kColumns;
            const QPoint corner(8 + column * (thumb.width() + 8), 8 + row * (thumb.height() + kCaption + 8));
            painter.drawImage(QRect(corner, thumb), shots_[i].image);
            painter.drawText(QRect(corner + QPoint(0, thumb.height()), QSize(thumb.width(), kCaption)),
                             Qt::AlignCenter, QStringLiteral("%1 %2").arg(i + 1).arg(shots_[i].name));
        }
        painter.end();
        const QString file = folder_ + QStringLiteral(".png");
        EXPECT_TRUE(sheet.save(file)) << file.toStdString();
    }

private:
    bool StartDisplay()
    {
        display_ = std::make_unique<XvfbDisplay>();
        return display_->Start(screen_);
    }

    // A tool's standard output, run on the display.
    QString Tool(const QString& program, const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_->name());
        tool.setProcessEnvironment(environment);
        tool.start(program, arguments);
        if (!tool.waitForFinished(5000))
            tool.kill();
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    struct Shot {
        QString name;
        QImage image;
    };

    QSize screen_;
    std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<EndToEndTable> table_;
    std::unique_ptr<TableWindowDriver> window_;
    QString folder_;
    std::vector<Shot> shots_;
    QImage empty_;
};

// The four standing tiles of the seat draw, side by side over the table's centre line.
constexpr DesignRect kSeatDrawTile(int i) { return {440.0 + 36 * i + 4, 334 + 4, 28, 42}; }

constexpr DesignRect kTableCentre{200, 150, 624, 420};
constexpr DesignRect kOwnHand{100, 600, 700, 80};
constexpr DesignRect kClaimButtons{300, 440, 500, 100};
constexpr DesignRect kAboveClaimButtons{250, 330, 600, 200};
constexpr DesignRect kOppositeSeat{300, 90, 420, 180};
constexpr DesignRect kRightSeat{700, 90, 324, 300};
constexpr DesignRect kUpperRight{693, 15, 331, 340};
constexpr DesignRect kLowerMiddle{200, 400, 650, 300};
constexpr DesignRect kRightSide{650, 350, 374, 418};
constexpr DesignRect kMiddle{300, 250, 424, 268};

void PlayReviewSet(QSize screen)
{
    ReviewRun run(screen);
    ASSERT_TRUE(run.Start());
    TableWindowDriver& window = run.window();

    ASSERT_TRUE(run.At("empty-table"));
    run.Take(QStringLiteral("empty-table"), kTableCentre);

    ASSERT_TRUE(run.At("start-clock"));
    ASSERT_TRUE(window.ClickUntil(748, 714, [&] { return run.FramesReceived(16) >= 1; })) << window.lastError().toStdString();

    // The seat draw blocks the client for about a second: the screen is taken until it shows the
    // four tiles.
    ASSERT_TRUE(run.At("seat-draw"));
    const QImage empty = run.last();
    QImage drawn;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 8000) {
        const QImage shot = window.Screenshot();
        bool four = !shot.isNull();
        for (int i = 0; i < 4 && four; ++i)
            four = ChangedShare(empty, shot, run.ScreenArea(kSeatDrawTile(i))) > 0.5;
        if (four) {
            drawn = shot;
            break;
        }
        ReviewRun::Pump(50);
    }
    ASSERT_FALSE(drawn.isNull()) << "no picture of the screen showed the seat draw's four tiles";
    run.Keep(QStringLiteral("seat-draw"), drawn);

    ASSERT_TRUE(run.At("dealt"));
    run.Take(QStringLiteral("dealt-hand"), kOwnHand);
    ASSERT_TRUE(run.At("claim-prompt"));
    run.Take(QStringLiteral("claim-prompt"), kClaimButtons);
    EXPECT_TRUE(run.Open(383, 496, false, kAboveClaimButtons, run.last())) << "the chi button";
    run.Take(QStringLiteral("chi-chooser"), kAboveClaimButtons);
    ASSERT_TRUE(run.At("announcement"));
    run.Take(QStringLiteral("announcement-bubble"), kOppositeSeat);
    ASSERT_TRUE(run.At("chat-bubble"));
    run.Take(QStringLiteral("chat-speech-bubble"), kRightSeat);
    ASSERT_TRUE(run.At("won-sheet"));
    run.Take(QStringLiteral("won-hand-sheet"), kTableCentre);
    ASSERT_TRUE(window.MoveTo(512, 384)); // the pointer still rests on the start button
    ASSERT_TRUE(window.ClickUntil(748, 714, [&] { return run.FramesReceived(16) >= 2; })) << window.lastError().toStdString();
    ASSERT_TRUE(run.At("drawn-sheet"));
    run.Take(QStringLiteral("drawn-hand-sheet"), kTableCentre);
    ASSERT_TRUE(window.MoveTo(512, 384));
    ASSERT_TRUE(window.ClickUntil(748, 714, [&] { return run.FramesReceived(16) >= 3; })) << window.lastError().toStdString();
    ASSERT_TRUE(run.At("table-windows"));

    // The table's own windows, opened from the toolbar, the avatars and the quick-phrase button.
    const struct {
        const char* name;
        double x, y;    // where to click or point
        bool hover;
        DesignRect area; // where the window shows
    } windows[] = {
        {"history-board", 748, 746, false, kTableCentre},
        {"player-card", 728, 46, true, kUpperRight},
        {"settings-dialog", 818, 714, false, kRightSide},
        {"chat-history", 678, 714, false, kLowerMiddle},
        {"quick-phrases", 668, 665, false, kLowerMiddle},
        {"exit-dialog", 888, 746, false, kMiddle},
    };
    QImage before = run.last();
    for (std::size_t i = 0; i < std::size(windows); ++i) {
        const auto& w = windows[i];
        EXPECT_TRUE(run.Open(w.x, w.y, w.hover, w.area, before)) << w.name << " " << window.lastError().toStdString();
        run.Take(QString::fromLatin1(w.name), w.area);
        // A click on the table puts the pop-up windows away, and the pointer over the table the
        // player card (a new place each time: the pointer tool waits for the pointer to move).
        ASSERT_TRUE(window.Click(150 + 10.0 * static_cast<double>(i), 110)) << window.lastError().toStdString();
        ReviewRun::Pump(500);
        before = window.Screenshot();
    }
    // A line in the chat box.
    ASSERT_TRUE(window.Click(440, 738));
    ASSERT_TRUE(window.Type(QStringLiteral("hi")));
    ASSERT_TRUE(window.Key(QStringLiteral("Return")));

    ASSERT_TRUE(run.At("notice"));
    run.Take(QStringLiteral("notice-dialog"), kMiddle);
    // Xvfb runs no compositing manager: every window of the client stays opaque.
    EXPECT_EQ(run.TranslucentWindows().join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_TRUE(run.table().WaitForScenario(30000)) << run.table().Report();
    run.WriteContactImage();
}

} // namespace

TEST(ReviewSet, At1280x1024) { PlayReviewSet(QSize(1280, 1024)); }

TEST(ReviewSet, At800x600) { PlayReviewSet(QSize(800, 600)); }
