/*
 * Seats a player from each user-information frame. HandleUserInfo masks the seat byte to four bits
 * and picks a display seat: 15 is the local player's own record and takes seat 0. The local seat
 * bit again only refreshes that seat, 0 takes the first free seat, and any other bit maps through
 * RelativeSeatOf. The frame is parsed into PlayerInfo before the plug-in, the profile display and
 * the wealth display read it. While the seat draw is pending, every frame raises SetupCounter, and
 * SeatDrawAndVoices runs once the counter reaches 4.
 */
#include "dispatch/PlayerArrival.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "dispatch/DispatchState.h"
#include "dispatch/SeatDisplay.h"
#include "dispatch/WealthDisplay.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/TableInput.h"
#include "model/ClockRandom.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/SeatDraw.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SystemTicker.h"
#include "net/WireText.h"
#include "props/PropHost.h"
#include "results/HandResults.h"
#include "spectator/SpectatorView.h"

namespace {

// The frame offsets are: account bytes 168-183, ready flag at 208, 32-bit wealth factor from 234,
// dice-doubling flag at 238 and props-off flag at 255.
constexpr uint8_t kOwnRecord = 15;
constexpr uint8_t kUnnumbered = 0;
constexpr int kAccountByte = 168;
constexpr int kAccountLength = 16;
constexpr int kReadyByte = 208;
constexpr int kWealthFactorByte = 234;
constexpr int kDiceDoubleByte = 238;
constexpr int kPropsOffByte = 255;
constexpr int kNoSeat = -1;

bool IsSeatBit(uint8_t seat) { return seat == 1 || seat == 2 || seat == 4 || seat == 8; }

// The display seat of a player whose seat is not numbered yet: seat 1 for the first one, then
// the first seat whose name label is empty; kNoSeat when every seat is taken.
int UnnumberedSeat(DispatchContext& d)
{
    // With no players seen, the first arrival goes to seat 1. Later arrivals take the first of
    // seats 1-3 whose name label ShowPlayer has not filled.
    if (d.table.PlayersSeen <= 0)
        return 1;
    for (int seat = 1; seat <= 3; ++seat) {
        if (d.controls.Nid[seat]->text().isEmpty())
            return seat;
    }
    return kNoSeat;
}

// The seat draw and the voices, once the table's set-up frames are complete: every player of
// each sex gets a different voice style, a random one or the lowest free one.
void SeatDrawAndVoices(DispatchContext& d)
{
    TableState& table = d.table;
    // Setting the counter to 5 and clearing the pending flag keeps this to one run per draw.
    if (!table.SeatDrawPending || table.SetupCounter != 4)
        return;
    table.SeatDrawPending = false;
    table.SetupCounter = 5;
    PlaySeatDrawAnimation(d.tableContext, BitIndex(table.SeatTable[0].SeatBit));
    ShowCompass(d.tableContext);
    table.ButtonLatch[5] = false;
    table.ButtonLatch[6] = false;
    std::array<bool, 6> femaleSlots{};
    std::array<bool, 6> maleSlots{};
    std::minstd_rand random = ClockSeededRandom(d.net.platform.clock);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        PlayerRecord& player = d.link.PlayerInfo[seat];
        // Sex 0 draws from the female pool and sex 1 from the male pool, six slots each. If the
        // slot from RandomBetween(0, 3) is taken, the lowest free slot is used instead. The style
        // is ten times (slot + 1), so slot 2 gives "30". Other sex values keep their existing
        // style, and every sex value except 0 yields VoiceSex 3.
        if (player.Sex == 0 || player.Sex == 1) {
            std::array<bool, 6>& taken = player.Sex == 0 ? femaleSlots : maleSlots;
            int slot = RandomBetween(random, 0, 3);
            if (taken[slot]) {
                slot = 0;
                while (taken[slot])
                    ++slot;
            }
            taken[slot] = true;
            player.VoiceSet = d.net.seams.sound->VoiceSet();
            player.VoiceStyle = QString::number(10 * (slot + 1));
        }
        table.SavedVoiceStyle[seat] = player.VoiceStyle;
        player.VoiceSex = player.Sex == 0 ? 2 : 3;
    }
}

// The local seat's own bit again: the record stays, the plug-in hears of it once more and the
// local wealth factor is taken.
bool RefreshOwnSeat(DispatchContext& d)
{
    PropHost& props = d.props;
    if (d.link.PlayerInfo[0].Gold > 0 && props.HasPlugin()) {
        props.SetUserinfo(0);
        d.controls.Tou[0]->hide();
        d.controls.Tou[0]->setEnabled(false);
    }
    int32_t factor = 0;
    // If ReadSigned32 fails, the caller fails the dispatch.
    if (!ReadSigned32(d, kWealthFactorByte, factor))
        return false;
    d.table.WealthFactor[0] = factor;
    TableControls& c = d.controls;
    if (factor == 0) {
        c.lbwealth->hide();
        c.Imgwealth->hide();
        return true;
    }
    c.lbwealth->setText(QString::number(MinWealthFactor(d.table)));
    c.lbwealth->show();
    c.Imgwealth->show();
    return true;
}

void StartPlugin(DispatchContext& d, int seat)
{
    PropHost& props = d.props;
    // InitProp runs only while GameDllState is 0, so a later arrival does not start the plug-in
    // again.
    if (d.link.Packet[kPropsOffByte] == 0 && d.main.Prop_swicth == 1) {
        if (props.GameDllState() == 0)
            props.InitProp();
    } else {
        props.DisallowProps();
    }
    if (d.link.PlayerInfo[seat].Gold > 0 && props.HasPlugin()) {
        props.SetUserinfo(static_cast<int16_t>(seat));
        d.controls.Tou[seat]->hide();
        d.controls.Tou[seat]->setEnabled(false);
        props.rec_state(2, true, static_cast<int16_t>(seat));
    }
}

void ShowPlayer(DispatchContext& d, int seat)
{
    const PlayerRecord& player = d.link.PlayerInfo[seat];
    TableControls& c = d.controls;
    const int avatar = AvatarIndex(player.Avatar);
    LoadResourcePicture(c.pictures, *c.Tou[seat], d.tableContext.ids.AvatarPics[avatar]);
    // UnnumberedSeat and HandleSeatReady test this name label for emptiness to tell whether a seat
    // is taken.
    c.Nid[seat]->setText(QStringLiteral("[") + player.Badge + QStringLiteral("] ") + player.Nickname);
    c.Cash[seat]->setText(GoldText(player.Gold));
    c.Level[seat]->setText(player.LevelText);
    d.results.SetResultSeat(seat, player.Nickname, avatar);
}

bool ShowSeatWealth(DispatchContext& d, int seat)
{
    int32_t factor = 0;
    if (!ReadSigned32(d, kWealthFactorByte, factor))
        return false;
    TableState& table = d.table;
    TableControls& c = d.controls;
    table.WealthFactor[seat] = factor;
    c.lbfont[0]->setVisible(d.link.Packet[kDiceDoubleByte] != 0);
    if (factor == 0) {
        c.Imgwealth->hide();
        c.lbwealth->hide();
        return true;
    }
    // A nonzero factor from any seat turns WealthDouble on, and the value shown comes from
    // ShowLowestWealth.
    table.WealthDouble = true;
    c.lbfont[1]->show();
    c.lbfont[2]->show();
    ShowLowestWealth(d);
    return true;
}

} // namespace

void HandleUserInfo(DispatchContext& d, MessageHeader& info)
{
    TableState& table = d.table;
    info.seat &= 15;
    table.GameOver = false;
    if (table.WatchMode) {
        // A frame beyond the four seats has no seat: it is skipped, as any arrival without one.
        const int slot = d.spectator.StoreMemberFrame(d.link.Packet);
        // Only the fourth stored frame (slot 3) goes on, and ApplyTableMembers then seats the
        // table from all four frames.
        if (slot != 3)
            return;
        if (!d.spectator.ApplyTableMembers(d.state.hand.RestoreDealer, d.state.hand.RestoreDice))
            return; // the program ended
    }
    WebPanels& web = d.client.input->web;
    if (web.TimerShuffle.isActive() || !web.LblShuffle->isHidden() || table.ShufflePending)
        web.StopShuffleDisplay(true);
    web.HideShufflePage();
    const QString account = SingleByteText(&d.link.Packet[kAccountByte], kAccountLength);
    // This is raised before the seat is chosen, so the refresh frame for the own bit also counts
    // toward the 4 that SeatDrawAndVoices waits for.
    if (table.SeatDrawPending)
        ++table.SetupCounter;

    int seat = kNoSeat;
    if (info.seat == kOwnRecord) {
        seat = 0;
        table.ButtonLatch[2] = false;
    } else if (IsSeatBit(info.seat) && info.seat == table.SeatTable[0].SeatBit) {
        if (!RefreshOwnSeat(d)) {
            FailDispatch(d);
            return;
        }
        SeatDrawAndVoices(d);
        return;
    } else if (info.seat == kUnnumbered) {
        seat = UnnumberedSeat(d);
        if (seat == kNoSeat)
            return; // every display seat is taken: nowhere to show the player
        table.SeatTable[seat].SeatAccount = account;
        ++table.PlayersSeen;
        // At the third player seen, before any hand has begun, the main window is restored; if
        // that fails, handling of the frame stops here.
        if (table.PlayersSeen == 3 && table.HandBegun == 0 && !RestoreMainWindow(d))
            return;
    } else {
        seat = RelativeSeatOf(d, info.seat);
    }

    table.SeatTable[seat].SeatAccount = account;
    if (d.link.Packet[kReadyByte] == 1) {
        d.controls.OK[seat]->show();
        d.controls.OK[seat]->raise();
    }
    // The frame is parsed first because StartPlugin and ShowPlayer read the seat's PlayerInfo.
    ParseUserInfo(d.link.PlayerInfo[seat], d.link.Packet);
    StartPlugin(d, seat);
    PrepareNextHandWhenReady(d);
    ShowPlayer(d, seat);
    // The round is prepared once: RoundPrepared stays set until a departure clears it.
    if (table.PlayersSeen == 3 && !table.RoundPrepared) {
        ResetHandState(d.tableContext);
        ResetTableDisplay(d.tableContext);
        ResetRoundDataFull(table);
        table.RoundPrepared = true;
        ShowTickerUpper(d.net, QStringLiteral("游戏将在15秒内开始"));
    }
    if (!ShowSeatWealth(d, seat)) {
        FailDispatch(d);
        return;
    }
    SeatDrawAndVoices(d);
}
