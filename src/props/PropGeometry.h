#pragma once

#include <QWidget>

#include <algorithm>
#include <cstdint>

// Positions and sizes the plug-in supplies are taken as table pixels, limited to a range in
// which a widget's edges stay representable, so that a wild value puts a control far off the
// table instead of breaking its geometry.
inline constexpr int32_t kPropCoordinateLimit = 32767;

inline int PropCoordinate(double value)
{
    return static_cast<int>(std::clamp(value, double{-kPropCoordinateLimit}, double{kPropCoordinateLimit}));
}

inline int PropExtent(double value)
{
    return static_cast<int>(std::clamp(value, 0.0, double{kPropCoordinateLimit}));
}

inline void PlacePropWidget(QWidget& widget, double left, double top)
{
    widget.move(PropCoordinate(left), PropCoordinate(top));
}

inline void SizePropWidget(QWidget& widget, double width, double height)
{
    widget.resize(PropExtent(width), PropExtent(height));
}
