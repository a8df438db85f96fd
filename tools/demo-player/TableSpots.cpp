/*
 * Works out where the claim buttons and the notice dialog's OK button lie as design positions of
 * the table, and whether a lit claim button shows. The button row's corner and size set every
 * button's place by its index, and the lit check compares that area of the window's picture with
 * the button's lit resource picture.
 */
#include "TableSpots.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include "RealDisplay.h"
#include "platform/ResourcePictures.h"

namespace {

constexpr double kClaimButtonLeft = 358;
constexpr double kClaimButtonTop = 461;
constexpr double kClaimButtonWidth = 50;
constexpr double kClaimButtonHeight = 71;

} // namespace

DesignSpot ButtonMiddle(int button)
{
    // Button b's middle lies half a button in from its left edge: for b = 2, x = 358 + 50 × 2.5 =
    // 483 and y = 461 + 71 / 2 = 496.5.
    return {kClaimButtonLeft + kClaimButtonWidth * (button + 0.5), kClaimButtonTop + kClaimButtonHeight / 2};
}

bool LitButtonShown(const TableWindowDriver& window, int button)
{
    const QImage shot = window.WindowShot();
    const QRect area = window.WindowArea(kClaimButtonLeft + kClaimButtonWidth * button, kClaimButtonTop,
                                         kClaimButtonWidth, kClaimButtonHeight);
    // A mean channel difference under 24 counts as lit; a null window picture counts as not shown.
    return !shot.isNull() && PictureDifference(shot, area, ResourcePicture(142 + 3 * button).toImage()) < 24.0;
}

QPointF NoticeOkButton(const TableWindowDriver& window)
{
    constexpr QSize kDialog(320, 180);
    constexpr QPoint kOkCentre(100, 140);
    const QRect main = window.Geometry();
    const QPoint table = window.ScreenPoint(0, 0);
    // The dialog's corner is the window's corner plus half the room left around the dialog;
    // subtracting the table's screen corner makes it a design position. For a 1024x768 window
    // whose table starts at its corner, this gives (352 + 100, 294 + 140) = (452, 434).
    return QPointF(main.left() + (main.width() - kDialog.width()) / 2 + kOkCentre.x() - table.x(),
                   main.top() + (main.height() - kDialog.height()) / 2 + kOkCentre.y() - table.y());
}
