#include "net/DialogParts.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>

#include "model/ImageControl.h"

namespace {

constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 180;
constexpr double kDialogOpacity = 200.0 / 255.0;

} // namespace

void SetUpExitDialogFrame(QDialog& dialog)
{
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setWindowTitle(QStringLiteral("退出"));
    dialog.setFixedSize(kDialogWidth, kDialogHeight);
    dialog.setAutoFillBackground(true);
    dialog.setWindowOpacity(kDialogOpacity);
}

QLabel* AddDialogLabel(QDialog& dialog, const QString& text, QPoint place)
{
    auto* label = new QLabel(text, &dialog);
    label->setGeometry(place.x(), place.y(), kDialogWidth - 2 * place.x(), 24);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ImageControl* AddImageButton(QDialog& dialog, const PictureSource& pictures, int pictureId, QSize size, QPoint place)
{
    auto* button = new ImageControl(&dialog, true);
    button->setGeometry(QRect(place, size));
    LoadResourcePicture(pictures, *button, pictureId);
    button->setCursor(Qt::PointingHandCursor);
    button->installEventFilter(&dialog);
    return button;
}

bool IsImageButtonClick(const QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}
