#pragma once

#include <QRect>
#include <QSize>

// Where the start-up puts the main window and its table area `Pic1` on a screen, and the scale of
// the table's 1024x768 design. A screen more than 768 pixels high gets a 796-pixel window with the
// skinned frame's title strip and bottom border around `Pic1`; one more than 1024 pixels wide a
// 1040-pixel window with the frame's side borders. Otherwise the window fills that screen
// dimension and `Pic1` fills the window. The table's scale is that of DesignScale::ForScreen:
// full size only on a screen of at least 1024x768, the 800x600 table on a smaller one.
struct WindowGeometry {
    QRect window;     // in screen pixels; always at the screen's top-left corner
    QRect pic1;       // in pixels of the window
    bool skinFrame;   // the frame is drawn around `Pic1` (some border of it shows)
    bool titleStrip;  // the title strip with its buttons shows above `Pic1`
    float ScaleX;
    float ScaleY;
};

WindowGeometry WindowGeometryForScreen(QSize screenPixels);
