/*
 * Starts each hand on code 4 and records the wild tile on code 14. HandleHandStart first sends the
 * plug-in frames held since the previous settlement, then resets the hand flags and the display.
 * It finds the dealer by seat bit, rolls the dice and places the wall cursors through
 * WallCursorsFromDice. The dice-doubling flag in byte 16 chooses between ShowDiceDoubling and
 * HideDiceDoubling. The table controls must already be laid out, and a dealer bit that matches no
 * seat ends the program through EndForMissingDealer.
 */
#include "dispatch/HandStart.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/InputState.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/PropLinkState.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/WallDrawing.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"
#include "net/frmExit.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"
#include "props/PropHost.h"

namespace {

constexpr int kDiceDoublingByte = 16;

// A held plug-in frame whose hold has ended goes out with the current own seat bit and is
// emptied.
void SendHeldFrame(DispatchContext& d, MessageFrame& held, bool holding)
{
    // A slot whose byte 3 is 0 holds no frame, and a frame still under hold waits for a later
    // call. Zeroing byte 3 after sending empties the slot, so each held frame goes out once. Byte
    // 6 gets the own seat bit at the moment of sending.
    if (held[3] == 0 || holding)
        return;
    held[6] = d.table.SeatTable[0].SeatBit;
    SendRawPacket(d.link, d.jobs, held);
    held[3] = 0;
}

void ShowDiceDoubling(DispatchContext& d, const std::array<int16_t, 4>& dice)
{
    TableControls& c = d.controls;
    d.table.DiceDouble = true;
    for (QLabel* label : c.lbfont)
        label->hide();
    // The doubling figure is the sum of the last two dice. Each of those dice picks its small dice
    // picture at index die - 1, so both must be 1-6.
    c.lblDifen->setText(QString::number(dice[2] + dice[3]));
    c.lblDifen->show();
    c.imgBeishu->show();
    for (int i = 0; i < 2; ++i) {
        LoadResourcePicture(c.pictures, *c.imgsezi[i], d.tableContext.ids.SmallDicePics[dice[2 + i] - 1]);
        c.imgsezi[i]->show();
    }
}

void HideDiceDoubling(DispatchContext& d)
{
    TableControls& c = d.controls;
    c.lblDifen->hide();
    c.imgBeishu->hide();
    c.imgsezi[0]->hide();
    c.imgsezi[1]->hide();
    for (QLabel* label : c.lbfont) {
        label->hide();
        label->raise();
    }
}

void EndForMissingDealer(DispatchContext& d)
{
    d.net.platform.messageBoxes.Show(QStringLiteral("有玩家退出，游戏结束！"), MessageTitle());
    FailDispatch(d);
}

} // namespace

WallCursors WallCursorsFromDice(int dealerSeat, const std::array<int16_t, 4>& dice)
{
    const int firstPair = dice[0] + dice[1];
    // For example, dealer 0 with dice 3, 4, 2, 5 gives firstPair 7 and side (0 + 13 - 7) mod 4 =
    // 2. Then front = (2 x 17 + 7 + 2 + 5) x 2 = 96, taken mod kTileImageCount, and back is two
    // images before front, wrapping past 0. The added 4 and the second mod keep side within 0-3.
    const int side = ((dealerSeat + 13 - firstPair) % 4 + 4) % 4;
    const int front = ((side * 17 + firstPair + dice[2] + dice[3]) * 2 % kTileImageCount + kTileImageCount) % kTileImageCount;
    return {static_cast<int16_t>(front), static_cast<int16_t>((front + kTileImageCount - 2) % kTileImageCount)};
}

void HandleHandStart(DispatchContext& d, MessageHeader& info)
{
    // When the controls are not laid out, nothing is sent or reset and the dispatch fails.
    if (!TableIsLaidOut(d.controls)) {
        FailDispatch(d);
        return;
    }
    TableState& table = d.table;
    TableControls& c = d.controls;
    SendHeldFrame(d, d.main.HeldFrame129, d.main.HoldSend129);
    SendHeldFrame(d, d.main.HeldFrame386, d.main.HoldSend386);
    d.main.HoldSend129 = false;
    table.HoldCmd21 = false;
    table.HandBegun = 1;
    table.ShuffleOn = false;
    table.HandStartMark = true;
    d.prop.EndScoreWait(); // score information announced for an earlier hand is not awaited
    if (d.props.GameDllState() > 0)
        d.props.HideProps();
    for (int i = 0; i < kSeatCount; ++i)
        table.InitialGold[i] = d.link.PlayerInfo[i].Gold;
    if (d.input.ExitDialog && d.input.ExitDialog->isVisible())
        delete d.input.ExitDialog.data();
    table.GameOver = false;
    if (table.WatchMode) {
        ResetHandState(d.tableContext);
        ResetTableDisplay(d.tableContext);
        ResetRoundDataFull(table);
        table.RoundPrepared = true;
    }
    d.jobs.BlinkOn = true;
    d.jobs.BlinkTicks = 0;
    table.InGame = true;
    for (ImageControl* mark : c.OK) {
        if (mark)
            mark->hide();
    }
    table.HandRunning = true;
    ++table.HandNo;
    ResetTableDisplay(d.tableContext);
    DrawWall(d.tableContext);

    // The dealer is the first seat whose seat bit equals the header's seat byte. Its index is the
    // relative seat, which both RollDice and WallCursorsFromDice expect.
    int dealer = -1;
    for (int i = 0; i < kSeatCount && dealer < 0; ++i) {
        if (table.SeatTable[i].SeatBit == info.seat)
            dealer = i;
    }
    if (dealer < 0) {
        EndForMissingDealer(d);
        return;
    }
    table.SeatTable[dealer].IsDealer = true;
    RollDice(d.tableContext, dealer, info.value);
    const WallCursors cursors = WallCursorsFromDice(dealer, info.value);
    table.WallFront = cursors.WallFront;
    table.WallBack = cursors.WallBack;

    if (d.link.Packet[kDiceDoublingByte] != 0)
        ShowDiceDoubling(d, info.value);
    else
        HideDiceDoubling(d);
    if (table.WealthDouble)
        table.WealthText = c.lbwealth->text();
    c.ZhiNan->show();
    c.Host->show();
    c.Zhuang->show();
    c.Zhuang->raise();
    // Each of the five claim buttons is hidden, disabled and given every third operation picture:
    // 0, 3, 6, 9 and 12.
    for (int k = 0; k < 5; ++k) {
        c.Operation[k]->hide();
        c.Operation[k]->setEnabled(false);
        LoadResourcePicture(c.pictures, *c.Operation[k], d.tableContext.ids.OperationPics[3 * k]);
    }
}

void HandleWildTile(DispatchContext& d, const MessageHeader& info)
{
    // Only the low byte of each value is kept.
    d.table.IndicatorTile = static_cast<int16_t>(info.value[3] & 255);
    d.table.WildTile = static_cast<int16_t>(info.value[2] & 255);
}
