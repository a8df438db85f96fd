/*
 * Press first asks the window system to move the window. Only when that is refused does it store
 * the pointer offset, so that Move can keep the window under the pointer until Release.
 */
#include "results/SurfaceDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void SurfaceDrag::Press(QWidget& window, const QMouseEvent& event)
{
    QWindow* handle = window.windowHandle();
    if (handle && handle->startSystemMove()) {
        following_ = false;
        return;
    }
    following_ = true;
    offset_ = event.globalPosition().toPoint() - window.pos();
}

void SurfaceDrag::Move(QWidget& window, const QMouseEvent& event)
{
    if (following_)
        window.move(event.globalPosition().toPoint() - offset_);
}
