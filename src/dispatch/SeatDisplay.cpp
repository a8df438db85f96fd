#include "dispatch/SeatDisplay.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "mainwindow/Client.h"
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
#include "spectator/AvatarPicture.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"

QString GoldText(double gold) { return QString::number(gold, 'g', 15) + QStringLiteral("金币"); }

int AvatarIndex(const QString& code)
{
    const int index = AvatarPictureIndex(code);
    return index < 0 ? 0 : index;
}

bool RestoreMainWindow(DispatchContext& d)
{
    d.form.setWindowState(d.form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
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
    if (ok[1]->isHidden() || ok[2]->isHidden() || ok[3]->isHidden() || d.table.HandBegun <= 0)
        return;
    ShowContinueButton(d);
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
    d.link.Sysmsg[0].clear();
    d.net.seams.window->ShowTicker(d.link.Sysmsg);
    d.table.SeatTable[seat].SeatAccount.clear();
    ClearPlayerProfile(d.link.PlayerInfo[seat]);
}

WealthLabelPlace ArrivalWealthPlace(const DispatchContext& d, int32_t value)
{
    const DesignScale s(d.table.ScaleX, d.table.ScaleY);
    const bool large = value >= 100;
    if (s.IsSmall())
        return large ? WealthLabelPlace{13, s.X(52) + 10, s.Y(623)} : WealthLabelPlace{18, s.X(56) + 8, s.Y(620)};
    return large ? WealthLabelPlace{13, s.X(52), s.Y(622)} : WealthLabelPlace{18, s.X(56), s.Y(618)};
}

WealthLabelPlace ReadyPhaseWealthPlace(const DispatchContext& d, int32_t value)
{
    const DesignScale s(d.table.ScaleX, d.table.ScaleY);
    const bool large = value >= 100;
    if (s.IsSmall())
        return large ? WealthLabelPlace{13, s.X(56) - s.X(4) + 10, s.Y(616) + s.Y(3)}
                     : WealthLabelPlace{18, s.X(56) + 8, s.Y(620)};
    return large ? WealthLabelPlace{13, s.X(56) - s.X(4), s.Y(619) + s.Y(3)} : WealthLabelPlace{18, s.X(56), s.Y(616)};
}

void SetWealthLabelFont(QLabel& label, int fontSize)
{
    QFont font = label.font();
    font.setPointSize(fontSize);
    label.setFont(font);
}

void PlaceWealthLabel(QLabel& label, const WealthLabelPlace& place)
{
    SetWealthLabelFont(label, place.fontSize);
    DesignScale::Place(label, place.left, place.top);
}

void ShowLowestWealth(DispatchContext& d)
{
    TableControls& c = d.controls;
    if (!d.table.WealthDouble) {
        c.Imgwealth->hide();
        c.lbwealth->hide();
        return;
    }
    const int32_t lowest = MinWealthFactor(d.table);
    c.lbwealth->setText(QString::number(lowest));
    PlaceWealthLabel(*c.lbwealth, ArrivalWealthPlace(d, lowest));
    c.Imgwealth->show();
    c.lbwealth->show();
}

bool ReadSigned32(const DispatchContext& d, int offset, int32_t& value)
{
    const auto& p = d.link.Packet;
    if (p[offset + 3] >= 0x80)
        return false;
    value = static_cast<int32_t>(p[offset] | p[offset + 1] << 8 | p[offset + 2] << 16 | p[offset + 3] << 24);
    return true;
}

void EndWatching(DispatchContext& d)
{
    d.net.platform.messageBoxes.Show(QStringLiteral("有用户退出，旁观结束！"), MessageTitle());
    d.net.platform.programEnd.End(0);
}
