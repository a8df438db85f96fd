#pragma once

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
