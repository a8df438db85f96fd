#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Moves a window without a title bar with the pointer while a mouse button held down on its
// surface: the window manager moves it when it can; otherwise the window follows the pointer
// until the button is released.
class SurfaceDrag {
public:
    void Press(QWidget& window, const QMouseEvent& event);
    void Move(QWidget& window, const QMouseEvent& event);
    void Release() { following_ = false; }

private:
    bool following_ = false;
    QPoint offset_; // pointer position minus the window's top-left, in screen pixels
};
