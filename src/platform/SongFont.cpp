/*
 * Converts sizes in points of a 96-dpi desktop to pixel sizes and back, and builds the Song-face
 * font from a list of family names.
 */
#include "platform/SongFont.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDesignedDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

} // namespace

int FontPixels(double points)
{
    // Example: 10.5 points × 96 / 72 = 14 pixels. A size that rounds to 0 is raised to 1.
    return std::max(1, static_cast<int>(std::lround(points * kDesignedDpi / kPointsPerInch)));
}

QFont SongFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("宋体"), QStringLiteral("SimSun")});
    font.setPixelSize(FontPixels(points));
    font.setBold(bold);
    return font;
}

int FontPoints(const QFont& font)
{
    // A font sized in points rather than pixels reports its point size unchanged.
    if (font.pixelSize() <= 0)
        return font.pointSize();
    return static_cast<int>(std::lround(font.pixelSize() * kPointsPerInch / kDesignedDpi));
}

void SetFontPoints(QWidget& widget, double points)
{
    QFont font = widget.font();
    font.setPixelSize(FontPixels(points));
    widget.setFont(font);
}
