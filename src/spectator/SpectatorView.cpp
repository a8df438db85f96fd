/*
 * Connects the spectator operations to the client. SpectatorOutletsLink passes sound and
 * result-sheet requests on to SoundPlayer and HandResults. Each SpectatorView method builds a
 * fresh SpectatorContext over the client's table context, its PlayerInfo, the view's state and
 * outlets_, then calls the free function of the same name.
 */
#include "spectator/SpectatorView.h"

#include "mainwindow/ClientCore.h"
#include "net/LinkState.h"
#include "results/HandResults.h"
#include "results/Score.h"
#include "sound/SoundPlayer.h"
#include "spectator/Claims.h"
#include "spectator/Discard.h"
#include "spectator/DrawTiles.h"
#include "spectator/Seating.h"
#include "spectator/StartTiles.h"

namespace {

constexpr int kCodeByte = 3;
constexpr int kVoiceVolume = 3000;
constexpr int32_t kNameColor = 0xFF00;   // green
constexpr int32_t kWinnerColor = 0xFF;   // red

} // namespace

void SpectatorOutletsLink::PlayVoice(int seat, const QString& item)
{
    // With sound off, no voice plays and the volume is left as it is.
    if (!sound_.SoundOn())
        return;
    // The voice is chosen from the seat's PlayerInfo record, and the volume is set after it
    // starts.
    sound_.PlayVoice(link_.PlayerInfo[seat], item);
    sound_.SetSoundVolume(kVoiceVolume);
}

void SpectatorOutletsLink::ShowResultSeat(int seat, const QString& nickname, int avatarIndex)
{
    results_.SetResultSeat(seat, nickname, avatarIndex);
    results_.ShowResultSeats();
}

void SpectatorOutletsLink::MarkWinner(int seat)
{
    Score& score = results_.ScoreForm();
    // All four names are painted green first, so that painting the winner red afterwards overrides
    // its own entry.
    for (int i = 0; i < 4; ++i)
        score.SetIdColor(i, kNameColor);
    // Winner colour wins over the green just set for that seat.
    score.SetIdColor(seat, kWinnerColor);
}

SpectatorView::SpectatorView(ClientCore& client, SoundPlayer& sound, HandResults& results)
    : client_(client)
    , outlets_(*client.link, sound, results)
{
}

SpectatorContext SpectatorView::Context()
{
    // The context refers to the client's current link->PlayerInfo at each call.
    return {client_.tableContext, client_.link->PlayerInfo, state, outlets_};
}

int SpectatorView::StoreMemberFrame(const MessageFrame& frame)
{
    for (int slot = 0; slot < static_cast<int>(state.MemberFrames.size()); ++slot) {
        // A slot counts as free while its code byte is 0. Slots are never emptied, so a fifth
        // frame gets -1.
        if (state.MemberFrames[slot][kCodeByte] == 0) {
            state.MemberFrames[slot] = frame;
            return slot;
        }
    }
    return -1;
}

bool SpectatorView::ApplyTableMembers(uint8_t restoreDealer, const std::array<int16_t, 2>& restoreDice)
{
    SpectatorContext view = Context();
    // The leading :: calls the free function and not this member.
    return ::ApplyTableMembers(view, restoreDealer, restoreDice);
}

bool SpectatorView::WatchDrawTiles(uint8_t seat, int count, const std::array<int16_t, 4>& tiles)
{
    SpectatorContext view = Context();
    return ::WatchDrawTiles(view, seat, count, tiles);
}

bool SpectatorView::WatchDiscard(uint8_t seat, int16_t tile)
{
    SpectatorContext view = Context();
    return ::WatchDiscard(view, seat, tile);
}

bool SpectatorView::WatchClaim(int16_t action, uint8_t seat, const std::array<int16_t, 3>& tiles)
{
    SpectatorContext view = Context();
    return ::WatchClaim(view, action, seat, tiles);
}

bool SpectatorView::WatchLayStartTiles(const std::array<int16_t, 4>& startTileCounts, int16_t startTileLimit)
{
    SpectatorContext view = Context();
    return ::WatchLayStartTiles(view, startTileCounts, startTileLimit);
}
