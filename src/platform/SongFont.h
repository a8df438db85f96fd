#pragma once

#include <QFont>

class QWidget;

// The Song-style CJK face the window layouts were drawn for: "宋体" on the designed desktop,
// Debian's AR PL UMing here (installed by scripts/setup).
//
// Sizes are given in points of the designed 96-dpi desktop and set in pixels (9 points are 12
// pixels), so a text takes the pixels the layouts were drawn for whatever dpi the desktop reports.
int FontPixels(double points);
QFont SongFont(double points, bool bold = false);

// Keeps the widget's face and weight and gives it the size in points of the designed desktop.
void SetFontPoints(QWidget& widget, double points);
// The size in whole points of the designed desktop of a font sized by the two above.
int FontPoints(const QFont& font);
