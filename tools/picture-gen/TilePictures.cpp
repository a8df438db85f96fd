#include "TilePictures.h"

#include "Drawing.h"
#include "TileFaces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How one view shows its tiles.
struct ViewShape {
    QSize face;         // every face picture of the view
    QSize standingBack; // rank 8 of the honours row
    QSize lyingBack;    // rank 9 of the honours row
    int turn;           // degrees the face is turned clockwise to face its seat
    bool standing;      // the view shows standing tiles (the local hand)
};

constexpr int kFirstTileId = 201;

std::array<ViewShape, 5> ViewShapes()
{
    return {{
        {{50, 58}, {50, 77}, {38, 56}, 0, false},
        {{59, 46}, {33, 66}, {50, 44}, 90, false},
        {{34, 37}, {34, 50}, {33, 37}, 180, false},
        {{59, 46}, {34, 66}, {50, 44}, -90, false},
        {{50, 77}, {50, 77}, {38, 56}, 0, true},
    }};
}

// The thickness of the tile's side that shows below a lying tile or above a standing one.
qreal EdgeOf(const QSize& size)
{
    return std::max(4.0, std::round(size.height() * 0.16));
}

qreal RadiusOf(const QSizeF& size)
{
    return std::max(2.5, std::min(size.width(), size.height()) * 0.14);
}

// The thickness of the top side shown above a standing tile.
qreal StandingEdge()
{
    return 7;
}

// Paints a tile picture of `size`: `paint` gets the painter, the tile's outline rectangle and its
// corner radius.
template <typename Paint>
QImage PaintTile(const QSize& size, Paint paint)
{
    QImage image = NewPicture(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    paint(painter, whole, RadiusOf(whole.size()));
    return image;
}

void FillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, brush);
}

QLinearGradient IvoryGradient(const QRectF& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, Colors::kIvoryLight);
    gradient.setColorAt(1, Colors::kIvory);
    return gradient;
}

QLinearGradient TealGradient(const QRectF& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, Colors::kTealLight);
    gradient.setColorAt(1, Colors::kTeal);
    return gradient;
}

void Outline(QPainter& painter, const QRectF& whole, qreal radius, const QColor& color)
{
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(whole, radius, radius);
}

// A thin light line just inside a surface, the highlight of its rounded rim.
void Rim(QPainter& painter, const QRectF& surface, qreal radius)
{
    QColor light = Qt::white;
    light.setAlpha(110);
    painter.setPen(QPen(light, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(surface.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
}

// The face drawn turned by `turn` degrees into `surface` (picture coordinates).
void DrawTurnedFace(QPainter& painter, const QRectF& surface, int turn, int suitRow, int rank)
{
    const qreal margin = std::min(surface.width(), surface.height()) * 0.07;
    const QRectF content = surface.adjusted(margin, margin, -margin, -margin);
    const bool across = turn == 90 || turn == -90;
    const QSizeF upright = across ? content.size().transposed() : content.size();
    painter.save();
    painter.translate(content.center());
    painter.rotate(turn);
    DrawTileFace(painter, QRectF(QPointF(-upright.width() / 2, -upright.height() / 2), upright),
                 suitRow, rank);
    painter.restore();
}

// A tile lying face up, seen from the bottom of the table: the face on top and the tile's near
// side below it (the ivory face layer over the teal back layer).
QImage LyingFace(const ViewShape& view, int suitRow, int rank)
{
    return PaintTile(view.face, [&](QPainter& painter, const QRectF& whole, qreal radius) {
        const qreal edge = EdgeOf(view.face);
        FillRounded(painter, whole, radius, Colors::kTealDark);
        FillRounded(painter, whole.adjusted(0, 0, 0, -edge * 0.5), radius, Colors::kIvorySide);
        const QRectF surface = whole.adjusted(0, 0, 0, -edge);
        FillRounded(painter, surface, radius, IvoryGradient(surface));
        Rim(painter, surface, radius);
        Outline(painter, whole, radius, Colors::kGoldDark.darker(160));
        DrawTurnedFace(painter, surface, view.turn, suitRow, rank);
    });
}

// A tile of the local hand standing upright: its face, and above it the top of the tile.
QImage StandingFace(const ViewShape& view, int suitRow, int rank)
{
    return PaintTile(view.face, [&](QPainter& painter, const QRectF& whole, qreal radius) {
        const qreal edge = StandingEdge();
        FillRounded(painter, whole, radius, Colors::kTeal);
        FillRounded(painter, whole.adjusted(0, edge * 0.5, 0, 0), radius, Colors::kIvorySide);
        const QRectF surface = whole.adjusted(0, edge, 0, 0);
        FillRounded(painter, surface, radius, IvoryGradient(surface));
        Rim(painter, surface, radius);
        Outline(painter, whole, radius, Colors::kGoldDark.darker(160));
        DrawTurnedFace(painter, surface, 0, suitRow, rank);
    });
}

// The back of a tile: a teal surface with a sunken panel.
void BackSurface(QPainter& painter, const QRectF& surface, qreal radius)
{
    FillRounded(painter, surface, radius, TealGradient(surface));
    Rim(painter, surface, radius);
    const qreal inset = std::max<qreal>(3, std::min(surface.width(), surface.height()) * 0.18);
    QColor panel = Colors::kTealDark;
    panel.setAlpha(90);
    painter.setPen(QPen(panel, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = surface.adjusted(inset, inset, -inset, -inset);
    painter.drawRoundedRect(inner, radius * 0.6, radius * 0.6);
}

// A tile lying face down: its back on top and its near side below (teal over ivory).
QImage LyingBack(const QSize& size)
{
    return PaintTile(size, [&](QPainter& painter, const QRectF& whole, qreal radius) {
        const qreal edge = EdgeOf(size);
        FillRounded(painter, whole, radius, Colors::kIvorySide);
        FillRounded(painter, whole.adjusted(0, 0, 0, -edge * 0.5), radius, Colors::kTealDark);
        BackSurface(painter, whole.adjusted(0, 0, 0, -edge), radius);
        Outline(painter, whole, radius, Colors::kTealDark.darker(160));
    });
}

// A tile standing with its back to the viewer: the back, and above it the top of the tile
// (the teal back layer in front of the ivory face layer).
QImage StandingBackFacingViewer(const QSize& size)
{
    return PaintTile(size, [&](QPainter& painter, const QRectF& whole, qreal radius) {
        const qreal edge = StandingEdge();
        FillRounded(painter, whole, radius, Colors::kIvorySide);
        FillRounded(painter, whole.adjusted(0, edge * 0.5, 0, 0), radius, Colors::kTealDark);
        BackSurface(painter, whole.adjusted(0, edge, 0, 0), radius);
        Outline(painter, whole, radius, Colors::kTealDark.darker(160));
    });
}

// A side player's standing tile seen from above: its top with the ivory face layer towards that
// player (left for the left seat) and the teal back layer towards the table, over the tile's
// near end.
QImage StandingBackSideways(const QSize& size, bool faceLayerLeft)
{
    return PaintTile(size, [&](QPainter& painter, const QRectF& whole, qreal radius) {
        const qreal edge = StandingEdge();
        const qreal faceLayer = whole.width() * 0.38;
        FillRounded(painter, whole, radius, Colors::kTealDark);
        const QRectF top = whole.adjusted(0, 0, 0, -edge);
        FillRounded(painter, top, radius, TealGradient(top));
        painter.save();
        painter.setClipRect(faceLayerLeft
                                ? QRectF(whole.left(), whole.top(), faceLayer, whole.height())
                                : QRectF(whole.right() - faceLayer, whole.top(), faceLayer,
                                         whole.height()));
        FillRounded(painter, whole, radius, Colors::kIvorySide);
        FillRounded(painter, top, radius, IvoryGradient(top));
        painter.restore();
        Rim(painter, top, radius);
        Outline(painter, whole, radius, Colors::kTealDark.darker(160));
    });
}

QImage StandingBack(int view, const QSize& size)
{
    if (view == 1 || view == 3)
        return StandingBackSideways(size, view == 1);
    return StandingBackFacingViewer(size);
}

} // namespace

void AddTilePictures(PictureList& list)
{
    const std::array<ViewShape, 5> views = ViewShapes();
    for (int view = 0; view < 5; ++view) {
        const ViewShape& shape = views[view];
        for (int row = 0; row < 4; ++row) {
            for (int rank = 1; rank <= 9; ++rank) {
                const int id = kFirstTileId + 36 * view + 9 * row + rank - 1;
                QImage image;
                if (row == kHonours && rank == 8)
                    image = StandingBack(view, shape.standingBack);
                else if (row == kHonours && rank == 9)
                    image = LyingBack(shape.lyingBack);
                else if (shape.standing)
                    image = StandingFace(shape, row, rank);
                else
                    image = LyingFace(shape, row, rank);
                AddNumbered(list, id, std::move(image));
            }
        }
    }
}
