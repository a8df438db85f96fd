#include "dispatch/TableRestore.h"

#include <QLabel>

#include <algorithm>
#include <vector>

#include "dispatch/DispatchContext.h"
#include "dispatch/DispatchState.h"
#include "dispatch/RestoredSeatLayout.h"
#include "mainwindow/ClientCore.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "model/Wall.h"
#include "model/WallDrawing.h"
#include "net/LinkState.h"
#include "spectator/SpectatorView.h"

namespace {

constexpr int kLatchedButtons = 3;
constexpr int kSeatFrames = 4;
constexpr int kTilePairs = 24;
constexpr int kFirstPairByte = 16;
constexpr int kConcealedKind = 1;
constexpr int kOpenKind = 2;
constexpr int kMaxConcealed = 14;

int Wrap(int image) { return ((image % kTileImageCount) + kTileImageCount) % kTileImageCount; }

void ShowWallBack(TableContext& table, int image)
{
    SetTilePicture(table.controls, table.ids, image, LyingBackPicture(WallSide(image)));
}

void FinishRestore(DispatchContext& d, HandFlowState& hand)
{
    TableState& table = d.table;
    TableContext& tc = d.tableContext;
    table.SetupCounter = 0;

    const int wildPicture = TilePicture(kStandingHandView, table.WildTile);
    d.controls.DV_Image->show();
    if (wildPicture >= kStandingHandPictureBase && wildPicture < kTilePictureCount)
        LoadResourcePicture(d.controls.pictures, *d.controls.DV_Image, tc.ids.TilePics[wildPicture]);

    if (hand.StartTileMin % 2 == 0)
        table.WallBack = static_cast<int16_t>(Wrap(table.WallBack + hand.StartTileMin - 3));
    else
        table.WallBack = static_cast<int16_t>(Wrap(table.WallBack + hand.StartTileMin + 1));

    const int first = Wrap(table.WallFront + hand.StartTileLimit);
    if (first >= table.WallBack) {
        for (int k = first; k < kTileImageCount; ++k)
            ShowWallBack(tc, k);
        for (int k = 0; k <= table.WallBack; ++k)
            ShowWallBack(tc, k);
    } else {
        for (int k = first; k <= table.WallBack; ++k)
            ShowWallBack(tc, k);
    }
    if (hand.StartTileMin % 2 == 0 && hand.StartTileMin <= 111)
        d.controls.MJ_Image[Wrap(table.WallBack - 1)]->hide();
    else
        ShowWallBack(tc, Wrap(table.WallBack + 1));

    const int indicator = TakeRestoreImage(tc);
    ShowWallIndicator(tc, indicator);
    table.IndicatorImage = static_cast<int16_t>(indicator);
    if (!d.spectator.WatchLayStartTiles(hand.StartTileCounts, hand.StartTileLimit))
        return; // the program ended
    table.WallFront = static_cast<int16_t>(Wrap(table.WallFront + hand.StartTileLimit));
    d.spectator.state.WatchLive = true;
}

} // namespace

void HandleRestoreTable(DispatchContext& d, const MessageHeader& info)
{
    if (!TableIsLaidOut(d.controls)) {
        FailDispatch(d);
        return;
    }
    TableState& table = d.table;
    TableControls& c = d.controls;
    for (int i = 0; i < kLatchedButtons; ++i)
        table.ButtonLatch[i] = true;
    ResetHandState(d.tableContext);
    ResetTableDisplay(d.tableContext);
    ResetRoundDataFull(table);
    table.RoundPrepared = true;
    // The restored rivers lie face down in their places: no discard waits in the centre for the
    // next tile's arrival to move it into a river.
    table.LastDiscardTile = 0;
    // The send, chat and start buttons show their latched pictures; they stay enabled, since
    // nothing would enable them again, and the latch holds the start button until the hand ends.
    for (int i = 0; i < kLatchedButtons; ++i) {
        if (c.AnNiu[i])
            LoadResourcePicture(c.pictures, *c.AnNiu[i], d.tableContext.ids.ButtonPics[2 * i + 1]);
    }
    const QString winds = QStringLiteral("南西北东");
    c.Zhuang->setText(winds.at(BitIndex(info.seat) % 4));
    c.Host->show();
    c.Zhuang->show();
    c.Zhuang->raise();
    HandFlowState& hand = d.state.hand;
    hand.RestoreDealer = info.seat;
    table.WildTile = info.value[2];
    table.IndicatorTile = info.value[3];
    hand.RestoreDice = {info.value[0], info.value[1]};
    // A seated player's cursors stand where the hand has got to; the seat frames lay the table
    // out from where its wall began, as the spectator's seating places them.
    if (!table.WatchMode)
        PlaceRestoredWallCursors(table, RelativeSeatOf(d, info.seat), info.value[0], info.value[1]);
}

void HandleRestoreSeat(DispatchContext& d, MessageHeader& info)
{
    if (!TableIsLaidOut(d.controls)) {
        FailDispatch(d);
        return;
    }
    TableState& table = d.table;
    HandFlowState& hand = d.state.hand;
    const int rel = RelativeSeatOf(d, info.seat);
    info.seat = static_cast<uint8_t>(rel);
    if (rel == 0)
        d.link.PlayerInfo[0].ShowHand = false;
    hand.StartTileCounts[rel] = info.byteB;
    if (++table.SetupCounter == 1) {
        hand.StartTileLimit = info.value[1];
        hand.StartTileMin = info.value[3];
        table.StartTileCounter = 0;
    }
    hand.StartTileLimit = std::max(hand.StartTileLimit, info.value[1]);
    hand.StartTileMin = std::min(hand.StartTileMin, info.value[3]);

    const MessageFrame& frame = d.link.Packet;
    std::vector<int16_t> open;
    std::vector<int16_t> concealed;
    for (int i = 0; i < kTilePairs; ++i) {
        const int kind = frame[kFirstPairByte + 2 * i] >> 4;
        const int16_t tile = frame[kFirstPairByte + 2 * i + 1];
        if (kind == kOpenKind)
            open.push_back(tile);
        else if (kind == kConcealedKind && concealed.size() < kMaxConcealed)
            concealed.push_back(tile);
    }
    LayRestoredSeat(d.tableContext, rel, std::move(open), concealed);
    if (table.SetupCounter == kSeatFrames)
        FinishRestore(d, hand);
}
