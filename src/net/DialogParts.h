#pragma once

#include <QPoint>
#include <QSize>

#include "model/PictureLoading.h"

class ImageControl;
class QDialog;
class QEvent;
class QLabel;
class QString;

// The common make of the exit and notice dialogs: titled "退出", 320 x 180, a filled background,
// slightly translucent (200 of 255), deleted when closed.
void SetUpExitDialogFrame(QDialog& dialog);

// A text line of the dialog at the given place.
QLabel* AddDialogLabel(QDialog& dialog, const QString& text, QPoint place);

// An image button of the dialog: a stretched image of the given size and place showing the
// picture (left empty when the picture does not exist). The dialog watches it for clicks.
ImageControl* AddImageButton(QDialog& dialog, const PictureSource& pictures, int pictureId, QSize size, QPoint place);

// True for a release of the left mouse button, the moment an image button counts as clicked.
bool IsImageButtonClick(const QEvent* event);
