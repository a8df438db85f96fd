#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <functional>

#include "ReviewRun.h"
#include "TableSpots.h"
#include "mainwindow/WindowGeometry.h"
#include "model/DesignScale.h"
#include "platform/GbkText.h"
#include "platform/ResourcePictures.h"
#include "tools/EventWait.h"

// The review set: a picture of the screen in each window and state the player meets, at
// 1280x1024 and at 800x600, in build/review/<scale>/, and one contact image of them all per scale
// in build/review/<scale>.png, so that a person reviews every screen in a minute (see ReviewRun.h).
// The set comes in parts that run side by side: the table through two hands with its windows,
// the kong chooser and a table restored after a reconnect, the spectator's table, the treasure-box
// round, and the reconnect's give-up. Each part checks what a machine can: each picture differs
// from the part's table before it where its window or state shows, and the seat draw's four tiles
// stand on the table.

namespace {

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

// The kong button, and the upper of the kong chooser's two pictures (the start button is the
// person's, TableSpots.h).
constexpr DesignSpot kKongButton{483, 465};
constexpr DesignSpot kSecondKongChoice{527, 430};
// The inside of the kong chooser's upper picture, where the table shows before it opens.
constexpr DesignRect kUpperKongChoice{514, 420, 26, 40};

// The first meld tile of the bottom seat, face up as a restore lays it, and the lying pictures of
// the bottom seat's view: the back and the faces of the 9 of bamboo and the 4 of dots.
constexpr DesignRect kFirstMeldTile{62, 564, 45, 56};
constexpr int kLyingBack = 8;
constexpr int kNineOfBamboo = 17;
constexpr int kFourOfDots = 30;

// The restored table: the left seat's peng of West winds, on top its last tile (meld slot 6, 18
// pixels down and 5 left per slot from the seat's anchor), face up in the left seat's view rather
// than as the back of the wall side its image comes from; the player's ten standing tiles from slot
// 8 on, each face up (view 4) rather than the standing back. The client places these tiles in
// whole pixels from scaled anchors and sizes, so their design rectangles are worked out the same
// way for the screen.
constexpr int kWestLeftView = 36 + 2;
constexpr int kRightWallBack = 108 + 8;
constexpr int kStandingBack = 7;
constexpr int kRestoredHand[10] = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x47, 0x47, 0x47, 0x47};
constexpr int StandingFace(int tile) { return 144 + 9 * (tile >> 4 == 8 ? 3 : 2) + (tile & 15) - 1; }

// The design rectangle of a tile the client places at whole pixels: `place` gets the screen's
// design scale and gives the tile's pixel rectangle, built as the client builds it.
template <typename Place>
DesignRect PlacedTile(QSize screen, Place place)
{
    const WindowGeometry geometry = WindowGeometryForScreen(screen);
    const QRect pixels = place(DesignScale(geometry.ScaleX, geometry.ScaleY));
    return {pixels.x() / geometry.ScaleX, pixels.y() / geometry.ScaleY, pixels.width() / geometry.ScaleX,
            pixels.height() / geometry.ScaleY};
}

DesignRect StandingTile(QSize screen, int slot)
{
    return PlacedTile(screen, [slot](const DesignScale& scale) {
        return QRect(scale.PixelX(19) + slot * scale.PixelX(48), scale.PixelY(564), scale.PixelX(48), scale.PixelY(78));
    });
}

DesignRect LeftPengLastTile(QSize screen)
{
    constexpr int slot = 6;
    return PlacedTile(screen, [](const DesignScale& scale) {
        return QRect(scale.PixelX(163) - 5 * slot + 10, scale.PixelY(192) + (scale.PixelY(35) - 17) * (slot - 2),
                     scale.PixelX(45), scale.PixelY(35));
    });
}

// The window shows tile picture `picture` at the place, rather than picture `rather`.
void ExpectTilePicture(const TableWindowDriver& window, const DesignRect& at, int picture, int rather)
{
    const QImage shot = window.WindowShot();
    ASSERT_FALSE(shot.isNull()) << window.lastError().toStdString();
    const QRect area = window.WindowArea(at.x, at.y, at.width, at.height);
    const auto tile = [](int p) { return ResourcePicture(201 + p).toImage(); };
    const double face = PictureDifference(shot, area, tile(picture));
    const double other = PictureDifference(shot, area, tile(rather));
    // Scaled to 800x600 a picture differs from its drawn original by some 25.
    EXPECT_LT(face, 40.0) << "picture " << picture;
    EXPECT_LT(2 * face, other) << "picture " << picture;
}

// The window shows the lying face `picture` of the bottom seat's view at the place, rather than the
// back.
void ExpectLyingFace(const TableWindowDriver& window, const DesignRect& at, int picture)
{
    ExpectTilePicture(window, at, picture, kLyingBack);
}

// The first picture of the screen, taken again and again for up to 8 seconds, that shows what
// `shows` looks for; null when none does. For what shows only a second or two.
QImage ScreenWhen(const TableWindowDriver& window, const std::function<bool(const QImage&)>& shows)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 8000) {
        const QImage shot = window.Screenshot();
        if (!shot.isNull() && shows(shot))
            return shot;
        ReviewRun::Pump(50);
    }
    return {};
}

// The opposite seat's claim bubble hangs below its avatar (design place 350, 15; 70 x 62): the
// lower part of its body, below the claim word (which ends at 0.24 of the bubble's height plus
// its own height), shows the bubble's own picture.
bool ShowsOppositeClaimBubble(const ReviewRun& run, const QImage& shot)
{
    const QImage bubble = LayoutPicture(QStringLiteral("claim-bubble-2")).toImage();
    const QPoint place = run.ScreenArea({350 + 0.8 * 70 - 60, 15 + 0.8 * 62 + 65, 0, 0}).topLeft();
    const QRect body(bubble.width() / 4, bubble.height() * 5 / 6, bubble.width() / 2, bubble.height() / 12);
    int alike = 0;
    for (int y = body.top(); y <= body.bottom(); ++y) {
        for (int x = body.left(); x <= body.right(); ++x) {
            const QRgb seen = shot.pixel(place + QPoint(x, y));
            const QRgb drawn = bubble.pixel(x, y);
            alike += std::abs(qRed(seen) - qRed(drawn)) + std::abs(qGreen(seen) - qGreen(drawn))
                             + std::abs(qBlue(seen) - qBlue(drawn)) < 60 ? 1 : 0;
        }
    }
    return !bubble.isNull() && alike > body.width() * body.height() * 9 / 10;
}

// No window over the table shows squares of its own at its corners: each corner shows what the
// screen showed there before the window opened.
void ExpectCornersAsBefore(ReviewRun& run, const QImage& before, const char* name)
{
    const QList<QRect> windows = run.ShownWindows();
    EXPECT_FALSE(windows.isEmpty()) << name;
    for (const QRect& w : windows) {
        for (const QPoint corner : {w.topLeft(), w.topRight() - QPoint(1, 0), w.bottomLeft() - QPoint(0, 1),
                                    w.bottomRight() - QPoint(1, 1)}) {
            EXPECT_LT(ChangedShare(before, run.last(), QRect(corner, QSize(2, 2))), 0.5)
                << name << ": the corner at " << corner.x() << "," << corner.y();
        }
    }
}

::testing::AssertionResult WriteQuickPhrases(EndToEndTable&, const QString& programFolder)
{
    QFile phrases(programFolder + QStringLiteral("/chat.ini"));
    if (!phrases.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "cannot write chat.ini";
    phrases.write(EncodeGbk(QStringLiteral("[Phrase1]\nnum=2\n1=大家好\n2=快点吧\n[Phrase2]\nnum=3\n1=谢谢\n"
                                           "2=再见\n3=不好意思\n")));
    return ::testing::AssertionSuccess();
}

// The scripted prop plug-in in ./plugin/tools/ of the start directory, with treasure boxes.
::testing::AssertionResult LayPropPlugIn(EndToEndTable& table, const QString&)
{
    const QString tools = table.StartDirectory() + QStringLiteral("/plugin/tools");
    const QString script = table.StartDirectory() + QStringLiteral("/prop-script");
    QFile lines(script);
    if (!QDir().mkpath(tools) || !QFile::copy(QStringLiteral(SCRIPTED_PROP_PLUGIN_PATH), tools + QStringLiteral("/PropDll.dll"))
        || !lines.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "cannot lay the plug-in into " << tools.toStdString();
    lines.write(QStringLiteral("boxes\nmessage 道具系统已启动\nlabel 欢迎使用道具\nframe 44 hello\nscore 120 演示\n").toUtf8());
    table.SetClientEnvironment(QStringLiteral("VELMO_PROP_SCRIPT"), script);
    return ::testing::AssertionSuccess();
}

// The table of a player through two hands, and its own windows.
void PlayTableAndWindows(QSize screen)
{
    ReviewRun run(screen, 1);
    ASSERT_TRUE(run.Start({QStringLiteral("review"), {}, WriteQuickPhrases}));
    TableWindowDriver& window = run.window();

    ASSERT_TRUE(run.At("empty-table"));
    run.Keep(QStringLiteral("empty-table"), run.Baseline());

    ASSERT_TRUE(run.At("start-clock"));
    ASSERT_TRUE(window.ClickUntil(kStartButton.x, kStartButton.y, [&] { return run.FramesReceived(16) >= 1; })) << window.lastError().toStdString();

    // The seat draw blocks the client for about a second: the screen is taken until it shows the
    // four tiles.
    ASSERT_TRUE(run.At("seat-draw"));
    const QImage empty = run.last();
    const QImage drawn = ScreenWhen(window, [&](const QImage& shot) {
        bool four = true;
        for (int i = 0; i < 4 && four; ++i)
            four = ChangedShare(empty, shot, run.ScreenArea(kSeatDrawTile(i))) > 0.5;
        return four;
    });
    ASSERT_FALSE(drawn.isNull()) << "no picture of the screen showed the seat draw's four tiles";
    run.Keep(QStringLiteral("seat-draw"), drawn);

    ASSERT_TRUE(run.At("dealt"));
    run.Take(QStringLiteral("dealt-hand"), kOwnHand);
    ASSERT_TRUE(run.At("claim-prompt"));
    // The prompt is shown before its picture is taken and the chi button pressed: a busy machine
    // may let the client handle it after the scenario has come to this step.
    ASSERT_TRUE(WaitFor([&] { return LitButtonShown(window, kChi); }, 20000)) << "the lit chi button";
    run.Take(QStringLiteral("claim-prompt"), kClaimButtons);
    EXPECT_TRUE(run.Open(383, 496, false, kAboveClaimButtons, run.last())) << "the chi button";
    run.Take(QStringLiteral("chi-chooser"), kAboveClaimButtons);
    // The bubble and its word show for two seconds.
    ASSERT_TRUE(run.At("announcement"));
    const QImage announced = ScreenWhen(window, [&](const QImage& shot) { return ShowsOppositeClaimBubble(run, shot); });
    EXPECT_FALSE(announced.isNull()) << "no picture of the screen showed the claim bubble below the opposite avatar";
    run.Keep(QStringLiteral("announcement-bubble"), announced.isNull() ? window.Screenshot() : announced);
    ASSERT_TRUE(run.At("chat-bubble"));
    run.Take(QStringLiteral("chat-speech-bubble"), kRightSeat);
    ASSERT_TRUE(run.At("won-sheet"));
    run.Take(QStringLiteral("won-hand-sheet"), kTableCentre);
    ASSERT_TRUE(window.MoveTo(512, 384)); // the pointer still rests on the start button
    ASSERT_TRUE(window.ClickUntil(kStartButton.x, kStartButton.y, [&] { return run.FramesReceived(16) >= 2; })) << window.lastError().toStdString();
    ASSERT_TRUE(run.At("drawn-sheet"));
    run.Take(QStringLiteral("drawn-hand-sheet"), kTableCentre);
    ASSERT_TRUE(window.MoveTo(512, 384));
    ASSERT_TRUE(window.ClickUntil(kStartButton.x, kStartButton.y, [&] { return run.FramesReceived(16) >= 3; })) << window.lastError().toStdString();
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
    // The table once the sheet has gone, for the first window's corners.
    ReviewRun::Pump(500);
    QImage before = window.Screenshot();
    for (std::size_t i = 0; i < std::size(windows); ++i) {
        const auto& w = windows[i];
        EXPECT_TRUE(run.Open(w.x, w.y, w.hover, w.area, before)) << w.name << " " << window.lastError().toStdString();
        run.Take(QString::fromLatin1(w.name), w.area);
        ExpectCornersAsBefore(run, before, w.name);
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
    ExpectCornersAsBefore(run, before, "notice-dialog");
    // Xvfb runs no compositing manager: every window of the client stays opaque.
    EXPECT_EQ(run.TranslucentWindows().join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_TRUE(run.table().WaitForScenario(30000)) << run.table().Report();
    run.WriteContactImage();
}


// The kong chooser with two concealed kongs, then the link lost and the table restored.
void PlayKongChooserAndRestore(QSize screen)
{
    ReviewRun run(screen, 2);
    ASSERT_TRUE(run.Start({QStringLiteral("review-kongs-restore"), {}, {}}));
    TableWindowDriver& window = run.window();
    ASSERT_TRUE(run.At("ready"));
    run.Baseline();
    ASSERT_TRUE(window.ClickUntil(kStartButton.x, kStartButton.y, [&] { return run.FramesReceived(16) >= 1; }))
        << window.lastError().toStdString();

    ASSERT_TRUE(run.At("kongs-offered"));
    ASSERT_TRUE(WaitFor([&] { return LitButtonShown(window, kKong); }, 20000)) << "the lit kong button";
    const QImage offered = window.Screenshot();
    EXPECT_TRUE(run.Open(kKongButton.x, kKongButton.y, false, kAboveClaimButtons, offered))
        << "the kong button " << window.lastError().toStdString();
    run.Take(QStringLiteral("kong-chooser"), kAboveClaimButtons);
    EXPECT_GT(ChangedShare(offered, run.last(), run.ScreenArea(kUpperKongChoice)), 0.5) << "the chooser's upper picture";
    ASSERT_TRUE(window.ClickUntil(kSecondKongChoice.x, kSecondKongChoice.y, [&] { return run.FramesReceived(7) >= 1; }))
        << window.lastError().toStdString() << run.table().Report();

    ASSERT_TRUE(run.At("restored"));
    run.Take(QStringLiteral("restored-table"), kTableCentre, run.last());
    ExpectLyingFace(window, kFirstMeldTile, kNineOfBamboo);
    ExpectTilePicture(window, LeftPengLastTile(screen), kWestLeftView, kRightWallBack);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(testing::Message() << "standing tile " << k + 1);
        ExpectTilePicture(window, StandingTile(screen, 8 + k), StandingFace(kRestoredHand[k]), kStandingBack);
    }
    EXPECT_TRUE(run.table().WaitForScenario(30000)) << run.table().Report();
    run.WriteContactImage();
}

// The table of another player, watched in the spectator form of the command line.
void PlaySpectator(QSize screen)
{
    ReviewRun run(screen, 3);
    ASSERT_TRUE(run.Start({QStringLiteral("review-spectator"), QStringLiteral("1002"), {}}));
    ASSERT_TRUE(run.At("watching"));
    const QImage before = run.Baseline();
    ASSERT_TRUE(run.At("spectator-table"));
    run.Take(QStringLiteral("spectator-table"), kTableCentre, before);
    ExpectLyingFace(run.window(), kFirstMeldTile, kFourOfDots);
    EXPECT_TRUE(run.table().WaitForScenario(30000)) << run.table().Report();
    run.WriteContactImage();
}

// The treasure boxes after a won hand, with the scripted prop plug-in (field 14 switches the props
// on).
void PlayTreasureBoxRound(QSize screen)
{
    ReviewRun run(screen, 4);
    ASSERT_TRUE(run.Start({QStringLiteral("prop-plugin"), QStringLiteral("0$$0$$$0$$$1$0$"), LayPropPlugIn}));
    ASSERT_TRUE(run.At("props-started"));
    run.Baseline();
    ASSERT_TRUE(run.At("boxes"));
    run.Take(QStringLiteral("treasure-box-round"), kTableCentre);
    EXPECT_TRUE(run.table().WaitForScenario(30000)) << run.table().Report();
    run.WriteContactImage();
}

// The notice after the last of the reconnect's 21 tries, about a minute after the link went.
void PlayReconnectGiveUp(QSize screen)
{
    ReviewRun run(screen, 5);
    ASSERT_TRUE(run.Start({QStringLiteral("reconnect-dropped"), {}, {}}));
    ASSERT_TRUE(run.At("logged-in"));
    const QImage before = run.Baseline();
    ASSERT_TRUE(run.table().WaitForScenario(120000)) << run.table().Report();
    run.Take(QStringLiteral("reconnect-give-up-notice"), kMiddle, before);
    ExpectCornersAsBefore(run, before, "reconnect-give-up-notice");
    run.WriteContactImage();
}

} // namespace

TEST(ReviewSet, At1280x1024) { PlayTableAndWindows(QSize(1280, 1024)); }

TEST(ReviewSet, At800x600) { PlayTableAndWindows(QSize(800, 600)); }

TEST(ReviewSet, KongChooserAndRestoreAt1280x1024) { PlayKongChooserAndRestore(QSize(1280, 1024)); }

TEST(ReviewSet, KongChooserAndRestoreAt800x600) { PlayKongChooserAndRestore(QSize(800, 600)); }

TEST(ReviewSet, SpectatorAt1280x1024) { PlaySpectator(QSize(1280, 1024)); }

TEST(ReviewSet, SpectatorAt800x600) { PlaySpectator(QSize(800, 600)); }

TEST(ReviewSet, TreasureBoxRoundAt1280x1024) { PlayTreasureBoxRound(QSize(1280, 1024)); }

TEST(ReviewSet, TreasureBoxRoundAt800x600) { PlayTreasureBoxRound(QSize(800, 600)); }

TEST(ReviewSet, ReconnectGiveUpAt1280x1024) { PlayReconnectGiveUp(QSize(1280, 1024)); }

TEST(ReviewSet, ReconnectGiveUpAt800x600) { PlayReconnectGiveUp(QSize(800, 600)); }
