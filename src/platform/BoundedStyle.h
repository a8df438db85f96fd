#pragma once

#include <QString>
#include <QStringView>

// A style attribute's declarations as a small web panel shows them without cost, written anew:
// colours, font weight, style, family and size, text decoration and alignment, margins and
// paddings; every other property is left out (lengths that add up past what the text layout can
// count, such as margins, paddings or line heights over many elements, hold its layout without
// end). A font size is at most kMaxFontPixels pixels (or its equal in points, em or per cent), a
// margin or padding kMaxSpacingPixels pixels; a value with characters other than those of names,
// numbers, colours and font lists is left out.
QString BoundedStyle(QStringView style);

// A length attribute (width, height, cell padding and spacing, border) as the view would read it
// (leading digits, then an optional '%'), bounded by `largest` pixels or 100 per cent; empty when
// it has no digits.
QString BoundedLength(QStringView value, int largest);

constexpr int kMaxFontPixels = 72;
constexpr int kMaxSpacingPixels = 32;
