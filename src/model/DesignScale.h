#pragma once

#include <QSize>

class QWidget;

// The table is designed for 1024x768 pixels. A design x value or width is multiplied by ScaleX,
// a y value or height by ScaleY (single precision, unrounded); the one place where a pixel value
// becomes a whole pixel is ToPixel, which rounds half to even. Layout code adds unrounded pixel
// values and hands the sum to Place/Resize/SetGeometry, so no call site rounds by itself.
class DesignScale {
public:
    DesignScale(float scaleX, float scaleY);

    // The scale pair for a screen: 1.0 when it is at least 1024x768 pixels, else 800/1024 and
    // 600/768 (computed in double precision and kept as single).
    static DesignScale ForScreen(QSize screenPixels);

    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    bool IsSmall() const { return scaleX_ < 1.0f; }

    float X(double design) const { return static_cast<float>(design) * scaleX_; }
    float Y(double design) const { return static_cast<float>(design) * scaleY_; }

    // Nearest whole pixel, a tie going to the even one.
    static int ToPixel(double pixels);
    int PixelX(double design) const { return ToPixel(X(design)); }
    int PixelY(double design) const { return ToPixel(Y(design)); }

    // Pixel values (already scaled, unrounded) given to a widget.
    static void Place(QWidget& widget, double left, double top);
    static void Resize(QWidget& widget, double width, double height);
    static void SetGeometry(QWidget& widget, double left, double top, double width, double height);

private:
    float scaleX_;
    float scaleY_;
};
