/*
 * Shows, hides and places the table's pop-up windows in screen pixels, using the main window's
 * frame geometry from the window seam and the geometry of the table area Pic1 inside it. The
 * anonymous helpers fetch those two rectangles and round each computed position to whole pixels
 * before moving. The placing functions differ only in which rectangle and fractions they use.
 * ShowChatHistory and ToggleExitDialog chain showing, MakeTopmost and placement, and
 * HidePopupWindows hides each pop-up through the seams.
 */
#include "mainwindow/PopupWindows.h"

#include <QLabel>
#include <QWidget>

#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/InputState.h"
#include "model/Rounding.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/frmExit.h"

namespace {

QRect MainWindow(const InputContext& input) { return input.net.seams.window->MainWindowGeometry(); }

QRect TableArea(const InputContext& input) { return input.controls().Pic1->geometry(); }

void MoveTo(QWidget& window, double left, double top)
{
    // Positions are computed as doubles from fractions of sizes and are rounded only here, at the
    // move.
    window.move(RoundHalfEven(left), RoundHalfEven(top));
}

} // namespace

void HideWindow(QWidget* window)
{
    if (window)
        window->hide();
}

void MakeTopmost(QWidget& window)
{
    // An already topmost window returns early, so it is not hidden and reshown for nothing.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    // Visibility is read before the flag change hides the window, so only a window that was
    // visible is shown again.
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible)
        window.show(); // changing the window's flags hides it
}

void PlaceInChatCorner(const InputContext& input, QWidget& window)
{
    const QRect main = MainWindow(input);
    const QRect table = TableArea(input);
    // A ScaleY below 1 takes its offsets from the main window's size instead of the table's; e.g.
    // a 1000x800 main window at (0,0) with the table at (10,20) gives (230,500).
    if (input.table().ScaleY < 1.0f)
        MoveTo(window, main.left() + table.left() + 0.22 * main.width(), main.top() + table.top() + 0.6 * main.height());
    else
        MoveTo(window, main.left() + table.left() + 0.3 * table.width(), main.top() + table.top() + 0.66 * table.height());
}

void PlaceForResults(const InputContext& input, QWidget& window)
{
    const QRect main = MainWindow(input);
    const QSize size = window.frameGeometry().size();
    // With an 800-high main window and a 200-high dialog the top comes out at 309, against 300 for
    // exact centring.
    MoveTo(window, main.left() + (main.width() - size.width()) / 2.0,
           main.top() + (main.height() - 0.91 * size.height()) / 2.0);
}

void PlaceInSettingsCorner(const InputContext& input, QWidget& window)
{
    const QRect main = MainWindow(input);
    const QRect table = TableArea(input);
    const QSize size = window.frameGeometry().size();
    // With an 800-wide table and a 200-wide window, the left edge lands 580 pixels right of the
    // table's left edge.
    MoveTo(window, main.left() + table.left() + table.width() - 1.1 * size.width(),
           main.top() + table.top() + table.height() - 1.35 * size.height());
}

void PlaceCentred(const InputContext& input, QWidget& window)
{
    const QRect main = MainWindow(input);
    const QSize size = window.frameGeometry().size();
    MoveTo(window, main.left() + (main.width() - size.width()) / 2.0,
           main.top() + (main.height() - size.height()) / 2.0);
}

void ShowChatHistory(InputContext& input)
{
    QWidget* talk = input.seams.chat->Talk();
    // Talk() may return null; then nothing is shown.
    if (!talk)
        return;
    // Shown before MakeTopmost, so MakeTopmost finds it visible and shows it again after changing
    // its flags.
    talk->show();
    MakeTopmost(*talk);
    PlaceInChatCorner(input, *talk);
}

void ToggleExitDialog(InputContext& input, bool makeTopmost)
{
    QPointer<frmExit>& dialog = input.input.ExitDialog;
    // The QPointer becomes null when the dialog is destroyed, so a destroyed dialog is built anew
    // while a hidden one is reused.
    if (dialog && dialog->isVisible()) {
        dialog->hide();
        return;
    }
    if (!dialog)
        dialog = new frmExit(input.net, input.ids(), input.controls().pictures, input.controls().Pic1->window());
    if (makeTopmost)
        MakeTopmost(*dialog);
    PlaceCentred(input, *dialog);
    const TableState& table = input.table();
    // Label2 is visible only during a hand and outside watch mode.
    dialog->Label2->setVisible(table.InGame && !table.WatchMode);
    dialog->show();
}

void HidePopupWindows(InputContext& input)
{
    // The seams must exist; only the windows they return may be null, and HideWindow skips those.
    HideWindow(input.seams.chat->Talk());
    HideWindow(input.seams.chat->huifu());
    HideWindow(input.seams.results->Score());
    HideWindow(input.seams.results->Hero());
    HideWindow(input.seams.settings->VosSet());
    HideWindow(input.input.ExitDialog);
}
