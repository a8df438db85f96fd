/*
 * Paints one tile face into a box, choosing characters, dots, bamboo or honours by suit row. Dot
 * and bamboo arrangements are tables of spots in a unit square mapped onto the box, so one layout
 * serves any tile size; the one of each of those suits has its own drawing. Dot radius, stick
 * width and pen widths come from the box size, with small floors so thin strokes still show on
 * tiny tiles. Each routine sets its own pen and brush, and DrawTileFace saves and restores the
 * painter around them.
 */
#include "TileFaces.h"

#include "Drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A point of an arrangement in the unit square of the face box.
struct Spot {
    // 0 is the left or top edge of the area the spot is mapped onto, 1 the right or bottom edge.
    qreal x;
    // Ignored for bamboo sticks, which take their vertical place from StickRow::y.
    qreal y;
    QColor color;
    qreal tilt = 0; // degrees, for bamboo sticks
};

// Maps unit-square coordinates linearly onto box; e.g. a box at (10, 20) of 40x50 and the point
// (0.5, 0.5) give (30, 45).
QPointF At(const QRectF& box, qreal x, qreal y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

// ---- characters -------------------------------------------------------------------------

void DrawCharacters(QPainter& painter, const QRectF& box, int rank)
{
    // The numeral takes the top 54% of the box and 萬 the rest; a box from y 0 to 50 splits at 27.
    const qreal split = box.top() + box.height() * 0.54;
    const QRectF upper(box.left(), box.top(), box.width(), split - box.top());
    const QRectF lower(box.left(), split, box.width(), box.bottom() - split);
    // Picks the rank's numeral by position, so rank 3 gives mid(2, 1), 三; rank must be 1-9.
    DrawGlyphs(painter, QStringLiteral("一二三四五六七八九").mid(rank - 1, 1), QStringLiteral("四"), upper, Colors::kInk,
               0.085);
    DrawGlyphs(painter, QStringLiteral("萬"), QStringLiteral("萬"), lower, Colors::kRed, 0.045);
}

// ---- dots -------------------------------------------------------------------------------

void DrawDot(QPainter& painter, const QPointF& centre, qreal radius, const QColor& color)
{
    // Concentric discs are painted largest first, each covering the middle of the last, so they
    // show as a dark rim, a coloured ring, an ivory ring and a coloured centre with a highlight
    // offset up and left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color.darker(125));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius * 0.88, radius * 0.88);
    painter.setBrush(Colors::kIvoryLight);
    painter.drawEllipse(centre, radius * 0.58, radius * 0.58);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius * 0.40, radius * 0.40);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(centre + QPointF(-radius * 0.13, -radius * 0.13), radius * 0.12,
                        radius * 0.12);
}

void DrawOneDot(QPainter& painter, const QRectF& box)
{
    const QPointF centre = box.center();
    // 0.46 of the shorter side keeps the disc just inside the box; a 40x50 box gives r 18.4.
    const qreal r = std::min(box.width(), box.height()) * 0.46;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::kGreenDark);
    painter.drawEllipse(centre, r, r);
    painter.setBrush(Colors::kGreen);
    painter.drawEllipse(centre, r * 0.92, r * 0.92);
    // a ring of petals
    painter.setBrush(Colors::kIvoryLight);
    // Twelve petals at 30-degree steps (π/6) on a circle of 0.76 r, lying between the blue disc
    // (0.6 r) painted next and the green edge (0.92 r).
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        painter.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * r * 0.76, r * 0.1,
                            r * 0.1);
    }
    painter.setBrush(Colors::kBlue);
    painter.drawEllipse(centre, r * 0.6, r * 0.6);
    painter.setBrush(Colors::kIvoryLight);
    painter.drawEllipse(centre, r * 0.44, r * 0.44);
    painter.setBrush(Colors::kRed);
    painter.drawEllipse(centre, r * 0.32, r * 0.32);
    painter.setBrush(Colors::kIvoryLight);
    painter.drawEllipse(centre, r * 0.12, r * 0.12);
}

// Dot centres in the unit square; DrawDots maps it onto the face less one dot radius at each edge.
std::vector<Spot> DotSpots(int rank)
{
    // Rank 1 never reaches here because DrawDots draws it separately; the default serves 9, as
    // rows of blue, red and green.
    const QColor b = Colors::kBlue, g = Colors::kGreen, r = Colors::kRed;
    switch (rank) {
    case 2: return {{0.5, 0, g}, {0.5, 1, b}};
    case 3: return {{0, 0, b}, {0.5, 0.5, r}, {1, 1, g}};
    case 4: return {{0, 0, b}, {1, 0, g}, {0, 1, g}, {1, 1, b}};
    case 5: return {{0, 0, b}, {1, 0, g}, {0.5, 0.5, r}, {0, 1, g}, {1, 1, b}};
    case 6:
        // Six dots use columns at 0.15 and 0.85, pulled in from the edges, with the middle row at
        // 0.55.
        return {{0.15, 0, g},   {0.85, 0, g}, {0.15, 0.55, r},
                {0.85, 0.55, r}, {0.15, 1, r}, {0.85, 1, r}};
    case 7:
        return {{0, 0, g},       {0.5, 0.17, g}, {1, 0.34, g}, {0.15, 0.67, r},
                {0.85, 0.67, r}, {0.15, 1, r},   {0.85, 1, r}};
    case 8:
        return {{0.2, 0, b},     {0.8, 0, b},     {0.2, 1.0 / 3, b}, {0.8, 1.0 / 3, b},
                {0.2, 2.0 / 3, b}, {0.8, 2.0 / 3, b}, {0.2, 1, b},       {0.8, 1, b}};
    default:
        return {{0, 0, b},   {0.5, 0, b},   {1, 0, b},   {0, 0.5, r}, {0.5, 0.5, r},
                {1, 0.5, r}, {0, 1, g},     {0.5, 1, g}, {1, 1, g}};
    }
}

// The dot radius of a rank: the spots of a rank lie on a grid of columns x rows cells, and a dot
// nearly fills its cell.
qreal DotRadius(int rank, const QRectF& box)
{
    struct Grid {
        qreal columns;
        qreal rows;
    };
    // Indexed directly by rank, so rank must be 0-9; DrawDots passes only 2-9. Fractional sizes
    // give staggered layouts such as 3, 5 and 7 a smaller radius than a whole grid would.
    constexpr std::array<Grid, 10> kGrids{{{1, 1},
                                           {1, 1},
                                           {1, 2},
                                           {2.0, 2.6},
                                           {2, 2},
                                           {2.3, 2.8},
                                           {2, 3},
                                           {2.8, 3.6},
                                           {2, 4},
                                           {3, 3}}};
    const Grid grid = kGrids[rank];
    // Example: rank 4 in a 40x50 box gives min(40 / 2, 50 / 2) × 0.46 = 9.2.
    return std::min(box.width() / grid.columns, box.height() / grid.rows) * 0.46;
}

void DrawDots(QPainter& painter, const QRectF& box, int rank)
{
    if (rank == 1) {
        DrawOneDot(painter, box);
        return;
    }
    const qreal radius = DotRadius(rank, box);
    for (const Spot& spot : DotSpots(rank)) {
        // the unit square maps onto the box less one radius at each edge
        const qreal x = box.left() + radius + spot.x * (box.width() - 2 * radius);
        const qreal y = box.top() + radius + spot.y * (box.height() - 2 * radius);
        DrawDot(painter, {x, y}, radius, spot.color);
    }
}

// ---- bamboo -----------------------------------------------------------------------------

void DrawStick(QPainter& painter, const QPointF& centre, qreal width, qreal height,
               const QColor& color, qreal tilt)
{
    // Drawing in a translated and rotated frame lets every stick be a rectangle centred on the
    // origin; restore undoes the transform before the next stick.
    painter.save();
    painter.translate(centre);
    painter.rotate(tilt);
    const QRectF body(-width / 2, -height / 2, width, height);
    const QColor dark = color.darker(170);
    // The floors of 0.6, 0.7 and 0.5 in this routine keep the outline, joints and stripe visible
    // when width is small.
    painter.setPen(QPen(dark, std::max<qreal>(0.6, width * 0.12)));
    painter.setBrush(color);
    painter.drawRoundedRect(body, width * 0.45, width * 0.45);
    // joints at both ends and in the middle, and a light stripe along the stick
    painter.setPen(QPen(dark, std::max<qreal>(0.7, width * 0.2), Qt::SolidLine, Qt::RoundCap));
    // Joints at 0.38 of the height above and below the centre, and one at the centre.
    for (qreal y : {-0.5 + 0.12, 0.0, 0.5 - 0.12})
        painter.drawLine(QPointF(-width * 0.46, y * height), QPointF(width * 0.46, y * height));
    QColor light = Colors::kIvoryLight;
    light.setAlpha(150);
    painter.setPen(QPen(light, std::max<qreal>(0.5, width * 0.14), Qt::SolidLine, Qt::RoundCap));
    // The stripe is broken into two pieces that stop short of the middle joint.
    painter.drawLine(QPointF(-width * 0.12, -height * 0.3), QPointF(-width * 0.12, -height * 0.08));
    painter.drawLine(QPointF(-width * 0.12, height * 0.08), QPointF(-width * 0.12, height * 0.3));
    painter.restore();
}

// Bamboo arrangements: rows of sticks, each row a list of spots (x in the unit width).
struct StickRow {
    qreal y;      // centre of the row in the unit height
    qreal height; // share of the box height
    // Only the x, colour and tilt of these spots are used.
    std::vector<Spot> sticks;
};

// Rank 1 is drawn as a bird instead; the default serves 9 as three rows of green, red and blue.
std::vector<StickRow> BambooRows(int rank)
{
    const QColor g = Colors::kGreen, b = Colors::kBlue, r = Colors::kRed;
    switch (rank) {
    case 2: return {{0.25, 0.44, {{0.5, 0, g}}}, {0.75, 0.44, {{0.5, 0, b}}}};
    case 3: return {{0.25, 0.44, {{0.5, 0, b}}}, {0.75, 0.44, {{0.2, 0, g}, {0.8, 0, g}}}};
    case 4:
        return {{0.25, 0.44, {{0.2, 0, g}, {0.8, 0, b}}},
                {0.75, 0.44, {{0.2, 0, b}, {0.8, 0, g}}}};
    case 5:
        return {{0.25, 0.44, {{0, 0, g}, {1, 0, b}}},
                {0.5, 0.44, {{0.5, 0, r}}},
                {0.75, 0.44, {{0, 0, b}, {1, 0, g}}}};
    case 6:
        return {{0.25, 0.44, {{0, 0, g}, {0.5, 0, g}, {1, 0, g}}},
                {0.75, 0.44, {{0, 0, b}, {0.5, 0, b}, {1, 0, b}}}};
    case 7:
        return {{0.16, 0.29, {{0.5, 0, r}}},
                {0.5, 0.3, {{0, 0, g}, {0.5, 0, g}, {1, 0, g}}},
                {0.84, 0.3, {{0, 0, b}, {0.5, 0, b}, {1, 0, b}}}};
    case 8:
        // The inner pair of each row of eight leans 22 degrees in opposite directions, mirrored
        // between the two rows.
        return {{0.25, 0.44, {{0, 0, g}, {0.36, 0, g, 22}, {0.64, 0, g, -22}, {1, 0, g}}},
                {0.75, 0.44, {{0, 0, b}, {0.36, 0, b, -22}, {0.64, 0, b, 22}, {1, 0, b}}}};
    default:
        return {{0.17, 0.3, {{0, 0, g}, {0.5, 0, r}, {1, 0, b}}},
                {0.5, 0.3, {{0, 0, g}, {0.5, 0, r}, {1, 0, b}}},
                {0.83, 0.3, {{0, 0, g}, {0.5, 0, r}, {1, 0, b}}}};
    }
}

void DrawBambooSticks(QPainter& painter, const QRectF& box, int rank)
{
    // The largest number of sticks in any row sets the horizontal pitch for all rows of the rank.
    std::size_t widest = 1;
    for (const StickRow& row : BambooRows(rank))
        widest = std::max(widest, row.sticks.size());
    // The floor of 2.4 keeps rows of one or two sticks from getting sticks as wide as half the
    // box; e.g. a width of 40 gives a pitch of 16.7 for rank 2 and 13.3 for rank 6.
    const qreal pitch = box.width() / std::max<qreal>(widest, 2.4);
    // A stick is 58% of the pitch but no more than 18% of the box height, so short, wide boxes get
    // thin sticks.
    const qreal stickWidth = std::min(pitch * 0.58, box.height() * 0.18);
    for (const StickRow& row : BambooRows(rank)) {
        // Each stick is 95% of its row's share of the height, leaving a gap between rows.
        const qreal height = row.height * box.height() * 0.95;
        // Centres run from 0.6 stick widths in from the left (x 0) to 0.6 in from the right (x 1),
        // so the outermost sticks stay inside the box.
        const qreal usable = box.width() - stickWidth * 1.2;
        for (const Spot& stick : row.sticks) {
            const QPointF centre(box.left() + stickWidth * 0.6 + stick.x * usable,
                                 box.top() + row.y * box.height());
            DrawStick(painter, centre, stickWidth, height, stick.color, stick.tilt);
        }
    }
}

// The one of bamboo: a bird on a bamboo twig.
void DrawBird(QPainter& painter, const QRectF& box)
{
    // The bird is drawn in a box of aspect 1 to 1.25, fitted and centred in the face box; a 40x60
    // face gives s 40 and a 40x50 bird box.
    const qreal s = std::min(box.width(), box.height() / 1.25);
    const QRectF b(box.center().x() - s / 2, box.center().y() - s * 0.625, s, s * 1.25);
    // Bird coordinates below are fractions of that bird box.
    auto p = [&](qreal x, qreal y) { return At(b, x, y); };
    painter.setPen(Qt::NoPen);

    // tail feathers
    for (int i = 0; i < 3; ++i) {
        QPainterPath feather;
        // Spreads of −0.13, 0 and 0.13 fan the three feathers; they are painted before the body,
        // so the body lies over their roots.
        const qreal spread = (i - 1) * 0.13;
        feather.moveTo(p(0.42, 0.62));
        feather.cubicTo(p(0.3 + spread, 0.78), p(0.18 + spread * 1.6, 0.9),
                        p(0.14 + spread * 2.0, 0.99));
        feather.cubicTo(p(0.3 + spread, 0.9), p(0.42 + spread, 0.8), p(0.54, 0.66));
        feather.closeSubpath();
        painter.setBrush(i == 1 ? Colors::kBlue : Colors::kGreen);
        painter.drawPath(feather);
    }
    // body
    QPainterPath body;
    body.moveTo(p(0.3, 0.38));
    body.cubicTo(p(0.3, 0.2), p(0.62, 0.18), p(0.72, 0.3));
    body.cubicTo(p(0.84, 0.46), p(0.74, 0.66), p(0.5, 0.7));
    body.cubicTo(p(0.36, 0.68), p(0.3, 0.54), p(0.3, 0.38));
    painter.setBrush(Colors::kGreen);
    painter.drawPath(body);
    // red breast
    QPainterPath breast;
    // The breast reuses the body's right-hand curve, so the red fills that side up to the body's
    // outline.
    breast.moveTo(p(0.72, 0.3));
    breast.cubicTo(p(0.84, 0.46), p(0.74, 0.66), p(0.52, 0.69));
    breast.cubicTo(p(0.62, 0.56), p(0.66, 0.42), p(0.72, 0.3));
    painter.setBrush(Colors::kRed);
    painter.drawPath(breast);
    // wing
    QPainterPath wing;
    wing.moveTo(p(0.36, 0.36));
    wing.cubicTo(p(0.48, 0.3), p(0.6, 0.4), p(0.58, 0.52));
    wing.cubicTo(p(0.5, 0.6), p(0.38, 0.56), p(0.36, 0.36));
    painter.setBrush(Colors::kGreenDark);
    painter.drawPath(wing);
    // head with crest, eye and beak
    painter.setBrush(Colors::kRed);
    // Circle radii are fractions of s, the bird box's width.
    painter.drawEllipse(p(0.7, 0.2), s * 0.12, s * 0.12);
    QPainterPath crest;
    crest.moveTo(p(0.64, 0.1));
    crest.lineTo(p(0.6, 0.0));
    crest.lineTo(p(0.7, 0.07));
    crest.lineTo(p(0.72, 0.0));
    crest.lineTo(p(0.76, 0.1));
    crest.closeSubpath();
    painter.drawPath(crest);
    QPainterPath beak;
    beak.moveTo(p(0.8, 0.17));
    beak.lineTo(p(0.96, 0.22));
    beak.lineTo(p(0.8, 0.26));
    beak.closeSubpath();
    painter.setBrush(Colors::kGold);
    painter.drawPath(beak);
    painter.setBrush(Colors::kIvoryLight);
    // The pupil sits slightly right of the eye's white, towards the beak.
    painter.drawEllipse(p(0.72, 0.19), s * 0.045, s * 0.045);
    painter.setBrush(Colors::kInk);
    painter.drawEllipse(p(0.73, 0.19), s * 0.025, s * 0.025);
    // legs on a twig
    painter.setPen(QPen(Colors::kGoldDark, std::max<qreal>(0.8, s * 0.035), Qt::SolidLine,
                        Qt::RoundCap));
    painter.drawLine(p(0.5, 0.68), p(0.47, 0.8));
    painter.drawLine(p(0.6, 0.67), p(0.62, 0.8));
    // The twig is drawn last, over the ends of the legs.
    painter.setPen(QPen(Colors::kGreenDark, std::max<qreal>(1.0, s * 0.06), Qt::SolidLine,
                        Qt::RoundCap));
    painter.drawLine(p(0.3, 0.81), p(0.92, 0.79));
}

void DrawBamboo(QPainter& painter, const QRectF& box, int rank)
{
    if (rank == 1)
        DrawBird(painter, box);
    else
        DrawBambooSticks(painter, box, rank);
}

// ---- honours ----------------------------------------------------------------------------

void DrawWhiteDragon(QPainter& painter, const QRectF& box)
{
    const qreal side = std::min(box.width(), box.height());
    const qreal inset = side * 0.1;
    const QRectF outer = box.adjusted(inset, inset, -inset, -inset);
    // The line width is 8% of the shorter side, with a floor of 1.2.
    const qreal line = std::max<qreal>(1.2, side * 0.08);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Colors::kBlue, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Inset by half the pen width so the thick frame's stroke lies within outer.
    painter.drawRect(outer.adjusted(line / 2, line / 2, -line / 2, -line / 2));
    const qreal gap = line * 1.7;
    const qreal thin = std::max<qreal>(0.8, line * 0.45);
    painter.setPen(QPen(Colors::kBlue, thin, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The thin inner frame sits 1.7 line widths in from outer, leaving a strip of ground inside
    // the thick frame, whose stroke ends one line width in.
    painter.drawRect(outer.adjusted(gap, gap, -gap, -gap));
}

void DrawHonour(QPainter& painter, const QRectF& box, int rank)
{
    if (rank == 7) {
        DrawWhiteDragon(painter, box);
        return;
    }
    // Rank 5 is red, 6 green and 1-4 navy; rank 7 has already returned above.
    const QColor color = rank == 5 ? Colors::kRed : rank == 6 ? Colors::kGreen : Colors::kNavy;
    // A square glyph box, limited to 0.92 of the height, centred in the face.
    const qreal side = std::min(box.width(), box.height() * 0.92);
    const QRectF glyph(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // Ranks 1-6 pick from 東南西北中發 by position, e.g. rank 5 gives 中.
    DrawGlyphs(painter, QStringLiteral("東南西北中發").mid(rank - 1, 1), QStringLiteral("發"), glyph, color, 0.05);
}

} // namespace

void DrawTileFace(QPainter& painter, const QRectF& box, int suitRow, int rank)
{
    // Saved and restored so the antialiasing, pens and brushes set by the face routines do not
    // reach the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (suitRow) {
    case kHonours: DrawHonour(painter, box, rank); break;
    case kBamboo: DrawBamboo(painter, box, rank); break;
    case kCharacters: DrawCharacters(painter, box, rank); break;
    // Suit row 3, and any value outside 0-2, draws dots.
    default: DrawDots(painter, box, rank); break;
    }
    painter.restore();
}
