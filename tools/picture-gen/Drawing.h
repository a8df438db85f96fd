#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The CJK face every caption and tile character is drawn with.
inline constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

// The CJK font at a pixel size.
QFont CjkFont(qreal pixelSize);

// True when the CJK face is installed (the build cannot draw readable captions without it).
bool CjkFontAvailable();

// The outline of a text at the origin, in the CJK font at 100 pixels.
QPainterPath TextOutline(const QString& text);

// Draws `text` so that its ink is centred in `box`, scaled so that the ink of `reference` (a
// full-height glyph) would just fit the box; glyphs of one set thus share one size. `weight` is
// the width of an extra stroke along the outline, as a fraction of the box height.
void DrawGlyphs(QPainter& painter, const QString& text, const QString& reference, const QRectF& box,
                const QColor& color, qreal weight);

// Draws `text` with its ink fitted into `box` (aspect kept, centred), with an outline halo of
// `haloWidth` pixels in `halo` when that is not transparent.
void DrawFittedText(QPainter& painter, const QString& text, const QRectF& box, const QColor& color,
                    qreal weight, const QColor& halo = Qt::transparent, qreal haloWidth = 0);

// A rounded panel with a vertical gradient from `top` to `bottom`, a light inner bevel and a
// dark outline.
void DrawPanel(QPainter& painter, const QRectF& rect, qreal radius, const QColor& top,
               const QColor& bottom, const QColor& outline);

// Colours shared by several picture families.
namespace Colors {
inline const QColor kIvoryLight{255, 252, 240};
inline const QColor kIvory{244, 235, 208};
inline const QColor kIvorySide{214, 196, 152};
inline const QColor kTealLight{62, 186, 196};
inline const QColor kTeal{22, 136, 154};
inline const QColor kTealDark{10, 86, 100};
inline const QColor kInk{24, 24, 28};
inline const QColor kRed{200, 22, 38};
inline const QColor kGreen{22, 128, 58};
inline const QColor kGreenDark{10, 84, 36};
inline const QColor kBlue{28, 70, 160};
inline const QColor kNavy{20, 36, 100};
inline const QColor kGold{236, 184, 48};
inline const QColor kGoldLight{255, 226, 120};
inline const QColor kGoldDark{150, 96, 10};
inline const QColor kFelt{22, 102, 72};
inline const QColor kFeltDark{10, 60, 42};
} // namespace Colors

// The side of a speech bubble its tail leaves from.
enum class TailSide { Left, Top, Right, BottomLeft };

// The outline of a speech bubble filling `bounds`: a rounded body, kept `reach` pixels away from
// the tail's side, and a tail from the body out to that edge of `bounds`.
QPainterPath BubbleOutline(const QRectF& bounds, TailSide side, qreal reach, qreal radius);

// A dark recess with a thin rim, where a control shows its own content over a picture.
void DrawRecess(QPainter& painter, const QRectF& rect, const QColor& rim, int darkness);
