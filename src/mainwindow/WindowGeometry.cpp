/*
 * Derives the window and Pic1 rectangles from the screen size. A 1280x1024 screen gives a 1040x796
 * window with Pic1 at (8, 20, 1024, 768); a 1024x768 screen gives a 1024x768 window that Pic1
 * fills, with no frame.
 */
#include "mainwindow/WindowGeometry.h"

#include "model/DesignScale.h"

WindowGeometry WindowGeometryForScreen(QSize screen)
{
    WindowGeometry geometry{};
    const bool tall = screen.height() > 768;
    const bool wide = screen.width() > 1024;
    const int height = tall ? 796 : screen.height();
    const int width = wide ? 1040 : screen.width();
    geometry.window = QRect(0, 0, width, height);
    geometry.pic1 = QRect(wide ? 8 : 0, tall ? 20 : 0, wide ? width - 16 : width, tall ? height - 28 : height);
    geometry.skinFrame = tall || wide;
    geometry.titleStrip = tall;
    const DesignScale scale = DesignScale::ForScreen(screen);
    geometry.ScaleX = scale.ScaleX();
    geometry.ScaleY = scale.ScaleY();
    return geometry;
}
