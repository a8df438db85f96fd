/*
 * Handles presses on the five claim buttons and on the chi and kong chooser pictures.
 * Operation_Click accepts a press only on a button the turn prompt marked offered, while online
 * and before Oper_Mode is set. It then withdraws every offer, dims the pressed button, and sends a
 * claim or opens a chooser through the table play seam. Chi_Click sends the pair the chosen
 * picture stands for. Gang_Click works out which kind of kong the chosen slot forms in the
 * concealed hand. Oper_Mode 3 blocks both chooser handlers.
 */
#include "mainwindow/ClaimButtons.h"

#include <algorithm>

#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/InputState.h"
#include "mainwindow/PromptAnswers.h"
#include "model/DesignScale.h"
#include "model/HandSorting.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/SchedulerJobs.h"

namespace {

enum ClaimButton { kChi = 0, kPeng = 1, kKong = 2, kHu = 3, kPass = 4 };

// Must match the mark TurnPrompt's OfferButton stores in OperOffer.
constexpr int kOffered = 2;

void StopTurnClock(InputContext& input)
{
    // The countdown goes back to the full turn length, ready for the next prompt.
    input.table().Countdown = input.table().TurnSeconds;
    input.jobs().TurnClockOn = false;
    HideTurnClock(input.controls());
}

void HideClaimButtonsBut(TableControls& controls, int kept)
{
    // Only visibility changes; enabled state and pictures are left alone.
    for (int i = 0; i < static_cast<int>(controls.Operation.size()); ++i)
        if (i != kept)
            controls.Operation[i]->hide();
}

// The local player's kong voice, item "03" of the player's voice set.
void PlayKongVoice(InputContext& input)
{
    // The sound seam only decides whether to play. The file itself is played through the settings
    // seam.
    if (!input.net.seams.sound->SoundOn())
        return;
    const PlayerRecord& player = input.link().PlayerInfo[0];
    const QString file = input.net.seams.sound->VoiceDir() + QStringLiteral("v") + player.VoiceSet +
                         player.VoiceStyle + QString::number(player.Sex) + QString::number(player.VoiceSex) +
                         QStringLiteral("03.wav");
    input.seams.settings->PlaySoundFile(file, false);
}

// The concealed tiles of the local hand as the kong chooser sees them: only slots inside the
// hand are ever looked at.
struct ConcealedRow {
    const SeatRecord& seat;
    int first;
    // Clipped to kSlotCount, so a hand reaching past the slot table is cut short rather than read
    // out of range.
    int end; // one past the last concealed slot

    explicit ConcealedRow(const SeatRecord& s)
        : seat(s)
        , first(std::max<int>(s.HandStart, 0))
        , end(std::min<int>(s.HandStart + s.HandCount, kSlotCount))
    {
    }
    // Every Tile call in the chooser is guarded by Holds, so no slot outside the hand is read.
    bool Holds(int slot) const { return slot >= first && slot < end; }
    int16_t Tile(int slot) const { return seat.Slots[slot].Tile; }
    // Two honours of any ranks, or two equal codes.
    bool Alike(int a, int b) const
    {
        return (SuitBit(Tile(a)) == kHonours && SuitBit(Tile(b)) == kHonours) || Tile(a) == Tile(b);
    }
};

// A one-tile kong candidate stands alone: it differs from the next concealed tile, or, as the
// last one, from the one before it. A candidate without a neighbour in the hand stands alone.
bool StandsAlone(const ConcealedRow& row, int k)
{
    // The next slot is checked first. For example, with tiles 5, 5, 7 at slots k-1, k, k+1, slot k
    // differs from 7 and stands alone even though it matches slot k-1.
    if (row.Holds(k + 1))
        return row.Tile(k) != row.Tile(k + 1);
    if (row.Holds(k - 1))
        return row.Tile(k) != row.Tile(k - 1);
    return true;
}

void SendChosenKong(InputContext& input, int16_t k)
{
    const ConcealedRow row(input.table().SeatTable[0]);
    // A slot outside the concealed hand sends nothing and plays no voice.
    if (!row.Holds(k))
        return;
    InputState& state = input.input;
    TablePlaySeam& play = *input.seams.play;
    // The one-tile kong is tried first. If the candidate has an equal neighbour, the code falls
    // through to the group kongs, and the voice may then play twice.
    if (state.OperFlags & kActionOneTileKong) {
        PlayKongVoice(input);
        if (StandsAlone(row, k)) {
            // KongChoices[0] records the slot that was actually sent.
            state.KongChoices[0] = k;
            play.SendOneTileKong(k);
            return;
        }
    }
    // A group kong: the tile three slots on (concealed) or two slots on (exposed) is alike.
    struct GroupKong {
        int span;
        int16_t offerBit;
        void (TablePlaySeam::*send)(int16_t);
    };
    // The concealed kong is tried before the exposed one; the first that is in the hand, offered
    // and alike is sent. The span test relies on equal tiles lying next to each other, which is
    // why Operation_Click sorts the hand when a concealed kong is offered.
    for (const GroupKong kong : {GroupKong{3, kActionConcealedKong, &TablePlaySeam::SendConcealedKong},
                                 GroupKong{2, kActionExposedKong, &TablePlaySeam::SendExposedKong}}) {
        if (row.Holds(k + kong.span) && (state.OperFlags & kong.offerBit) && row.Alike(k, k + kong.span)) {
            PlayKongVoice(input);
            state.KongChoices[0] = k;
            (play.*kong.send)(k);
            return;
        }
    }
}

} // namespace

void Operation_Click(InputContext& input, int index)
{
    TableState& table = input.table();
    InputState& state = input.input;
    // Presses are rejected on an index out of range, a button not marked offered, an offline
    // table, or any Oper_Mode already above 0.
    if (index < 0 || index >= static_cast<int>(state.OperOffer.size()) || state.OperOffer[index] < kOffered ||
        !table.Online || table.Oper_Mode > 0)
        return;
    TableControls& controls = input.controls();
    // Mode 2 is set before anything else, so a second press is refused even if a seam call
    // re-enters.
    table.Oper_Mode = 2;
    // All offers are withdrawn, so no other button can be accepted for this prompt.
    state.OperOffer.fill(0);
    // Index 0 of the button's picture triple is its unlit look.
    LoadResourcePicture(controls.pictures, *controls.Operation[index], input.ids().OperationPics[3 * index]);
    controls.Operation[index]->setEnabled(false);
    // Chi, peng and kong stop the clock outright. Hu leaves it running, and pass stops it only
    // when it is not the player's own turn.
    if (index <= kKong)
        StopTurnClock(input);
    const DesignScale scale(table.ScaleX, table.ScaleY);
    // The local seat's tile size is reset to 48 by 78 design units, in whole pixels.
    table.TileW[0] = static_cast<int16_t>(scale.PixelX(48));
    table.TileH[0] = static_cast<int16_t>(scale.PixelY(78));
    table.TimeoutCount = 0;

    TablePlaySeam& play = *input.seams.play;
    switch (index) {
    case kChi:
        // Discarding is blocked while the claim is being resolved.
        table.CanDiscard = false;
        HideClaimButtons(controls);
        play.ChooseChi(table.LastDiscardTile);
        table.Oper_Mode = 1;
        break;
    case kPeng:
        table.CanDiscard = false;
        HideClaimButtons(controls);
        play.SendPeng(table.LastDiscardTile);
        table.Oper_Mode = 1;
        break;
    case kKong:
        table.CanDiscard = false;
        // The kong button stays visible while the kong chooser is open.
        HideClaimButtonsBut(controls, kKong);
        // Sorting puts equal concealed tiles next to each other, which the span test in
        // SendChosenKong depends on.
        if (state.OperFlags & kActionConcealedKong)
            SortHand(input.tableContext, 0, table.SeatTable[0].HandCount);
        play.ChooseKong();
        table.Oper_Mode = 1;
        break;
    case kHu:
        // Hu leaves Oper_Mode at 2, unlike the other branches, which set it to 1.
        table.CanDiscard = false;
        play.SendHu();
        HideClaimButtons(controls);
        break;
    case kPass:
        HideClaimButtons(controls);
        StopTurnClockUnlessOwnTurn(input);
        PromptPass(input);
        table.Oper_Mode = 1;
        break;
    }
    // Runs after every branch, including hu.
    RestoreClaimButtons(input);
}

void Chi_Click(InputContext& input, int index)
{
    TableState& table = input.table();
    TableControls& controls = input.controls();
    // Besides range and online checks, a press is refused while Oper_Mode is 3.
    if (index < 0 || index >= static_cast<int>(controls.Chi.size()) || table.Oper_Mode == 3 || !table.Online)
        return;
    // Stopping the clock job and zeroing its ticks keeps the timeout from acting while the choice
    // is sent.
    input.jobs().TurnClockOn = false;
    input.jobs().TurnClockTicks = 0;
    std::array<int16_t, 6>& choices = input.input.ChiChoices;
    // Pictures come in pairs that share one tile pair. For example, index 3 gives pair 1, so
    // ChiChoices[2] and [3] are copied into [0] and [1] and sent. Slots 0 and 1 then hold the sent
    // pair.
    const int pair = index / 2;
    choices[0] = choices[2 * pair];
    choices[1] = choices[2 * pair + 1];
    input.seams.play->SendChi(choices[0], choices[1]);
    for (ImageControl* picture : controls.Chi) {
        picture->setEnabled(false);
        picture->hide();
    }
    // Only the chi button is hidden here; the other claim buttons keep their visibility.
    controls.Operation[kChi]->hide();
}

void Gang_Click(InputContext& input, int index)
{
    TableState& table = input.table();
    TableControls& controls = input.controls();
    if (index < 0 || index >= static_cast<int>(controls.Gang.size()) || table.Oper_Mode == 3 || !table.Online)
        return;
    input.jobs().TurnClockOn = false;
    input.jobs().TurnClockTicks = 0;
    // Every kong picture is disabled and hidden, whichever one was pressed.
    for (ImageControl* picture : controls.Gang) {
        picture->setEnabled(false);
        picture->hide();
    }
    HideClaimButtons(controls);
    // The picture index selects the hand slot stored in KongChoices. SendChosenKong sends nothing
    // if that slot is outside the concealed hand or forms no offered kong.
    SendChosenKong(input, input.input.KongChoices[index]);
}
