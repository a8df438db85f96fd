/*
 * Holds the two scale factors and applies the single rounding step when scaled values reach a
 * widget.
 */
#include "model/DesignScale.h"

#include <QWidget>

#include "model/Rounding.h"

DesignScale::DesignScale(float scaleX, float scaleY)
    : scaleX_(scaleX)
    , scaleY_(scaleY)
{
}

DesignScale DesignScale::ForScreen(QSize screenPixels)
{
    if (screenPixels.width() >= 1024 && screenPixels.height() >= 768)
        return DesignScale(1.0f, 1.0f);
    // 800/1024 and 600/768 are both 0.78125, which single precision holds exactly, so a design
    // 1024 becomes exactly 800.
    return DesignScale(static_cast<float>(800.0 / 1024.0), static_cast<float>(600.0 / 768.0));
}

int DesignScale::ToPixel(double pixels)
{
    // 2.5 rounds to 2, 3.5 to 4 and 106.25 to 106.
    return RoundHalfEven(pixels);
}

void DesignScale::Place(QWidget& widget, double left, double top)
{
    widget.move(ToPixel(left), ToPixel(top));
}

void DesignScale::Resize(QWidget& widget, double width, double height)
{
    widget.resize(ToPixel(width), ToPixel(height));
}

void DesignScale::SetGeometry(QWidget& widget, double left, double top, double width, double height)
{
    widget.setGeometry(ToPixel(left), ToPixel(top), ToPixel(width), ToPixel(height));
}
