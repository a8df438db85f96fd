/*
 * An event filter on the warehouse button and the box images turns mouse presses, releases and
 * moves into calls on the host. A click is a left-button release inside an enabled widget's
 * rectangle. Box images made after Watch are routed only once WatchBoxes runs again.
 */
#include "props/PropControlEvents.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "model/ImageControl.h"
#include "props/PropHost.h"

PropControlEvents::PropControlEvents(PropHost& host)
    : host_(host)
{
}

void PropControlEvents::Watch(QWidget* bank)
{
    bank_ = bank;
    if (bank_) {
        // Mouse tracking gives the button moves with no button held, which the hover picture
        // needs.
        bank_->setMouseTracking(true);
        bank_->installEventFilter(this);
    }
    WatchBoxes();
}

void PropControlEvents::WatchBoxes()
{
    // Installing a filter twice keeps one: Qt moves it to the front.
    for (const auto& box : host_.state.ImgProp) {
        if (box)
            box->installEventFilter(this);
    }
}

bool PropControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;
    if (!press && !release && !move)
        return false;
    auto& widget = static_cast<QWidget&>(*watched);
    // A disabled control lets the event go on; the first box image starts disabled.
    if (!widget.isEnabled())
        return false;
    const auto& mouse = static_cast<QMouseEvent&>(*event);
    // The release must land inside the widget, so moving off before letting go cancels the click.
    const bool click = release && mouse.button() == Qt::LeftButton && widget.rect().contains(mouse.position().toPoint());
    if (watched == bank_) {
        if (move)
            host_.Bank_MouseMove();
        else if (click)
            host_.Bank_Click();
        // On the button every press, release and move is consumed, clicked or not.
        return true;
    }
    for (int k = 0; k < kPropBoxCount; ++k) {
        if (host_.state.ImgProp[k] == watched) {
            if (click)
                host_.ImgProp_Click(k);
            // On a box, presses and releases are consumed while moves go on to the widgets
            // underneath.
            return !move;
        }
    }
    return false;
}
