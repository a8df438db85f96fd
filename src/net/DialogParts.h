#pragma once

#include <QPoint>
#include <QSize>

#include "model/PictureLoading.h"

class ImageControl;
class QDialog;
class QEvent;
class QLabel;
class QString;

// The common make of the exit and notice dialogs: titled "退出", 320 x 180, slightly translucent
// (200 of 255) where the desktop draws translucent windows, deleted when closed. Returns the
// dialog's background image, which shows the named layout picture over the form's own dark
// colour, the dialog cut to the picture's rounded shape (none, and a plain rectangle, without a
// name).
ImageControl* SetUpExitDialogFrame(QDialog& dialog, bool translucentWindows, const QString& background);

// A text line of the dialog at the given place, in a colour that reads on the dialog's background.
QLabel* AddDialogLabel(QDialog& dialog, const QString& text, QPoint place);

// An image button of the dialog: a stretched image of the given size and place showing the
// picture (left empty when the picture does not exist). The dialog watches it for clicks.
ImageControl* AddImageButton(QDialog& dialog, const PictureSource& pictures, int pictureId, QSize size, QPoint place);
// The same with a picture of the window layout.
ImageControl* AddLayoutButton(QDialog& dialog, const QString& picture, QSize size, QPoint place);

// True for a release of the left mouse button, the moment an image button counts as clicked.
bool IsImageButtonClick(const QEvent* event);
