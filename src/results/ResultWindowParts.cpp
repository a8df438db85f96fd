/*
 * Builds the pieces the result windows share. SetUpResultWindow gives a widget its frameless,
 * fixed-size look and its background picture, and the Add functions create child labels, lists and
 * images on that window; each is made with the window as its Qt parent, so the window deletes them
 * with itself. Colours travel as 0x00BBGGRR numbers and are turned into QColor only when a palette
 * is set.
 */
#include "results/ResultWindowParts.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>

#include "model/ImageControl.h"
#include "platform/PlainLabel.h"
#include "platform/ResourcePictures.h"
#include "platform/SongFont.h"
#include "platform/Translucency.h"

QColor ColorFromNumber(int32_t color)
{
    // Red is the low byte. For example kLightOrange 0x80C0FF gives red 0xFF, green 0xC0 and blue
    // 0x80. Bits above the third byte are dropped.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void SetUpResultWindow(QWidget& window, int width, int height, const QString& background, bool translucentWindows)
{
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    window.setFixedSize(width, height);
    SetTranslucent(window, translucentWindows, kTranslucentAlpha);
    // The background picture is the window's first child, so every control added later is stacked
    // above it.
    auto* picture = new ImageControl(&window, true);
    picture->setGeometry(0, 0, width, height);
    picture->SetPicture(LayoutPicture(background), ImageControl::kLayoutPicture);
    // Takes the outline from the picture that was just loaded, so this call has to come after
    // SetPicture.
    ShapeToPicture(window, picture->Picture());
    // Presses pass through the picture to the window itself, which is what lets the window's
    // background start a drag.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->show();
}

QLabel* AddCaption(QWidget& window, const QString& text, QPoint place, int32_t color, double points)
{
    auto* label = new PlainLabel(text, &window);
    label->setFont(SongFont(points, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Like the background, a caption lets presses through to the window. KeepPressesFromWindow
    // reverses this for captions that must not drag the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetTextColor(*label, color);
    label->move(place);
    label->adjustSize();
    return label;
}

QListWidget* AddResultList(QWidget& window, QRect place, int32_t textColor, double points)
{
    auto* list = new QListWidget(&window);
    list->setGeometry(place);
    list->setFont(SongFont(points, true));
    // Lines are neither scrolled sideways nor shortened with an ellipsis, so any overflow is cut
    // off at the list's edge.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, ColorFromNumber(kLightOrange));
    list->setPalette(palette);
    SetTextColor(*list, textColor);
    return list;
}

ImageControl* AddImage(QWidget& window, QRect place, bool handPointer)
{
    auto* image = new ImageControl(&window, true);
    image->setGeometry(place);
    if (handPointer)
        image->setCursor(Qt::PointingHandCursor);
    image->show();
    return image;
}

void KeepPressesFromWindow(QWidget& control)
{
    // Clears the pass-through that AddCaption sets, then stops presses from travelling on to the
    // parent window.
    control.setAttribute(Qt::WA_TransparentForMouseEvents, false);
    control.setAttribute(Qt::WA_NoMousePropagation);
}

void SetTextColor(QWidget& widget, int32_t color)
{
    QPalette palette = widget.palette();
    // Both roles are set: lists draw their text in Text, labels draw theirs in WindowText.
    palette.setColor(QPalette::Text, ColorFromNumber(color));
    palette.setColor(QPalette::WindowText, ColorFromNumber(color));
    widget.setPalette(palette);
}
