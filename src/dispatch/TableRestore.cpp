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

// The images a restore has handed out to the hands, melds, indicator and rivers: `count` images
// in a row from `first`, the front cursor the restore counted from. Positions in the wall are
// measured as the distance from `first` in the order the front cursor takes them.
struct LaidImages {
    int first;
    int count;

    int Distance(int image) const { return Wrap(image - first); }
    bool Holds(int image) const { return Distance(image) < count; }
};

// The back cursor moved by the smallest back step of the seat frames, then on past the laid images
// in the order kong replacements take them; where every image is laid it stays.
int RestoredWallBack(int wallBack, int backStep, const LaidImages& laid)
{
    int back = Wrap(backStep % 2 == 0 ? wallBack + backStep - 3 : wallBack + backStep + 1);
    for (int step = 0; step < kTileImageCount && laid.Holds(back); ++step)
        back = NextWallBack(static_cast<int16_t>(back));
    return back;
}

// The wall left standing between the cursors shows its backs; the other tile of the back
// cursor's stack goes with it: the upper tile of a lower-tile cursor has gone, the lower tile of
// an upper-tile cursor still stands. A front cursor beyond the back cursor leaves no wall. No laid
// image is touched.
void RepaintRemainingWall(DispatchContext& d, int front, const LaidImages& laid)
{
    const int back = d.table.WallBack;
    if (laid.Holds(back) || laid.Distance(front) > laid.Distance(back))
        return;
    for (int k = laid.Distance(front); k <= laid.Distance(back); ++k)
        ShowWallBack(d.tableContext, Wrap(laid.first + k));
    const int otherOfStack = back % 2 != 0 ? back - 1 : back + 1;
    if (laid.Holds(Wrap(otherOfStack)))
        return;
    if (back % 2 != 0)
        d.controls.MJ_Image[Wrap(otherOfStack)]->hide();
    else
        ShowWallBack(d.tableContext, Wrap(otherOfStack));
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

    // The indicator and the rivers take their images first, so that the wall is repainted around
    // every image the restore has laid. The rivers take no more images than the wall holds.
    const int indicator = TakeRestoreImage(tc);
    table.IndicatorImage = static_cast<int16_t>(indicator);
    const int16_t riverLimit = static_cast<int16_t>(std::min<int>(hand.StartTileLimit, kTileImageCount - 1));
    if (!d.spectator.WatchLayStartTiles(hand.StartTileCounts, riverLimit))
        return; // the program ended
    const LaidImages laid{Wrap(table.WallFront), std::min<int>(table.StartTileCounter, kTileImageCount)};

    table.WallBack = static_cast<int16_t>(RestoredWallBack(table.WallBack, hand.StartTileMin, laid));
    // The front cursor moves on by the wall-front count, and past the laid images when they are more.
    int front = Wrap(laid.first + std::max<int>(hand.StartTileLimit, laid.count));
    if (laid.Holds(front))
        front = Wrap(laid.first + laid.count);
    RepaintRemainingWall(d, front, laid);
    ShowWallIndicator(tc, indicator);
    table.WallFront = static_cast<int16_t>(front);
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
