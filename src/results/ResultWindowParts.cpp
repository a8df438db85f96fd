#include "results/ResultWindowParts.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>

#include "model/ImageControl.h"
#include "platform/ResourcePictures.h"

namespace {

constexpr double kWindowOpacity = 200.0 / 255.0;

} // namespace

QColor ColorFromNumber(int32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ResultFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void SetUpResultWindow(QWidget& window, int width, int height, const QString& background)
{
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    window.setFixedSize(width, height);
    window.setWindowOpacity(kWindowOpacity);
    auto* picture = new ImageControl(&window, true);
    picture->setGeometry(0, 0, width, height);
    picture->SetPicture(LayoutPicture(background), ImageControl::kLayoutPicture);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->show();
}

QLabel* AddCaption(QWidget& window, const QString& text, QPoint place, int32_t color, double points)
{
    auto* label = new QLabel(text, &window);
    label->setFont(ResultFont(points, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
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
    list->setFont(ResultFont(points, true));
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

void SetTextColor(QWidget& widget, int32_t color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Text, ColorFromNumber(color));
    palette.setColor(QPalette::WindowText, ColorFromNumber(color));
    widget.setPalette(palette);
}
