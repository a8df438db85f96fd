/*
 * Shared drawing helpers. Text is drawn as geometry, not with font metrics: TextOutline makes a
 * glyph path in the CJK font at 100 pixels, PlacedOutline scales it and centres its ink on a
 * point, and PaintOutline fills and strokes it, so DrawGlyphs and DrawFittedText size characters
 * by their visible ink. PaintOutline, DrawPanel and DrawRecess save and restore the painter.
 */
#include "Drawing.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>

QFont CjkFont(qreal pixelSize)
{
    QFont font(QString::fromLatin1(kCjkFamily));
    // Rounded and kept at least 1, as a pixel size must be positive.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

bool CjkFontAvailable()
{
    // QFontInfo names the family actually matched, so a substituted face yields false.
    return QFontInfo(CjkFont(20)).family() == QString::fromLatin1(kCjkFamily);
}

QPainterPath TextOutline(const QString& text)
{
    QPainterPath path;
    path.addText(0, 0, CjkFont(100), text);
    return path;
}

namespace {

// Fills and strokes a glyph outline already placed in picture coordinates.
void PaintOutline(QPainter& painter, const QPainterPath& path, const QColor& color, qreal stroke)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (stroke > 0)
        painter.strokePath(path, QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, color);
    painter.restore();
}

// The outline of `text` scaled by `scale` with its ink centred on `centre`.
QPainterPath PlacedOutline(const QString& text, qreal scale, const QPointF& centre)
{
    const QPainterPath raw = TextOutline(text);
    const QRectF ink = raw.boundingRect();
    QTransform placement;
    placement.translate(centre.x(), centre.y());
    placement.scale(scale, scale);
    // QTransform applies these in reverse to each point: ink centre to the origin, then the scale,
    // then onto `centre`.
    placement.translate(-ink.center().x(), -ink.center().y());
    return placement.map(raw);
}

} // namespace

void DrawGlyphs(QPainter& painter, const QString& text, const QString& reference, const QRectF& box,
                const QColor& color, qreal weight)
{
    const QRectF ink = TextOutline(reference).boundingRect();
    const qreal stroke = weight * box.height();
    // A stroke of width s adds s/2 on each side, so s is taken off the box before fitting. The
    // scale comes from `reference`, so texts sharing a reference and box share one size.
    const qreal scale = std::min((box.width() - stroke) / ink.width(),
                                 (box.height() - stroke) / ink.height());
    PaintOutline(painter, PlacedOutline(text, scale, box.center()), color, stroke);
}

void DrawFittedText(QPainter& painter, const QString& text, const QRectF& box, const QColor& color,
                    qreal weight, const QColor& halo, qreal haloWidth)
{
    const QRectF ink = TextOutline(text).boundingRect();
    const qreal stroke = weight * box.height();
    // E.g. a 34x43 box, weight 0.05 and halo 1.5 give stroke 2.15 and margin 3.65.
    const qreal margin = stroke + (halo.alpha() > 0 ? haloWidth : 0);
    const qreal scale =
        std::min((box.width() - margin) / ink.width(), (box.height() - margin) / ink.height());
    const QPainterPath path = PlacedOutline(text, scale, box.center());
    // The halo is the same path stroked wider and drawn first, so the glyph covers it except a rim
    // of haloWidth; a transparent halo, the default, is skipped.
    if (halo.alpha() > 0)
        PaintOutline(painter, path, halo, stroke + 2 * haloWidth);
    PaintOutline(painter, path, color, stroke);
}

void DrawPanel(QPainter& painter, const QRectF& rect, qreal radius, const QColor& top,
               const QColor& bottom, const QColor& outline)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QColor bevel = Qt::white;
    bevel.setAlpha(90);
    painter.setPen(QPen(bevel, 1));
    painter.setBrush(Qt::NoBrush);
    // The bevel is one pixel further in than the outline, so its radius shrinks by one, clamped at
    // zero.
    const qreal inner = std::max<qreal>(0, radius - 1);
    painter.drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), inner, inner);
    painter.restore();
}

QPainterPath BubbleOutline(const QRectF& bounds, TailSide side, qreal reach, qreal radius)
{
    QRectF body = bounds;
    QPolygonF tail;
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    const qreal x = bounds.left();
    const qreal y = bounds.top();
    switch (side) {
    case TailSide::Left:
        body.setLeft(x + reach);
        // Two tail points lie inside the body, the tip on the outer edge: bounds 100x50 at the
        // origin with reach 10 give a body from x = 10 and tail (18, 24), (0, 40), (22, 35).
        tail << QPointF(x + reach + 8, y + 0.48 * h) << QPointF(x, y + 0.8 * h)
             << QPointF(x + reach + 12, y + 0.7 * h);
        break;
    case TailSide::Right:
        body.setRight(x + w - reach);
        tail << QPointF(x + w - reach - 8, y + 0.48 * h) << QPointF(x + w, y + 0.8 * h)
             << QPointF(x + w - reach - 12, y + 0.7 * h);
        break;
    case TailSide::Top:
        body.setTop(y + reach);
        tail << QPointF(x + 0.2 * w, y + reach + 8) << QPointF(x + 0.12 * w, y)
             << QPointF(x + 0.34 * w, y + reach + 6);
        break;
    case TailSide::BottomLeft:
        body.setBottom(y + h - reach);
        tail << QPointF(x + 0.14 * w, y + h - reach - 6) << QPointF(x + 0.05 * w, y + h)
             << QPointF(x + 0.28 * w, y + h - reach - 6);
        break;
    }
    QPainterPath outline;
    outline.addRoundedRect(body, radius, radius);
    QPainterPath point;
    point.addPolygon(tail);
    point.closeSubpath();
    return outline.united(point).simplified();
}

void DrawRecess(QPainter& painter, const QRectF& rect, const QColor& rim, int darkness)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(QColor(0, 0, 0, darkness));
    painter.drawRoundedRect(rect, 5, 5);
    painter.restore();
}
