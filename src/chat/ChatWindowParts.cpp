/*
 * Builds the close strip shared by the chat windows and recognises its click; the owning window
 * filters the strip's events.
 */
#include "chat/ChatWindowParts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "platform/PlainLabel.h"

QLabel* AddCloseStrip(QWidget& window)
{
    auto* strip = new PlainLabel(&window);
    strip->setGeometry(8, 0, 305, 17);
    strip->setAttribute(Qt::WA_TranslucentBackground);
    strip->setCursor(Qt::PointingHandCursor);
    strip->installEventFilter(&window);
    return strip;
}

// Only the release counts; where the pointer is at that moment is not checked.
bool IsStripClick(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease
        && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}
