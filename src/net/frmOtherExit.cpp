/*
 * Builds the modeless notice dialog and its two actions: returning to the lobby closes and resets
 * the table before leaving, while staying marks the game over and turns the link watch off. Clicks
 * reach the buttons through the event filter, and ShowNoticeDialog sets the message and centres
 * the dialog over the main window.
 */
#include "net/frmOtherExit.h"

#include <QLabel>

#include "model/ImageControl.h"
#include "model/TableState.h"
#include "net/DialogParts.h"
#include "net/LinkSeams.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/TableClosing.h"

frmOtherExit::frmOtherExit(NetContext& net, QWidget* parent)
    : QDialog(parent)
    , net_(net)
{
    Background = SetUpExitDialogFrame(*this, net.platform.translucentWindows, QStringLiteral("notice"));
    Label1 = AddDialogLabel(*this, QString(), {20, 40});
    Label1->setWordWrap(true);
    Label1->resize(Label1->width(), 70); // room for a notice of a few lines
    imgOK = AddLayoutButton(*this, QStringLiteral("notice-ok"), {70, 30}, {65, 125});
    imgCancel = AddLayoutButton(*this, QStringLiteral("notice-cancel"), {70, 30}, {185, 125});
}

void frmOtherExit::imgOK_Click()
{
    // Both buttons are disabled first so that the event filter ignores any further click and the
    // table is closed and reset only once.
    imgOK->setEnabled(false);
    imgCancel->setEnabled(false);
    CloseTableAndReset(net_);
    close();
    ReturnToLobby(net_);
}

void frmOtherExit::imgCancel_Click()
{
    net_.table.GameOver = true;
    net_.table.InGame = false;
    net_.jobs.LinkWatchOn = false;
    close();
}

bool frmOtherExit::eventFilter(QObject* watched, QEvent* event)
{
    if (IsImageButtonClick(event)) {
        if (watched == imgOK && imgOK->isEnabled())
            imgOK_Click();
        else if (watched == imgCancel && imgCancel->isEnabled())
            imgCancel_Click();
    }
    return QDialog::eventFilter(watched, event);
}

frmOtherExit* ShowNoticeDialog(NetContext& net, const QString& message)
{
    auto* dialog = new frmOtherExit(net);
    dialog->Label1->setText(message);
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    QRect main = net.seams.window->MainWindowGeometry();
    // Centres by half the spare room: a 800 x 600 main window at (100, 100) and a 320 x 180 dialog
    // give the position (340, 310).
    dialog->move(main.left() + (main.width() - dialog->width()) / 2, main.top() + (main.height() - dialog->height()) / 2);
    dialog->show();
    return dialog;
}
