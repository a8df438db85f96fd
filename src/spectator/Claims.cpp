/*
 * Shows a claim by any seat to a spectator. WatchClaim finds the claimer's relative seat, sets
 * meld tile sizes and copies the claimer's hand start, hand count and meld top into a ClaimWork,
 * which every later step reads. Another seat's claim is announced first. LayOut then sends the
 * claim to the chi/peng, kong or one-tile-kong layout, or marks a win. A side seat's hand is
 * restacked last, and any layout that fails sends the game to its failure path.
 */
#include "spectator/Claims.h"

#include <QLabel>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "model/Waits.h"
#include "play/TileSizes.h"
#include "sound/VoiceFiles.h"
#include "spectator/ClaimWork.h"
#include "spectator/DrawTiles.h"
#include "spectator/SpectatorContext.h"
#include "spectator/SpectatorState.h"
#include "spectator/TileSizes.h"
#include "spectator/WatchedHand.h"

namespace {

constexpr int kNoWord = -1;

// What a claim says: the index of its word picture and its voice item; either can be absent.
struct Announcement {
    int word;      // entry of ActionWordPics; kNoWord none
    QString voice; // voice item; empty none
};

// A one-tile kong has three words, picked by KindOfOneTileKong from the kong tile. Every other
// known action has one fixed word, and an unknown action gets neither word nor voice.
Announcement AnnouncementOf(const ClaimWork& claim, int16_t action)
{
    switch (action) {
    case kActionChi:
        return {0, kChiVoice};
    case kActionPeng:
        return {1, kPengVoice};
    case kActionExposedKong:
        return {2, kKongVoice};
    case kActionConcealedKong:
        return {3, kKongVoice};
    case kActionOneTileKong:
        switch (KindOfOneTileKong(claim)) {
        case OneTileKongKind::RedDragon:
            return {4, kRedDragonKongVoice};
        case OneTileKongKind::WildTile:
            return {5, kWildKongVoice};
        default:
            return {6, kKongVoice};
        }
    case kActionHu:
        return {7, kHuVoice};
    default:
        return {kNoWord, QString()};
    }
}

// The bubble by the claimer's avatar, with the claim's word on it, for two seconds. A word whose
// picture is missing (the win has none) is not shown, rather than an earlier claim's word.
void Announce(ClaimWork& claim, int16_t action)
{
    SpectatorContext& view = claim.view;
    const TableState& table = view.table();
    TableControls& controls = view.controls();
    // Speak holds one bubble per other seat, indexed rel - 1, and WatchClaim calls Announce only
    // when rel is not 0.
    ImageControl& bubble = *controls.Speak[claim.rel - 1];
    ImageControl& word = *controls.Words;
    const Announcement announcement = AnnouncementOf(claim, action);
    // Only an action code above 1 places and shows the bubble; the voice below still plays for any
    // action that has one. The opposite seat's bubble hangs below and to the right of its avatar
    // instead of at the fixed design position.
    if (action > 1) {
        const DesignScale scale(table.ScaleX, table.ScaleY);
        double top = scale.Y(280);
        double left = scale.X(claim.rel == 1 ? 8 : 936);
        if (claim.rel == 2) {
            const ImageControl& avatar = *controls.Tou[2];
            top = avatar.y() + 0.8 * avatar.height() + scale.Y(65);
            left = avatar.x() + 0.8 * avatar.width() - scale.X(60);
        }
        DesignScale::Place(bubble, left, top);
        // The word is placed relative to the bubble, 17% in and 24% down, so it follows wherever
        // the bubble went.
        DesignScale::Place(word, bubble.x() + 0.17 * bubble.width(), bubble.y() + 0.24 * bubble.height());
        const bool hasWord = announcement.word != kNoWord &&
                             LoadResourcePicture(controls.pictures, word, view.tableContext.ids.ActionWordPics[announcement.word]);
        bubble.show();
        word.setVisible(hasWord);
        bubble.raise();
        word.raise();
    }
    if (!announcement.voice.isEmpty())
        view.outlets.PlayVoice(claim.rel, announcement.voice);
    // The repaint runs before the blocking two-second sleep, so the bubble is drawn before the
    // window waits.
    controls.Pic1->repaint();
    SleepSeconds(view.tableContext.platform.clock, 2.0f);
    bubble.hide();
    word.hide();
}

// Chi and peng: the first two hand tiles and the claimed discard become the seat's next meld,
// and the third hand tile moves to the end of the hand.
bool LayChiOrPeng(ClaimWork& claim, bool peng)
{
    TableState& table = claim.view.table();
    SeatRecord& seat = claim.claimer;
    const int H = claim.H, C = claim.C, M = claim.M;
    // All six slots are checked before anything changes, and only then does the discard leave its
    // river.
    if (!SlotsInRange({H, H + 1, H + 2, H + C, M - 2, M}) || !TakeDiscardFromRiver(claim.view))
        return false;
    // Slot M takes only the discard's image index; its tile code and kind change only for a peng.
    seat.Slots[M - 2] = seat.Slots[H];
    seat.Slots[M - 1] = seat.Slots[H + 1];
    seat.Slots[M].ImageIndex = table.LastDiscardImage;
    if (peng) {
        for (int i = 0; i < 3; ++i) {
            seat.Slots[M - 2 + i].Kind = kSlotPeng;
            seat.Slots[M - 2 + i].Tile = claim.tiles[i];
        }
    }
    // The third hand tile moves just past the hand's end: three tiles leave the front and one
    // joins the back, giving C - 2. Example: H 5, C 13 (slots 5-17) becomes start 8, count 11
    // (slots 8-18), and slot 18 holds old slot 7.
    seat.Slots[H + C] = seat.Slots[H + 2];
    seat.HandCount = static_cast<int16_t>(C - 2);
    seat.HandStart = static_cast<int16_t>(H + 3);

    const double w = table.TileW[claim.rel];
    const double h = table.TileH[claim.rel];
    // Slots M-2, M-1 and M get claim tiles 0, 1 and 2 in turn. The watched and left seats raise
    // each tile above the one before, and the right seat lowers it.
    for (int i = 2; i >= 0; --i) {
        const int k = M - i;
        ImageControl* image = claim.SlotImage(k);
        if (!image)
            continue;
        DesignScale::Resize(*image, w, h);
        const QPointF place = claim.MeldPlace(k);
        DesignScale::Place(*image, place.x(), place.y());
        SetTilePicture(claim.view.controls(), claim.view.tableContext.ids, seat.Slots[k].ImageIndex, claim.FaceUp(2 - i));
        if (claim.rel == 1 || claim.rel == 0)
            image->raise();
        else if (claim.rel == 3)
            image->lower();
    }
    seat.MeldTop = static_cast<int16_t>(M + 3);

    // Other seats' moved hand tile gets its new row place; the watched seat's row is not touched
    // here.
    if (claim.rel != 0) {
        const int last = seat.HandStart + seat.HandCount - 1;
        if (ImageControl* image = claim.SlotImage(last)) {
            const QPointF place = HandSlotPlace(table, claim.rel, last, TileWidth(table, claim.rel, TileUse::Hand), false);
            DesignScale::Place(*image, place.x(), place.y());
        }
    }
    return true;
}

// Only the first win is marked; a WinnerSeat of zero or more means a winner is already recorded.
void MarkWinner(ClaimWork& claim)
{
    TableState& table = claim.view.table();
    if (table.WinnerSeat >= 0)
        return;
    table.WinnerSeat = static_cast<int16_t>(claim.rel);
    claim.view.outlets.MarkWinner(claim.rel);
}

// A side seat's concealed tiles shown again one by one, each on top of the one before (left
// seat) or beneath it (right seat).
void RestackSideHand(ClaimWork& claim)
{
    const SeatRecord& seat = claim.claimer;
    const int first = seat.HandStart;
    const int end = seat.HandStart + seat.HandCount;
    // Every tile is hidden first and then shown in slot order, so each raise or lower stacks it
    // against the tile shown just before.
    for (int slot = first; slot < end; ++slot) {
        if (ImageControl* image = claim.SlotImage(slot))
            image->hide();
    }
    for (int slot = first; slot < end; ++slot) {
        ImageControl* image = claim.SlotImage(slot);
        if (!image)
            continue;
        image->show();
        if (claim.rel == 1)
            image->raise();
        else
            image->lower();
    }
}

bool LayOut(ClaimWork& claim, int16_t action)
{
    switch (action) {
    case kActionChi:
    case kActionPeng:
        return LayChiOrPeng(claim, action == kActionPeng);
    case kActionExposedKong:
    case kActionConcealedKong:
        return LayKong(claim, action == kActionExposedKong);
    case kActionOneTileKong:
        return LayOneTileKong(claim);
    case kActionHu:
        MarkWinner(claim);
        return true;
    default:
        return true;
    }
}

} // namespace

bool WatchClaim(SpectatorContext& view, int16_t action, uint8_t seat, const std::array<int16_t, 3>& tiles)
{
    TableState& table = view.table();
    // MeldPlace and the layouts read meld sizes from TileW/TileH, so the sizes are set before any
    // layout.
    SetMeldTileSizes(table);
    const int rel = RelativeSeat(table.SeatTable[0].SeatBit, seat & 15);
    SeatRecord& claimer = table.SeatTable[rel];
    // H, C and M are entry values, taken before any step changes the record.
    ClaimWork claim{view, rel, claimer, tiles, claimer.HandStart, claimer.HandCount, claimer.MeldTop};
    if (rel != 0 && view.state.WatchLive)
        Announce(claim, action);
    // The watched seat's codes are gathered before the layout moves its slots, with the tile
    // WatchDiscard recorded.
    if (rel == 0)
        GatherClaimedCodes(claimer, action, tiles, table.LastDiscardTile);
    if (!LayOut(claim, action)) {
        FailGameFlow(view.tableContext);
        return false;
    }
    // Side seats are restacked after every claim, including chi and peng, because the layout moved
    // their tiles.
    if (rel == 1 || rel == 3) {
        RestackSideHand(claim);
        if (action == kActionOneTileKong)
            RestackOneTileKongs(claim);
    }
    return true;
}
