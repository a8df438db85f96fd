#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "EventPump.h"
#include "platform/Clock.h"

namespace {

// What the screen shows at the widget's centre.
QRgb OnScreen(const QWidget& widget)
{
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    return QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixel(0, 0);
}

} // namespace

TEST(QtClock, ABlockingPauseShowsWhatTheWindowsShowAndHandlesNothingElse)
{
    QWidget window;
    window.setGeometry(40, 40, 120, 80);
    window.setStyleSheet(QStringLiteral("background: blue"));
    window.setAutoFillBackground(true);
    auto* table = new QLabel(&window); // the tile lies on a table picture, as on the client's table
    table->setGeometry(0, 0, 120, 80);
    QPixmap cloth(120, 80);
    cloth.fill(Qt::blue);
    table->setPixmap(cloth);
    auto* tile = new QLabel(table);
    tile->setAttribute(Qt::WA_TranslucentBackground);
    tile->setScaledContents(true);
    tile->hide();
    window.show();
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(window) == qRgb(0, 0, 255); }));

    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    // A step places a hidden tile, gives it a picture, shows it and then pauses.
    tile->setGeometry(10, 10, 30, 40);
    QPixmap red(50, 77);
    red.fill(Qt::red);
    tile->setPixmap(red);
    tile->show();
    EXPECT_NE(OnScreen(*tile), qRgb(255, 0, 0)) << "nothing painted yet";

    QtClock clock;
    clock.SleepMilliseconds(1);

    EXPECT_EQ(OnScreen(*tile), qRgb(255, 0, 0));
    EXPECT_FALSE(timerRan) << "a blocking pause handles no timer";
}
