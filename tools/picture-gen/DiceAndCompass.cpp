/*
 * Draws the dice and compass pictures and registers them under fixed ids. Every die, resting,
 * tumbling or small, is painted by DrawDieFace into a given square; it restores the painter
 * afterwards, so callers' translations and rotations stay in force. The compass, with its gold
 * rim, dark dial, four signs and needle, turns a quarter turn per seat.
 */
#include "DiceAndCompass.h"

#include "Drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Pip places of each face in the unit square.
std::vector<QPointF> Pips(int face)
{
    // Coordinates are fractions of the face side; any face outside 1 to 5 takes the default and
    // shows six pips.
    const qreal l = 0.22, m = 0.5, r = 0.78;
    switch (face) {
    case 1: return {{m, m}};
    case 2: return {{l, l}, {r, r}};
    case 3: return {{l, l}, {m, m}, {r, r}};
    case 4: return {{l, l}, {r, l}, {l, r}, {r, r}};
    case 5: return {{l, l}, {r, l}, {m, m}, {l, r}, {r, r}};
    default: return {{l, l}, {r, l}, {l, m}, {r, m}, {l, r}, {r, r}};
    }
}

// One face of a die upright in `square`: ivory with rounded corners; the one and the four are
// red, the others dark.
void DrawDieFace(QPainter& painter, const QRectF& square, int face)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = square.width();
    QLinearGradient fill(square.topLeft(), square.bottomRight());
    fill.setColorAt(0, Colors::kIvoryLight);
    fill.setColorAt(1, QColor(226, 218, 196));
    painter.setPen(QPen(QColor(120, 108, 84), std::max<qreal>(1, side * 0.03)));
    painter.setBrush(fill);
    painter.drawRoundedRect(square, side * 0.2, side * 0.2);
    const QColor pip = (face == 1 || face == 4) ? Colors::kRed : Colors::kInk;
    const qreal radius = side * (face == 1 ? 0.15 : 0.085);
    for (const QPointF& spot : Pips(face)) {
        const QPointF centre(square.left() + spot.x() * side, square.top() + spot.y() * side);
        // The gradient's focus sits up and left of the pip centre, so pips look lit from the top
        // left.
        QRadialGradient shade(centre + QPointF(-radius * 0.3, -radius * 0.3), radius * 1.2);
        shade.setColorAt(0, pip.lighter(150));
        shade.setColorAt(1, pip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

// A die resting on the table: its top face and, below it, the side facing the viewer.
QImage RestingDie(int face)
{
    QImage image = NewPicture(50, 56);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // Order makes the depth: a shadow offset down and right, then the darker side block 5 pixels
    // lower, then the face on top, which hides all of the block but a strip at the bottom (face to
    // 47.5, block to 52.5).
    painter.drawRoundedRect(QRectF(3, 10, 46, 46), 10, 10);
    painter.setPen(QPen(QColor(120, 108, 84), 1));
    painter.setBrush(QColor(200, 190, 164));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 46, 46), 10, 10);
    DrawDieFace(painter, QRectF(1.5, 1.5, 46, 46), face);
    return image;
}

// A die in the air, turned and blurred by its spin.
QImage TumblingDie(int face, qreal angle, qreal lift)
{
    QImage image = NewPicture(50, 56);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = 31;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    // Drawn before the translation, so the shadow stays on the table while `lift` raises the die.
    painter.drawEllipse(QPointF(25, 49), 16, 5);
    painter.translate(25, 25 - lift);
    // Two faint copies, each 14 degrees further back, are drawn first and the sharp face last, on
    // top: for angle 41 the copies sit at 13 and 27 degrees. save and restore reset rotation and
    // opacity per copy.
    for (int trail = 2; trail >= 0; --trail) {
        painter.save();
        painter.rotate(angle - trail * 14);
        painter.setOpacity(trail == 0 ? 1.0 : 0.22);
        DrawDieFace(painter, QRectF(-side / 2, -side / 2, side, side), face);
        painter.restore();
    }
    return image;
}

QImage SmallDie(int face)
{
    QImage image = NewPicture(24, 24);
    QPainter painter(&image);
    DrawDieFace(painter, QRectF(1, 1, 22, 22), face);
    return image;
}

// The compass for the local player's absolute seat: a quarter turn clockwise per seat, its red
// needle towards 南, and 南, 西, 北, 东 at its lower edge for seats 0 to 3.
QImage Compass(int seat)
{
    QImage image = NewPicture(77, 77);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(38.5, 38.5);
    QRadialGradient rim(centre, 38);
    rim.setColorAt(0.85, Colors::kGoldLight);
    rim.setColorAt(1.0, Colors::kGoldDark);
    painter.setPen(QPen(Colors::kGoldDark.darker(150), 1));
    painter.setBrush(rim);
    painter.drawEllipse(centre, 37.5, 37.5);
    QRadialGradient dial(centre - QPointF(8, 8), 40);
    dial.setColorAt(0, QColor(40, 70, 90));
    dial.setColorAt(1, QColor(12, 28, 40));
    painter.setBrush(dial);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 32, 32);

    // signs, upright, at 0, 90, 180 and 270 degrees clockwise from the top for seat 0
    const std::array<QString, 4> signs{QStringLiteral("北"), QStringLiteral("西"),
                                       QStringLiteral("南"), QStringLiteral("东")};
    for (int i = 0; i < 4; ++i) {
        // Sign i sits 90 × (i + seat) degrees clockwise from the top; since y grows downward,
        // (sin, −cos) points there, so seat 0 puts 北 at the top and 西 on the right, and seat 1
        // moves 南 to the left.
        const qreal angle = (90.0 * i + 90.0 * seat) * M_PI / 180.0;
        const QPointF at = centre + QPointF(std::sin(angle), -std::cos(angle)) * 22.5;
        const bool south = i == 2;
        DrawFittedText(painter, signs[i], QRectF(at.x() - 8, at.y() - 8, 16, 16),
                       south ? Colors::kGoldLight : QColor(230, 236, 240), 0.03);
    }
    // the needle: its red end is drawn pointing up, then the needle is turned towards south
    painter.translate(centre);
    // The red end, drawn pointing up, turns by 180 degrees plus a quarter turn per seat and so
    // lands where 南 was drawn: down for seat 0, left for seat 1. The signs were drawn before this
    // transform and stay upright.
    painter.rotate(180.0 + 90.0 * seat);
    QPainterPath redEnd;
    redEnd.moveTo(0, -17);
    redEnd.lineTo(4.5, 0);
    redEnd.lineTo(-4.5, 0);
    redEnd.closeSubpath();
    QPainterPath whiteEnd;
    whiteEnd.moveTo(0, 17);
    whiteEnd.lineTo(4.5, 0);
    whiteEnd.lineTo(-4.5, 0);
    whiteEnd.closeSubpath();
    painter.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
    painter.setBrush(QColor(232, 232, 236));
    // White end first, then the red end and the gold pivot over their meeting point.
    painter.drawPath(whiteEnd);
    painter.setBrush(Colors::kRed);
    painter.drawPath(redEnd);
    painter.setBrush(Colors::kGold);
    painter.drawEllipse(QPointF(0, 0), 2.5, 2.5);
    return image;
}

} // namespace

void AddDiceAndCompassPictures(PictureList& list)
{
    // Ids: compass 126-129, resting dice 161-166, tumbling frames 167-176, small dice 600-605.
    for (int seat = 0; seat < 4; ++seat)
        AddNumbered(list, 126 + seat, Compass(seat));
    for (int face = 1; face <= 6; ++face)
        AddNumbered(list, 160 + face, RestingDie(face));
    struct Frame {
        int face;
        qreal angle;
        qreal lift;
    };
    // Each frame gives the face shown, the turn in degrees and the lift in pixels.
    const std::array<Frame, 10> frames{{{2, 18, 1},
                                        {5, 41, 3},
                                        {3, 66, 2},
                                        {6, -22, 3},
                                        {4, -47, 1},
                                        {1, 30, 3},
                                        {6, 75, 0},
                                        {2, -64, 2},
                                        {5, 8, 3},
                                        {3, -34, 1}}};
    for (int i = 0; i < 10; ++i)
        AddNumbered(list, 167 + i, TumblingDie(frames[i].face, frames[i].angle, frames[i].lift));
    for (int face = 1; face <= 6; ++face)
        AddNumbered(list, 599 + face, SmallDie(face));
}
