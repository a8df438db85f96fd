#pragma once

class QPixmap;
class QWidget;

// The opacity of the client's translucent windows, of 255.
inline constexpr int kTranslucentAlpha = 200;

// Whether this desktop draws translucent windows: on X11 only while a compositing manager runs
// (the _NET_WM_CM_S<screen> selection of the program's screen has an owner); always on Wayland;
// never offscreen. A bare X server such as Xvfb draws every window opaque. The program asks once,
// at start-up, and keeps the answer in PlatformServices.
bool DesktopDrawsTranslucentWindows();

// Gives the window the opacity `alpha` (0 transparent to 255 opaque) where the desktop draws
// translucent windows (`translucentWindows`); elsewhere the window stays opaque. An alpha outside
// 0-255 changes nothing.
void SetTranslucent(QWidget& window, bool translucentWindows, int alpha);

// Cuts the window to the shape of its background picture, which it shows from its top-left corner:
// the window covers only the picture's opaque part (alpha of half or more), so that rounded
// corners leave what lies behind the window showing instead of squares of the window's own
// background. Every X server shapes windows, with or without a compositing manager, so this holds
// on every desktop, beside the window's translucency. A null picture, or one without an alpha
// channel, leaves the window rectangular.
void ShapeToPicture(QWidget& window, const QPixmap& picture);
