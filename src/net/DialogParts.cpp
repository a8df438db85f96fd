/*
 * Builds the shared parts of the exit and notice dialogs. SetUpExitDialogFrame sets up the window
 * and its full-size background image, and the Add functions place labels and image buttons on it.
 * IsImageButtonClick lets the dialog's event filter tell when one of those buttons was clicked.
 * Every part is created with the dialog as parent, so it goes with the dialog when the dialog
 * closes.
 */
#include "net/DialogParts.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>

#include "model/ImageControl.h"
#include "platform/PlainLabel.h"
#include "platform/ResourcePictures.h"
#include "platform/Translucency.h"

namespace {

constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 180;
const QColor kPanelColour(24, 84, 80);    // the form's own colour, under the background picture
const QColor kTextColour(255, 255, 128); // light yellow, which reads on both

ImageControl* AddButton(QDialog& dialog, QSize size, QPoint place)
{
    auto* button = new ImageControl(&dialog, true);
    button->setGeometry(QRect(place, size));
    button->setCursor(Qt::PointingHandCursor);
    // The dialog's eventFilter sees the button's mouse events and can test them with
    // IsImageButtonClick.
    button->installEventFilter(&dialog);
    return button;
}

} // namespace

ImageControl* SetUpExitDialogFrame(QDialog& dialog, bool translucentWindows, const QString& background)
{
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setWindowTitle(QStringLiteral("退出"));
    dialog.setFixedSize(kDialogWidth, kDialogHeight);
    SetTranslucent(dialog, translucentWindows, kTranslucentAlpha);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, kPanelColour);
    dialog.setPalette(palette);
    // Auto-fill paints the panel colour wherever the background picture leaves the form uncovered,
    // or everywhere when no picture is named.
    dialog.setAutoFillBackground(true);
    auto* picture = new ImageControl(&dialog, true);
    picture->setGeometry(0, 0, kDialogWidth, kDialogHeight);
    if (!background.isEmpty()) {
        picture->SetPicture(LayoutPicture(background), ImageControl::kLayoutPicture);
        ShapeToPicture(dialog, picture->Picture());
    }
    return picture;
}

QLabel* AddDialogLabel(QDialog& dialog, const QString& text, QPoint place)
{
    auto* label = new PlainLabel(text, &dialog);
    // The label spans the dialog with equal margins, so centred text is centred on the dialog; at
    // x 20 the label is 280 pixels wide.
    label->setGeometry(place.x(), place.y(), kDialogWidth - 2 * place.x(), 24);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTextColour);
    label->setPalette(palette);
    return label;
}

ImageControl* AddImageButton(QDialog& dialog, const PictureSource& pictures, int pictureId, QSize size, QPoint place)
{
    ImageControl* button = AddButton(dialog, size, place);
    LoadResourcePicture(pictures, *button, pictureId);
    return button;
}

ImageControl* AddLayoutButton(QDialog& dialog, const QString& picture, QSize size, QPoint place)
{
    ImageControl* button = AddButton(dialog, size, place);
    button->SetPicture(LayoutPicture(picture), ImageControl::kLayoutPicture);
    return button;
}

bool IsImageButtonClick(const QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    // The cast holds because Qt delivers every MouseButtonRelease as a QMouseEvent.
    return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}
