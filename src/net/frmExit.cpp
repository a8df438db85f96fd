/*
 * Builds the exit dialog with the shared dialog helpers and runs the leave sequence when the
 * player confirms. Clicks on the image buttons reach their handlers through eventFilter, and only
 * while the button is enabled. pbCloseMe_Click lets the plug-in update, leaves and closes the
 * table, then hands control back to the lobby.
 */
#include "net/frmExit.h"

#include <QLabel>

#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "model/TableState.h"
#include "model/Waits.h"
#include "net/DialogParts.h"
#include "net/LinkSeams.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/TableClosing.h"
#include "platform/SocketControl.h"

namespace {

constexpr float kPropSaveWaitSeconds = 0.25f;

} // namespace

frmExit::frmExit(NetContext& net, const ResourceIdTables& ids, const PictureSource& pictures, QWidget* parent)
    : QDialog(parent)
    , net_(net)
{
    // While seats are shuffled the dialog shows without its background picture.
    Background = SetUpExitDialogFrame(*this, net.platform.translucentWindows,
                                      net.table.Shuffling ? QString() : QStringLiteral("exit"));
    Label1 = AddDialogLabel(*this, QStringLiteral("您真的要退出吗？"), {20, 50});
    Label2 = AddDialogLabel(*this, QStringLiteral("游戏正在进行，逃跑会扣分！"), {20, 80});
    pbCloseMe = AddImageButton(*this, pictures, ids.DialogButtonPics[0], {65, 30}, {70, 125});
    pbCancel = AddImageButton(*this, pictures, ids.DialogButtonPics[2], {65, 30}, {185, 125});
    Label2->setVisible(net.table.InGame && !net.table.WatchMode);
}

void frmExit::pbCancel_Click() { close(); }

void frmExit::pbCloseMe_Click()
{
    // Leaving lets window events run; a second click meanwhile must not leave twice.
    pbCloseMe->setEnabled(false);
    pbCancel->setEnabled(false);
    // With the plug-in loaded, UpdataMyProp(false) runs and a quarter second passes, with events
    // running, before the table is left.
    if (net_.seams.prop->GameDllState() > 0) {
        net_.seams.prop->UpdataMyProp(false);
        WaitSeconds(net_.platform.clock, kPropSaveWaitSeconds);
    }
    // LeaveTable runs only on a connected socket. The link watch is switched off and its count
    // reset before LeaveTable's wait lets the scheduler run.
    if (net_.socket.State() == SocketControl::kConnected) {
        net_.jobs.LinkWatchOn = false;
        net_.jobs.LinkWatchTicks = 0;
        LeaveTable(net_);
    }
    // CloseTableAndReset runs whether or not the socket was connected, so a dialog confirmed after
    // the link dropped still clears the table.
    CloseTableAndReset(net_);
    close();
    // ReturnToLobby comes after close() because it may end the program.
    ReturnToLobby(net_);
}

bool frmExit::eventFilter(QObject* watched, QEvent* event)
{
    // The event goes on to QDialog::eventFilter in every case, whether a handler ran or not.
    if (IsImageButtonClick(event)) {
        if (watched == pbCloseMe && pbCloseMe->isEnabled())
            pbCloseMe_Click();
        else if (watched == pbCancel && pbCancel->isEnabled())
            pbCancel_Click();
    }
    return QDialog::eventFilter(watched, event);
}
