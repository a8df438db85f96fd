#include "TableLayout.h"

#include "Buttons.h"
#include "Drawing.h"
#include "Words.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

// The felt of the 1024x768 design table; the small table is the same drawing scaled.
void PaintTable(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient felt(QPointF(512, 370), 640);
    felt.setColorAt(0, QColor(34, 128, 90));
    felt.setColorAt(0.65, Colors::kFelt);
    felt.setColorAt(1, Colors::kFeltDark);
    painter.fillRect(QRectF(0, 0, 1024, 768), felt);

    // a faint woven pattern
    QColor weave(255, 255, 255, 7);
    painter.setPen(QPen(weave, 1));
    for (int d = -768; d < 1024; d += 12) {
        painter.drawLine(QPointF(d, 0), QPointF(d + 768, 768));
        painter.drawLine(QPointF(d + 768, 0), QPointF(d, 768));
    }
    // a ring round the table centre where the dice fall
    painter.setPen(QPen(QColor(255, 236, 160, 28), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(512, 368), 150, 110);
    painter.setPen(QPen(QColor(255, 236, 160, 18), 1));
    painter.drawEllipse(QPointF(512, 368), 158, 118);

    // the bands of the opponents' names (top) and of the local player's controls (bottom)
    QLinearGradient top(0, 0, 0, 90);
    top.setColorAt(0, QColor(4, 30, 22, 200));
    top.setColorAt(1, QColor(4, 30, 22, 120));
    painter.fillRect(QRectF(0, 0, 1024, 90), top);
    QLinearGradient bottom(0, 650, 0, 768);
    bottom.setColorAt(0, QColor(30, 18, 6, 150));
    bottom.setColorAt(1, QColor(30, 18, 6, 220));
    painter.fillRect(QRectF(0, 650, 1024, 118), bottom);
    painter.setPen(QPen(QColor(212, 170, 70, 170), 2));
    painter.drawLine(QPointF(0, 90), QPointF(1024, 90));
    painter.drawLine(QPointF(0, 650), QPointF(1024, 650));
}

QImage TableBackground(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(width / 1024.0, height / 768.0);
    PaintTable(painter);
    return image;
}

// The window frame skin, 46x220: a 20-pixel title band, 8-pixel side columns and bottom band.
// The window copies its corners as they are and stretches the middle column (x 8-16) along the
// top and bottom and the side columns (y 20-212) down the sides, so those parts are uniform
// along the stretch.
QImage FrameSkin()
{
    QImage image(46, 220, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient title(0, 0, 0, 20);
    title.setColorAt(0, QColor(44, 96, 120));
    title.setColorAt(1, QColor(14, 44, 62));
    painter.fillRect(QRect(0, 0, 46, 20), title);
    QLinearGradient left(0, 0, 8, 0);
    left.setColorAt(0, QColor(30, 70, 90));
    left.setColorAt(1, QColor(14, 44, 62));
    painter.fillRect(QRect(0, 20, 8, 200), left);
    QLinearGradient right(38, 0, 46, 0);
    right.setColorAt(0, QColor(14, 44, 62));
    right.setColorAt(1, QColor(30, 70, 90));
    painter.fillRect(QRect(38, 20, 8, 200), right);
    painter.fillRect(QRect(8, 20, 30, 200), QColor(14, 44, 62));
    QLinearGradient bottom(0, 212, 0, 220);
    bottom.setColorAt(0, QColor(14, 44, 62));
    bottom.setColorAt(1, QColor(30, 70, 90));
    painter.fillRect(QRect(0, 212, 46, 8), bottom);
    // highlight along the outer edge and a gold line round the table
    painter.setPen(QColor(120, 180, 200));
    painter.drawLine(0, 0, 45, 0);
    painter.drawLine(0, 0, 0, 219);
    painter.drawLine(45, 0, 45, 219);
    painter.setPen(QColor(212, 170, 70));
    painter.drawLine(7, 19, 38, 19);
    painter.drawLine(7, 19, 7, 212);
    painter.drawLine(38, 19, 38, 212);
    painter.drawLine(7, 212, 38, 212);
    return image;
}

enum class TitleState { Normal, Hover, Pressed };

// A 16x16 title-bar button: the close cross or the minimise bar.
QImage TitleButton(bool close, TitleState state)
{
    QImage image = NewPicture(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor plate = state == TitleState::Normal  ? QColor(40, 86, 110)
                         : close                      ? QColor(214, 60, 50)
                         : state == TitleState::Hover ? QColor(70, 140, 180)
                                                      : QColor(30, 80, 110);
    const QColor pressedPlate = close ? QColor(150, 30, 24) : QColor(24, 60, 84);
    DrawPanel(painter, QRectF(0, 0, 16, 16), 3,
              (state == TitleState::Pressed ? pressedPlate : plate).lighter(130),
              state == TitleState::Pressed ? pressedPlate : plate, QColor(8, 24, 34));
    const qreal shift = state == TitleState::Pressed ? 0.8 : 0;
    painter.setPen(QPen(QColor(245, 245, 240), 1.8, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        painter.drawLine(QPointF(5 + shift, 5 + shift), QPointF(11 + shift, 11 + shift));
        painter.drawLine(QPointF(11 + shift, 5 + shift), QPointF(5 + shift, 11 + shift));
    } else {
        painter.drawLine(QPointF(4.5 + shift, 10.5 + shift), QPointF(11.5 + shift, 10.5 + shift));
    }
    return image;
}

// A dark rounded plate with a gold rim, the ground of the fixed pictures on the table.
void DrawPlate(QPainter& painter, const QRectF& rect, qreal radius)
{
    DrawPanel(painter, rect, radius, QColor(40, 54, 48), QColor(12, 22, 18), Colors::kGoldDark);
}

// The wild-tile panel, 100x105: a heading over the recess where the wild tile (36x56 at 20, 59)
// is shown.
QImage WildTilePanel()
{
    QImage image = NewPicture(100, 105);
    QPainter painter(&image);
    DrawPlate(painter, QRectF(0, 0, 100, 105), 10);
    DrawFittedText(painter, QStringLiteral("赖子"), QRectF(22, 8, 56, 24), Colors::kGoldLight,
                   0.04);
    DrawRecess(painter, QRectF(16.5, 55.5, 44, 47), Colors::kGoldDark, 90);
    return image;
}

// A round seal: a disc shaded from `light` (upper left) to `dark`, with a rim.
void DrawSeal(QPainter& painter, const QPointF& centre, qreal radius, const QColor& light,
              const QColor& dark, const QPen& rim)
{
    QRadialGradient shade(centre - QPointF(radius * 0.2, radius * 0.2), radius * 1.4);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    painter.setPen(rim);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
}

// The ready mark, 142x158 (shown shrunk to 45x61): a green seal with a tick over 准备.
QImage ReadyMark()
{
    QImage image = NewPicture(142, 158);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSeal(painter, QPointF(71, 62), 56, QColor(90, 200, 100), QColor(16, 110, 40),
             QPen(QColor(255, 246, 200), 6));
    painter.setPen(QPen(QColor(255, 250, 230), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(44, 62);
    tick.lineTo(64, 84);
    tick.lineTo(100, 40);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    DrawFittedText(painter, QStringLiteral("准备"), QRectF(16, 122, 110, 34), QColor(255, 236, 90),
                   0.06, QColor(20, 60, 20), 3);
    return image;
}

// The dealer mark: a red seal with 庄.
QImage DealerMark()
{
    QImage image = NewPicture(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSeal(painter, QPointF(16, 16), 14.5, QColor(236, 70, 60), QColor(150, 16, 16),
             QPen(Colors::kGoldLight, 2));
    DrawFittedText(painter, QStringLiteral("庄"), QRectF(8, 8, 16, 16), Colors::kGoldLight, 0.05);
    return image;
}

// The turn clock, 81x38: an alarm clock, and a window at (44, 3) where the digits (a 24x24
// label at 48, 5) are shown.
QImage TurnClock()
{
    QImage image = NewPicture(81, 38);
    QPainter painter(&image);
    DrawPlate(painter, QRectF(0, 0, 81, 38), 8);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 20, 10), 1.2));
    painter.setBrush(Colors::kGold);
    painter.drawEllipse(QPointF(12, 9), 4, 4);
    painter.drawEllipse(QPointF(30, 9), 4, 4);
    painter.setBrush(QColor(250, 246, 232));
    painter.setPen(QPen(Colors::kRed, 2.5));
    painter.drawEllipse(QPointF(21, 20), 13, 13);
    painter.setPen(QPen(Colors::kInk, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(21, 20), QPointF(21, 11));
    painter.drawLine(QPointF(21, 20), QPointF(27, 23));
    DrawRecess(painter, QRectF(43.5, 3.5, 33, 31), Colors::kGoldDark, 150);
    return image;
}

// A multiplier plate, 80x29: its word and ×; the number label stands at x 52.
QImage MultiplierPlate(const QString& word)
{
    QImage image = NewPicture(80, 29);
    QPainter painter(&image);
    DrawPlate(painter, QRectF(0, 0, 80, 29), 7);
    DrawFittedText(painter, word + QStringLiteral("×"), QRectF(5, 5, 44, 19), Colors::kGoldLight,
                   0.03);
    return image;
}

// The location strip, 394x39, with the two quick-phrase buttons at (8, 5) and (8, 21), 57x13;
// the prop-warehouse button (from x 67) and the location text (from x 128) stand over it.
QImage LocationStrip()
{
    QImage image = NewPicture(394, 39);
    QPainter painter(&image);
    DrawPlate(painter, QRectF(0, 0, 394, 39), 9);
    const ButtonStyle style = GreenButton();
    painter.drawImage(8, 5, CaptionButton({57, 13}, QStringLiteral("短语一"), style));
    painter.drawImage(8, 21, CaptionButton({57, 13}, QStringLiteral("短语二"), style));
    return image;
}

// The frame round the advert panel, 82x80.
QImage AdvertFrame()
{
    QImage image = NewPicture(82, 80);
    QPainter painter(&image);
    DrawPlate(painter, QRectF(0, 0, 82, 80), 8);
    DrawRecess(painter, QRectF(4.5, 4.5, 73, 71), Colors::kGold, 120);
    return image;
}

// The banner behind the seat-shuffle caption, 185x35.
QImage ShuffleBanner()
{
    QImage image = NewPicture(185, 35);
    QPainter painter(&image);
    DrawPanel(painter, QRectF(0, 0, 185, 35), 10, QColor(255, 246, 210), QColor(236, 200, 120),
              Colors::kGoldDark);
    return image;
}

// A claim bubble of the seat to the left, opposite or right: its body holds a claim word at
// 0.17 of the width and 0.24 of the height, and its tail points towards the seat.
QImage ClaimBubble(TailSide tail)
{
    const int width = qRound(kWordSize.width() / 0.66);
    const int height = 60;
    QImage image = NewPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 100, 20), 1.6));
    painter.setBrush(QColor(255, 250, 226, 240));
    painter.drawPath(BubbleOutline(QRectF(1, 1, width - 2, height - 2), tail, 10, 12));
    return image;
}

} // namespace

void AddTableLayoutPictures(PictureList& list)
{
    AddLayout(list, QStringLiteral("table-1024"), TableBackground(1024, 768));
    AddLayout(list, QStringLiteral("table-800"), TableBackground(800, 600));
    AddLayout(list, QStringLiteral("frame"), FrameSkin());
    const std::array<std::pair<TitleState, QString>, 3> states{
        {{TitleState::Normal, QStringLiteral("normal")},
         {TitleState::Hover, QStringLiteral("hover")},
         {TitleState::Pressed, QStringLiteral("pressed")}}};
    for (const auto& [state, suffix] : states)
        AddLayout(list, QStringLiteral("title-close-") + suffix, TitleButton(true, state));
    for (const auto& [state, suffix] : states)
        AddLayout(list, QStringLiteral("title-min-") + suffix, TitleButton(false, state));
    AddLayout(list, QStringLiteral("wild-tile-panel"), WildTilePanel());
    AddLayout(list, QStringLiteral("ready"), ReadyMark());
    AddLayout(list, QStringLiteral("dealer"), DealerMark());
    AddLayout(list, QStringLiteral("turn-clock"), TurnClock());
    AddLayout(list, QStringLiteral("dice-multiplier"), MultiplierPlate(QStringLiteral("骰子")));
    AddLayout(list, QStringLiteral("wealth-multiplier"), MultiplierPlate(QStringLiteral("财富")));
    AddLayout(list, QStringLiteral("location-strip"), LocationStrip());
    AddLayout(list, QStringLiteral("advert-frame"), AdvertFrame());
    AddLayout(list, QStringLiteral("shuffle-banner"), ShuffleBanner());
    AddLayout(list, QStringLiteral("claim-bubble-1"), ClaimBubble(TailSide::Left));
    AddLayout(list, QStringLiteral("claim-bubble-2"), ClaimBubble(TailSide::Top));
    AddLayout(list, QStringLiteral("claim-bubble-3"), ClaimBubble(TailSide::Right));
}
