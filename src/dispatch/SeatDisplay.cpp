/*
 * Helpers for the seat handlers: the gold and avatar lookups, bringing the main window back,
 * preparing the table once the other seats are ready, and emptying a departed player's seat.
 */
#include "dispatch/SeatDisplay.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "model/DesignScale.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "net/NetContext.h"
#include "net/SystemTicker.h"
#include "spectator/AvatarPicture.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"

// Up to 15 significant digits with no trailing zeros: 1500 gives "1500金币" and 0.5 gives "0.5金币".
QString GoldText(double gold) { return QString::number(gold, 'g', 15) + QStringLiteral("金币"); }

int AvatarIndex(const QString& code)
{
    const int index = AvatarPictureIndex(code);
    // A negative lookup result falls back to picture 0.
    return index < 0 ? 0 : index;
}

bool RestoreMainWindow(DispatchContext& d)
{
    // Only the minimised and maximised bits are cleared; other state bits stay.
    d.form.setWindowState(d.form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // On failure the window is not activated.
    if (!MinimizeLobbyWindow(d.net))
        return false;
    d.form.activateWindow();
    return true;
}

void ShowContinueButton(DispatchContext& d)
{
    LoadResourcePicture(d.controls.pictures, *d.controls.AnNiu[2], d.tableContext.ids.ButtonPics[6]);
}

void PrepareNextHandWhenReady(DispatchContext& d)
{
    const auto& ok = d.controls.OK;
    // Seat 0's mark is not checked, and nothing happens until a hand has begun.
    if (ok[1]->isHidden() || ok[2]->isHidden() || ok[3]->isHidden() || d.table.HandBegun <= 0)
        return;
    ShowContinueButton(d);
    // Hand state, table display and round data are reset in this order, and only then is the round
    // marked prepared.
    ResetHandState(d.tableContext);
    ResetTableDisplay(d.tableContext);
    ResetRoundDataFull(d.table);
    d.table.RoundPrepared = true;
}

void ClearSeat(DispatchContext& d, int seat)
{
    TableControls& c = d.controls;
    c.OK[seat]->hide();
    c.Tou[seat]->ClearPicture();
    c.Nid[seat]->clear();
    c.Cash[seat]->clear();
    c.Level[seat]->clear();
    // The ticker's upper line is emptied whichever seat is cleared.
    ShowTickerUpper(d.net, {});
    d.table.SeatTable[seat].SeatAccount.clear();
    ClearPlayerProfile(d.link.PlayerInfo[seat]);
}

void EndWatching(DispatchContext& d)
{
    d.net.platform.messageBoxes.Show(QStringLiteral("有用户退出，旁观结束！"), MessageTitle());
    EndWithLobbyRestored(d);
}
