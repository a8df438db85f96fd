/*
 * Draws the twenty avatar pictures, 85 by 90 pixels each, from two fixed tables of figures: the
 * ten male ones are numbered 191 to 200 and the ten female ones 401 to 410. Avatar paints one
 * figure in layers (backdrop, hair behind the head, neck and shirt, face, hair in front, then
 * extras), so each layer covers the ones before it. Hair, caps and beards are built by uniting,
 * intersecting and subtracting paths around one head ellipse, so moving kHead or its radii moves
 * all of them together.
 */
#include "Avatars.h"

#include "Drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

// Each style selects a case in DrawHairFront and, for the long styles, in DrawHairBehind; the
// front switch has a case for every value.
enum class Hair {
    Crew,
    SidePart,
    Spiky,
    Curly,
    SlickedBack,
    Buzz,
    MiddlePart,
    LongStraight,
    Bob,
    Ponytail,
    Buns,
    Wavy,
    Pixie,
    Braids,
    Updo,
};

// Bit flags combined with |, as in kFlatCap | kGlasses (257); each drawing step tests its own bit,
// so any mix can be drawn.
enum Extra : unsigned {
    kNone = 0,
    kGlasses = 1,
    kCap = 2,
    kMoustache = 4,
    kBeard = 8,
    kTie = 16,
    kBow = 32,
    kEarrings = 64,
    kHeadband = 128,
    kFlatCap = 256,
};

// One avatar's description; female makes the eyes taller and the brows thinner, and adds blush and
// a redder mouth.
struct Figure {
    Hair hair;
    QColor hairColor;
    QColor skin;
    QColor clothes;
    QColor backdrop;
    unsigned extras;
    bool female;
};

// Head centre and radii in picture pixels; the ears sit on its left and right edges, at x 26 and
// 59.
const QPointF kHead(42.5, 41);
constexpr qreal kHeadRx = 16.5;
constexpr qreal kHeadRy = 19.5;

QPainterPath Ellipse(const QPointF& centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath Rect(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

// The outline the hair may fill: the head grown by `grow` pixels.
QPainterPath HairBound(qreal grow = 2.5)
{
    // The centre is raised 1.5 pixels, so the default bound is 19 by 22 around (42.5, 39.5), and
    // its top at y 17.5 is above the face's top at 21.5.
    return Ellipse(kHead - QPointF(0, 1.5), kHeadRx + grow, kHeadRy + grow);
}

// The top of the head down to `line`, for caps and bands.
QPainterPath HeadTop(qreal line, qreal grow)
{
    // Everything of the grown head above y = line; with grow 3.5, a cap sits one pixel outside
    // hair drawn with the default 2.5.
    return HairBound(grow).intersected(Rect(0, 0, 85, line));
}

// The hair round the top of the head: the forehead free from `line` down, the sides covered
// down to the ears.
QPainterPath HairCap(qreal line, qreal grow = 2.5)
{
    // The hole's top edge is at y = line, since its centre lies 17 below with radius 17.
    // HairCap(33) leaves the forehead bare from y 33 down between x 28 and 57, and nothing below y
    // 45 is kept.
    return HairBound(grow)
        .intersected(Rect(0, 0, 85, 45))
        .subtracted(Ellipse(QPointF(42.5, line + 17), 14.5, 17));
}

void DrawBackdrop(QPainter& painter, const QColor& color)
{
    // The light centre sits above the middle of the picture and shades to a darker rim.
    QRadialGradient fill(QPointF(42.5, 30), 70);
    fill.setColorAt(0, color.lighter(135));
    fill.setColorAt(1, color.darker(120));
    painter.setPen(QPen(color.darker(170), 1));
    painter.setBrush(fill);
    // The half-pixel inset keeps the one-pixel border inside the picture's edge.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 84, 89), 9, 9);
}

// Hair that hangs behind the head and shoulders, drawn before the face.
void DrawHairBehind(QPainter& painter, const Figure& f)
{
    // Only the long styles draw here; the other styles have no hair behind the head.
    painter.setPen(Qt::NoPen);
    painter.setBrush(f.hairColor);
    switch (f.hair) {
    case Hair::LongStraight:
        painter.drawRoundedRect(QRectF(22, 22, 41, 58), 14, 14);
        break;
    case Hair::Wavy: {
        QPainterPath wave;
        wave.moveTo(24, 30);
        wave.cubicTo(14, 48, 26, 58, 17, 76);
        wave.cubicTo(30, 82, 55, 82, 68, 76);
        wave.cubicTo(59, 58, 71, 48, 61, 30);
        wave.closeSubpath();
        painter.drawPath(wave);
        break;
    }
    case Hair::Bob:
        painter.drawRoundedRect(QRectF(22, 22, 41, 42), 14, 14);
        break;
    case Hair::Ponytail:
        painter.drawEllipse(QPointF(63, 46), 7, 15);
        break;
    case Hair::Braids:
        // Two braids, at x 25 and 60, each of four beads 7.5 pixels apart, from y 54 down to 76.5.
        for (qreal x : {25.0, 60.0})
            for (int i = 0; i < 4; ++i)
                painter.drawEllipse(QPointF(x, 54 + i * 7.5), 4.2, 4.6);
        break;
    default:
        break;
    }
}

void DrawBody(QPainter& painter, const Figure& f)
{
    painter.setPen(Qt::NoPen);
    // The neck goes first, so the shirt, whose top is at y 66, covers its lower two pixels.
    painter.setBrush(f.skin.darker(108));
    painter.drawRect(QRectF(37, 54, 11, 14));
    QPainterPath body;
    body.addEllipse(QPointF(42.5, 96), 38, 30);
    painter.setBrush(f.clothes);
    painter.setPen(QPen(f.clothes.darker(150), 1));
    // The body ellipse, centred at y 96, runs past the bottom of the picture; cutting it to the
    // inner rectangle keeps the shape and its outline inside the border.
    painter.drawPath(body.intersected(Rect(1, 1, 83, 88)));
    // collar
    QPainterPath collar;
    // An open V; filling closes it into the skin-coloured neckline that the shirt leaves bare.
    collar.moveTo(35, 66.5);
    collar.lineTo(42.5, 76);
    collar.lineTo(50, 66.5);
    painter.setBrush(f.skin.darker(108));
    painter.setPen(Qt::NoPen);
    painter.drawPath(collar);
    // Drawn after the neckline so the tie lies over it, reaching down to y 89.
    if (f.extras & kTie) {
        QPainterPath tie;
        tie.moveTo(40.5, 70);
        tie.lineTo(44.5, 70);
        tie.lineTo(46, 86);
        tie.lineTo(42.5, 89);
        tie.lineTo(39, 86);
        tie.closeSubpath();
        painter.setBrush(Colors::kRed);
        painter.drawPath(tie);
    }
}

void DrawFace(QPainter& painter, const Figure& f)
{
    painter.setPen(QPen(f.skin.darker(135), 0.8));
    painter.setBrush(f.skin);
    // The ears go before the head, so the head ellipse then covers their inner halves.
    painter.drawEllipse(QPointF(26, 43), 3.2, 4.5);
    painter.drawEllipse(QPointF(59, 43), 3.2, 4.5);
    // The shading's centre lies up and to the left of the head's centre, so the face looks lit
    // from that side.
    QRadialGradient shade(kHead - QPointF(5, 6), 26);
    shade.setColorAt(0, f.skin.lighter(108));
    shade.setColorAt(1, f.skin.darker(106));
    painter.setBrush(shade);
    painter.drawEllipse(kHead, kHeadRx, kHeadRy);

    const QColor ink(40, 30, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // For each eye, a dark pupil and then a white glint; the brush is set back to ink so the
    // second eye starts dark.
    for (qreal x : {36.0, 49.0}) {
        painter.drawEllipse(QPointF(x, 43), 2.2, f.female ? 2.6 : 2.2);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x + 0.7, 42.2), 0.7, 0.7);
        painter.setBrush(ink);
    }
    // The brows take a darker shade of the hair colour.
    painter.setPen(QPen(f.hairColor.darker(110), f.female ? 1.1 : 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(32.5, 37.5), QPointF(39, 36.5));
    painter.drawLine(QPointF(46, 36.5), QPointF(52.5, 37.5));
    if (f.female) {
        painter.setPen(Qt::NoPen);
        // Alpha 90 keeps the blush translucent over the skin.
        painter.setBrush(QColor(240, 120, 130, 90));
        painter.drawEllipse(QPointF(33, 49), 3.5, 2);
        painter.drawEllipse(QPointF(52, 49), 3.5, 2);
    }
    painter.setPen(QPen(f.skin.darker(140), 1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(42.5, 44), QPointF(41.5, 48));
    QPainterPath mouth;
    mouth.moveTo(38.5, 52);
    mouth.quadTo(42.5, 55.5, 46.5, 52);
    painter.setPen(QPen(f.female ? QColor(190, 50, 60) : QColor(120, 50, 40), 1.4,
                        Qt::SolidLine, Qt::RoundCap));
    // No brush, so the mouth is drawn as a stroke, not a filled curve.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);
}

// Hair over the forehead, drawn after the face.
void DrawHairFront(QPainter& painter, const Figure& f)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(f.hairColor);
    // A larger line given to HairCap brings the hair further down: HairCap(36) covers more of the
    // forehead than HairCap(30).
    switch (f.hair) {
    case Hair::Crew:
        painter.drawPath(HairCap(33));
        break;
    case Hair::Buzz:
        // Grow 1 keeps the buzz cut close to the skin.
        painter.drawPath(HairCap(30, 1));
        break;
    case Hair::SidePart: {
        QPainterPath sweep;
        sweep.moveTo(25, 38);
        sweep.quadTo(30, 26, 52, 30);
        sweep.lineTo(58, 34);
        sweep.lineTo(58, 24);
        sweep.closeSubpath();
        // The sweep is united with the cap and then cut back to the hair bound, so it cannot stick
        // out past the head.
        painter.drawPath(HairCap(31).united(sweep).intersected(HairBound()));
        painter.setPen(QPen(f.hairColor.lighter(160), 1));
        painter.drawLine(QPointF(35, 22), QPointF(33, 29));
        break;
    }
    case Hair::Spiky: {
        QPainterPath spikes = HairCap(33);
        for (int i = 0; i < 6; ++i) {
            const qreal x = 25 + i * 7;
            QPainterPath spike;
            spike.moveTo(x, 26);
            // Six spikes start at x 25, 7 pixels apart, with their bases at y 26; the tips rise to
            // y 13, 15 or 17 by i % 3 and lean 2 pixels left for odd i.
            spike.lineTo(x + 3.5 - (i % 2) * 2, 13 + (i % 3) * 2);
            spike.lineTo(x + 7, 26);
            spike.closeSubpath();
            spikes = spikes.united(spike);
        }
        painter.drawPath(spikes);
        break;
    }
    case Hair::Curly: {
        QPainterPath curls = HairCap(31);
        for (int i = 0; i < 7; ++i)
            curls = curls.united(Ellipse(QPointF(25.5 + i * 5.7, 27 - (i % 2) * 3), 5, 5));
        painter.drawPath(curls);
        break;
    }
    case Hair::SlickedBack:
        painter.drawPath(HairCap(30));
        painter.setPen(QPen(f.hairColor.lighter(180), 1));
        for (qreal x : {36.0, 42.0, 48.0})
            painter.drawLine(QPointF(x, 21), QPointF(x + 1, 28));
        break;
    case Hair::MiddlePart:
    case Hair::LongStraight: {
        QPainterPath part = HairCap(36);
        QPainterPath gap;
        // Cutting this arch out of the cap opens the forehead up to a point at the crown, which
        // makes the centre parting.
        gap.moveTo(42.5, 24);
        gap.quadTo(34, 30, 30, 40);
        gap.lineTo(55, 40);
        gap.quadTo(51, 30, 42.5, 24);
        painter.drawPath(part.subtracted(gap));
        break;
    }
    case Hair::Bob:
        painter.drawPath(HairCap(35));
        break;
    case Hair::Wavy:
    case Hair::Braids:
    case Hair::Ponytail: {
        QPainterPath fringe = HairCap(31);
        QPainterPath swoop;
        swoop.moveTo(26, 36);
        swoop.quadTo(36, 24, 58, 33);
        swoop.lineTo(58, 24);
        swoop.lineTo(26, 24);
        swoop.closeSubpath();
        painter.drawPath(fringe.united(swoop).intersected(HairBound()));
        break;
    }
    case Hair::Buns:
        // Two buns on top of the head, centred at x 29 and 56.
        painter.drawPath(HairCap(32).united(Ellipse({29, 20}, 7, 7)).united(Ellipse({56, 20}, 7, 7)));
        break;
    case Hair::Pixie: {
        QPainterPath fringe;
        fringe.moveTo(25, 34);
        fringe.quadTo(40, 34, 56, 26);
        fringe.lineTo(56, 22);
        fringe.lineTo(25, 22);
        fringe.closeSubpath();
        // Grow 1.5 for both the cap and the clip keeps the pixie closer to the head than the
        // default 2.5.
        painter.drawPath(HairCap(30, 1.5).united(fringe).intersected(HairBound(1.5)));
        break;
    }
    case Hair::Updo:
        // A bun on the crown, at (42.5, 16).
        painter.drawPath(HairCap(31).united(Ellipse({42.5, 16}, 9, 7)));
        break;
    }
}

void DrawExtras(QPainter& painter, const Figure& f)
{
    if (f.extras & kMoustache) {
        QPainterPath m;
        m.moveTo(36.5, 50.5);
        m.quadTo(42.5, 46.5, 48.5, 50.5);
        m.quadTo(42.5, 49, 36.5, 50.5);
        painter.setPen(QPen(f.hairColor, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(f.hairColor);
        painter.drawPath(m);
    }
    if (f.extras & kBeard) {
        // A slightly grown head below y 49 forms the beard, with a small ellipse cut out so the
        // mouth shows.
        QPainterPath beard = Ellipse(kHead, kHeadRx + 0.5, kHeadRy + 0.5)
                                 .intersected(Rect(0, 49, 85, 40))
                                 .subtracted(Ellipse(QPointF(42.5, 53), 5, 2.6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(f.hairColor);
        painter.drawPath(beard);
    }
    if (f.extras & kGlasses) {
        painter.setPen(QPen(QColor(30, 30, 34), 1.3));
        painter.setBrush(QColor(255, 255, 255, 50));
        painter.drawRoundedRect(QRectF(31, 39, 10, 8), 2.5, 2.5);
        painter.drawRoundedRect(QRectF(44, 39, 10, 8), 2.5, 2.5);
        painter.drawLine(QPointF(41, 42), QPointF(44, 42));
    }
    // Caps and bands are drawn after the front hair, so they cover it.
    if (f.extras & kCap) {
        painter.setPen(QPen(Colors::kRed.darker(150), 1));
        painter.setBrush(Colors::kRed);
        painter.drawPath(HeadTop(30, 3.5));
        // The brim runs from x 38 to 68, off to the right of the face.
        painter.drawRoundedRect(QRectF(38, 27, 30, 5), 2, 2);
        painter.setBrush(Colors::kIvoryLight);
        painter.drawEllipse(QPointF(42.5, 19.5), 2, 2);
    }
    if (f.extras & kFlatCap) {
        painter.setPen(QPen(QColor(70, 60, 40), 1));
        painter.setBrush(QColor(176, 150, 96));
        painter.drawPath(HeadTop(29, 4));
        // The flat cap's brim spans the face from x 21 to 64.
        painter.drawRoundedRect(QRectF(21, 26, 43, 5), 2, 2);
    }
    if (f.extras & kHeadband) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::kRed);
        // The band is the strip of the grown head between y 26.5 and 30.
        painter.drawPath(HeadTop(30, 3).subtracted(HeadTop(26.5, 3)));
    }
    if (f.extras & kBow) {
        painter.setPen(QPen(QColor(170, 30, 80), 0.8));
        painter.setBrush(QColor(240, 80, 140));
        QPainterPath bow;
        // Two triangles meeting at (42.5, 20), with a knot drawn over their point.
        bow.moveTo(42.5, 20);
        bow.lineTo(34, 15);
        bow.lineTo(34, 25);
        bow.closeSubpath();
        bow.moveTo(42.5, 20);
        bow.lineTo(51, 15);
        bow.lineTo(51, 25);
        bow.closeSubpath();
        painter.drawPath(bow);
        painter.drawEllipse(QPointF(42.5, 20), 2.2, 2.2);
    }
    if (f.extras & kEarrings) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::kGold);
        // Just below each ear, whose lowest point is at y 47.5.
        painter.drawEllipse(QPointF(26, 50), 1.8, 1.8);
        painter.drawEllipse(QPointF(59, 50), 1.8, 1.8);
    }
}

QImage Avatar(const Figure& figure)
{
    QImage image = NewPicture(85, 90);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBackdrop(painter, figure.backdrop);
    // The clip lies a pixel inside the backdrop's border and is set after the backdrop, so every
    // later layer stays off the border and the rounded corners.
    painter.setClipPath([] {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(1, 1, 83, 88), 8.5, 8.5);
        return clip;
    }());
    DrawHairBehind(painter, figure);
    DrawBody(painter, figure);
    DrawFace(painter, figure);
    DrawHairFront(painter, figure);
    DrawExtras(painter, figure);
    return image;
}

// Hair colours first, then the three skin tones.
const QColor kBlack(34, 30, 30);
const QColor kBrown(102, 62, 34);
const QColor kDarkBrown(64, 40, 26);
const QColor kGrey(150, 150, 156);
const QColor kAuburn(150, 64, 30);
const QColor kLight(250, 214, 180);
const QColor kMedium(236, 192, 150);
const QColor kTan(212, 160, 118);

std::array<Figure, 10> MaleFigures()
{
    // Each row gives hair, hair colour, skin, clothes, backdrop, extras and female, in Figure's
    // field order.
    return {{
        {Hair::Crew, kBlack, kLight, QColor(52, 104, 190), QColor(120, 170, 220), kNone, false},
        {Hair::SidePart, kBrown, kMedium, QColor(40, 140, 80), QColor(170, 210, 150), kGlasses,
         false},
        {Hair::Spiky, kDarkBrown, kLight, QColor(200, 50, 40), QColor(240, 190, 110), kNone,
         false},
        {Hair::Crew, kBlack, kTan, QColor(120, 120, 128), QColor(130, 200, 210), kCap, false},
        {Hair::SlickedBack, kGrey, kMedium, QColor(110, 74, 40), QColor(200, 180, 140),
         kMoustache, false},
        {Hair::MiddlePart, kBlack, kLight, QColor(110, 60, 160), QColor(200, 170, 230), kNone,
         false},
        {Hair::Buzz, kDarkBrown, kTan, QColor(30, 44, 90), QColor(150, 160, 200), kBeard, false},
        {Hair::Curly, kBrown, kMedium, QColor(230, 130, 30), QColor(250, 220, 140), kNone, false},
        {Hair::SlickedBack, kBlack, kLight, QColor(40, 40, 48), QColor(180, 190, 200), kTie,
         false},
        {Hair::Crew, kDarkBrown, kMedium, QColor(20, 130, 130), QColor(150, 210, 190),
         kFlatCap | kGlasses, false},
    }};
}

std::array<Figure, 10> FemaleFigures()
{
    return {{
        {Hair::LongStraight, kBlack, kLight, QColor(200, 40, 60), QColor(250, 190, 200), kNone,
         true},
        {Hair::Bob, kBrown, kMedium, QColor(60, 110, 200), QColor(170, 200, 240), kNone, true},
        {Hair::Ponytail, kBlack, kLight, QColor(50, 150, 90), QColor(190, 230, 180), kNone, true},
        {Hair::Buns, kBlack, kMedium, QColor(240, 120, 160), QColor(255, 210, 225), kBow, true},
        {Hair::Wavy, kAuburn, kLight, QColor(120, 60, 170), QColor(220, 190, 240), kEarrings,
         true},
        {Hair::Pixie, kDarkBrown, kTan, QColor(230, 190, 40), QColor(250, 235, 160), kGlasses,
         true},
        {Hair::LongStraight, kDarkBrown, kMedium, QColor(20, 140, 140), QColor(170, 225, 215),
         kHeadband, true},
        {Hair::Braids, kBlack, kTan, QColor(240, 130, 40), QColor(255, 215, 160), kNone, true},
        {Hair::Updo, kGrey, kMedium, QColor(150, 70, 140), QColor(220, 190, 215), kEarrings,
         true},
        {Hair::Wavy, kBrown, kLight, QColor(236, 236, 230), QColor(150, 190, 230), kNone, true},
    }};
}

} // namespace

void AddAvatarPictures(PictureList& list)
{
    const std::array<Figure, 10> male = MaleFigures();
    const std::array<Figure, 10> female = FemaleFigures();
    // Table order sets the numbers: male[i] becomes picture 191 + i, so male[9] is 200, and
    // female[i] becomes 401 + i.
    for (int i = 0; i < 10; ++i)
        AddNumbered(list, 191 + i, Avatar(male[i]));
    for (int i = 0; i < 10; ++i)
        AddNumbered(list, 401 + i, Avatar(female[i]));
}
