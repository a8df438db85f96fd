/*
 * Decodes the deal, draw and discard messages and passes their tiles either to the table play or,
 * in watch mode, to the spectator view. The deal handler reads twelve tile words from the shared
 * link packet, checks them all, then hands them out in three rounds of four with a short pause
 * after each seat. Draw and discard take their tile from header value 3. For a draw by the local
 * seat, an honour word has its rank adjusted first.
 */
#include "dispatch/TileMessages.h"

#include "dispatch/DispatchContext.h"
#include "dispatch/FollowBubble.h"
#include "mainwindow/ClientCore.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "model/Waits.h"
#include "net/LinkState.h"
#include "net/SchedulerJobs.h"
#include "play/TablePlay.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundState.h"
#include "spectator/SpectatorView.h"

namespace {

constexpr int kDealRounds = 3;
// Packet offset of round 0's first word. Each round holds four 2-byte words, so word k of round r
// starts at byte 16 + 8r + 2k (round 2, word 3 is bytes 38 and 39).
constexpr int kFirstDealByte = 16;
// Seconds passed to SleepSeconds after each seat is served.
constexpr float kDealPause = 0.1f;
constexpr int16_t kFollowTheDealer = 3; // value 0 of a discard that follows the dealer's

bool IsSeatBit(uint8_t seatBit) { return seatBit == 1 || seatBit == 2 || seatBit == 4 || seatBit == 8; }

} // namespace

// The low 4 bits of the high byte are bits 8-11 of the word. A high byte of 0x13 gives n = 3, so
// an honour code c becomes c + 2. A non-honour, or an n of 0, 1 or 5 and up, yields the low byte
// unchanged.
std::optional<int16_t> DealTileOfWord(uint8_t highByte, uint8_t lowByte)
{
    if (highByte >= 128)
        return std::nullopt;
    const int n = highByte % 16;
    if (SuitBit(lowByte) == kHonours && n >= 2 && n <= 4)
        return static_cast<int16_t>(lowByte + n - 1);
    return static_cast<int16_t>(lowByte);
}

// Bits 4-7 are tested for the honour suit. Only 256·n is subtracted, so any bits above 11 stay.
// With n = 2, an honour word of 0x0200 + c becomes c + 1.
int16_t OwnDrawnTile(int16_t word)
{
    if ((word / 16) % 16 != kHonours)
        return word;
    const int n = (word / 256) % 16;
    if (n < 1 || n > 4)
        return word;
    return static_cast<int16_t>(word - 256 * n + (n - 1));
}

uint8_t NextDealSeat(uint8_t seatBit) { return seatBit == 8 ? 1 : static_cast<uint8_t>(seatBit * 2); }

void HandleDeal(DispatchContext& d, MessageHeader& info)
{
    d.table.ClaimPending = false;
    if (d.sound.SoundOn()) {
        d.sound.PlaySoundFile(kDrawSound, false);
        d.sound.SetSoundVolume(kFullVolume);
    }
    if (d.table.WatchMode) {
        d.spectator.WatchDrawTiles(info.seat, 4, info.value);
        return;
    }
    // Every word is checked before any tile is dealt, so a bad frame deals nothing.
    const MessageFrame& frame = d.link.Packet;
    std::array<std::array<int16_t, 4>, kDealRounds> rounds{};
    for (int r = 0; r < kDealRounds; ++r) {
        for (int k = 0; k < 4; ++k) {
            const int at = kFirstDealByte + 8 * r + 2 * k;
            const std::optional<int16_t> tile = DealTileOfWord(frame[at], frame[at + 1]);
            if (!tile) {
                FailDispatch(d);
                return;
            }
            rounds[r][k] = *tile;
        }
    }
    // A single seat bit starts a round-robin over all four seats from that seat. Any other seat
    // value is served once per round, as it stands.
    const int seatsServed = IsSeatBit(info.seat) ? 4 : 1;
    for (const auto& round : rounds) {
        // ReceiveTiles reads the tiles from info.value, so each round overwrites the caller's
        // header values in turn.
        info.value = round;
        uint8_t seat = info.seat;
        for (int n = 0; n < seatsServed; ++n) {
            // The first refusal stops the whole deal, including the rounds not yet given.
            if (!d.play.ReceiveTiles(seat, 4, info.value))
                return;
            SleepSeconds(d.net.platform.clock, kDealPause);
            seat = NextDealSeat(seat);
        }
    }
}

void HandleDraw(DispatchContext& d, MessageHeader& info)
{
    d.jobs.StartClockOn = false;
    // Only the local seat's drawn word gets the honour rank rule. Other seats' draws pass through
    // untouched.
    if (RelativeSeatOf(d, info.seat) == 0)
        info.value[3] = OwnDrawnTile(info.value[3]);
    if (d.table.WatchMode)
        d.spectator.WatchDrawTiles(info.seat, 1, info.value);
    else
        d.play.ReceiveTiles(info.seat, 1, info.value);
}

void HandleDiscard(DispatchContext& d, MessageHeader& info)
{
    if (d.sound.SoundOn())
        d.sound.PlaySoundFile(kDiscardSound, false);
    // Only the low nibble names the seat. The higher bits are dropped before either view sees it.
    info.seat &= 15;
    if (d.table.WatchMode) {
        d.spectator.WatchDiscard(info.seat, info.value[3]);
        return;
    }
    if (!d.play.ShowDiscard(info.seat, info.value[3]))
        return; // the program ended
    const int rel = RelativeSeatOf(d, info.seat);
    // The bubble appears only beside another seat. The local player's own follow is not announced.
    if (info.value[0] == kFollowTheDealer && rel != 0)
        ShowFollowBubble(d, rel);
}
