/*
 * Turns a claim the server confirmed into what the table shows and says. ApplyClaim sets the meld
 * tile sizes, announces the claim, lets the arm for its action lay it out, then restacks a side
 * seat's row. The local seat only hears its voice. Another seat also gets the discard sound, a
 * bubble with the claim word, and the scheduler's bubble flags. ChooseAnnouncement clears the
 * alarm flag when it uses it, so it runs exactly once per claim.
 */
#include "play/ClaimResult.h"

#include "mainwindow/MainWindowSeams.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/SchedulerJobs.h"
#include "play/ClaimArms.h"
#include "play/PlayContext.h"
#include "play/TileSizes.h"
#include "sound/VoiceFiles.h"

namespace {

constexpr int kDiscardSound = 2;
constexpr int kClaimVolume = 3000;
constexpr int kAlarmWordPicture = 182;
constexpr int kHuWordPicture = 430;

struct Announcement {
    QString voice;     // voice item
    int word = 0;      // resource id of the claim word; 0 none
};

// Peng and the three kongs can be replaced by the alarm; chi and hu never are.
bool UsesAlarm(int16_t action)
{
    return action == kActionPeng || action == kActionExposedKong || action == kActionConcealedKong ||
           action == kActionOneTileKong;
}

// The claim's voice and word; a peng or kong announced while the alarm flag is set consumes the
// flag and announces the alarm instead.
Announcement ChooseAnnouncement(PlayContext& c, int16_t action)
{
    TableState& t = c.table;
    const auto& words = c.tableContext.ids.ActionWordPics;
    // The flag is cleared here, so only the first peng or kong announced after it was set plays
    // the alarm.
    if (UsesAlarm(action) && t.ClaimVoiceOverride) {
        t.ClaimVoiceOverride = false;
        return {kChiVoice, kAlarmWordPicture};
    }
    switch (action) {
    case kActionChi:
        return {kChiVoice, words[0]};
    case kActionPeng:
        return {kPengVoice, words[1]};
    case kActionExposedKong:
        return {kKongVoice, words[2]};
    case kActionConcealedKong:
        return {kKongVoice, words[3]};
    case kActionOneTileKong:
        return {kKongVoice, words[6]};
    case kActionHu:
        // HuVoice 4 gives picture 434; a HuVoice outside 1 to 9 keeps 430.
        return {HuVoiceItem(t.HuVoice), t.HuVoice >= 1 && t.HuVoice <= 9 ? kHuWordPicture + t.HuVoice : kHuWordPicture};
    default:
        // An unknown action gives an empty voice and word 0, so no picture is loaded and no voice
        // is played.
        return {};
    }
}

void PlayClaimVoice(PlayContext& c, int r, const QString& item)
{
    // The file is picked from the voice directory, the claimer's player info and the item; nothing
    // plays when the item is empty or sound is off.
    if (item.isEmpty() || !c.linkSeams.sound->SoundOn())
        return;
    c.inputSeams.settings->PlaySoundFile(VoiceFileName(c.linkSeams.sound->VoiceDir(), c.link.PlayerInfo[r], item),
                                         false);
    c.mainSeams.sound->SetSoundVolume(kClaimVolume);
}

// Another seat's bubble by its avatar, with the claim word inside it.
void PlaceBubble(PlayContext& c, int r)
{
    TableControls& controls = c.controls;
    const DesignScale scale = c.Scale();
    // Speak is indexed from the first other seat, so seat r uses Speak[r - 1].
    ImageControl& bubble = *controls.Speak[r - 1];
    // The opposite seat's bubble is placed relative to its avatar. Seat 1 uses a fixed design
    // position at x 8 and seat 3 at x 936, both at y 280.
    if (r == 2) {
        const ImageControl& avatar = *controls.Tou[2];
        DesignScale::Place(bubble, avatar.x() + 0.8 * avatar.width() - scale.X(60),
                           avatar.y() + 0.8 * avatar.height() + scale.Y(65));
    } else {
        DesignScale::Place(bubble, scale.X(r == 1 ? 8 : 936), scale.Y(280));
    }
    // The word sits 17% across and 24% down the bubble, so it must be placed after the bubble.
    DesignScale::Place(*controls.Words, bubble.x() + 0.17 * bubble.width(), bubble.y() + 0.24 * bubble.height());
    bubble.show();
    controls.Words->show();
    bubble.raise();
    controls.Words->raise();
}

void AnnounceOtherSeat(PlayContext& c, int16_t action, int r)
{
    if (action > 1)
        PlaceBubble(c, r);
    if (c.linkSeams.sound->SoundOn())
        c.mainSeams.sound->PlaySoundFile(kDiscardSound, false);
    const Announcement said = ChooseAnnouncement(c, action);
    if (said.word != 0)
        LoadResourcePicture(c.controls.pictures, *c.controls.Words, said.word);
    PlayClaimVoice(c, r, said.voice);
    // BubbleTicks restarts at 0 so that the scheduler's hide counts from this claim. BubbleSeat is
    // zero-based, like Speak.
    c.jobs.BubbleOn = true;
    c.jobs.BubbleTicks = 0;
    c.table.BubbleSeat = static_cast<int16_t>(r - 1);
    // Every other seat's bubble is hidden, so only the claimer's bubble shows.
    for (int s = 1; s < kSeatCount; ++s)
        if (s != r)
            c.controls.Speak[s - 1]->hide();
}

// The side seats' rows are stacked again: the left row from its first slot down, the right row
// from its first slot up.
void RestackSideRow(PlayContext& c, int r)
{
    // Only seats 1 and 3 are restacked; seat 0 and seat 2 return at once.
    if (r != 1 && r != 3)
        return;
    const SeatRecord& seat = c.table.SeatTable[r];
    // Raising seat 1's images in slot order puts each later tile over the earlier ones; lowering
    // seat 3's images puts each later tile under them.
    for (int s = seat.HandStart; s < seat.HandStart + seat.HandCount && !c.failed; ++s) {
        ImageControl& image = c.SlotImage(r, s);
        if (c.failed)
            return;
        if (r == 1)
            image.raise();
        else
            image.lower();
    }
}

} // namespace

void ApplyClaim(PlayContext& c, int16_t action, uint8_t seatBit, const std::array<int16_t, 3>& claimTiles)
{
    // Sizes are set before the announcement and the arms, because the arms lay tiles at
    // TileW/TileH.
    SetTileSizes(c.table, TileUse::Meld);
    const int r = c.RelativeSeatOf(seatBit);
    // The local seat also goes through ChooseAnnouncement, so a local peng or kong uses up the
    // alarm flag too; only its voice is played, not the word.
    if (r == 0)
        PlayClaimVoice(c, 0, ChooseAnnouncement(c, action).voice);
    else
        AnnounceOtherSeat(c, action, r);

    switch (action) {
    case kActionChi:
    case kActionPeng:
        ApplyChiPeng(c, action, r, claimTiles);
        break;
    case kActionExposedKong:
    case kActionConcealedKong:
        ApplyKong(c, action, r, claimTiles);
        break;
    case kActionOneTileKong:
        ApplyOneTileKong(c, r, claimTiles);
        break;
    case kActionHu:
        ApplyHu(c, r);
        break;
    default:
        break;
    }
    // After a failed arm the row is left as it is.
    if (!c.failed)
        RestackSideRow(c, r);
}
