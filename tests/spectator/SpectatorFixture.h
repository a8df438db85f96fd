#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableFixture.h"
#include "net/PlayerRecord.h"
#include "spectator/SpectatorContext.h"
#include "spectator/SpectatorState.h"

// Outlets that record every call as a line of one log ("voice 3 45.wav", ...).
class RecordingOutlets final : public SpectatorOutlets {
public:
    QStringList log;
    void PlayVoice(int seat, const QString& item) override { log << QStringLiteral("voice %1 %2").arg(seat).arg(item); }
    void ShowResultSeat(int seat, const QString& nickname, int avatarIndex) override
    {
        log << QStringLiteral("result seat %1 %2 %3").arg(seat).arg(nickname).arg(avatarIndex);
    }
    void MarkWinner(int seat) override { log << QStringLiteral("winner %1").arg(seat); }
};

inline constexpr uint8_t kWatchedBit = 4; // the watched player sits at absolute seat 2
// Seat bits of relative seats 0-3 around the watched seat bit 4.
inline constexpr std::array<uint8_t, 4> kSeatBits = {4, 2, 1, 8};

// A laid-out table at the start of a hand, as the per-hand setup leaves it (anchors, river
// cursors, slots), the watched player at seat bit 4, and the spectator view's context on it.
class SpectatorTest : public ::testing::Test {
protected:
    explicit SpectatorTest(float scale = 1.0f)
        : hand(scale)
    {
        ResetRoundData(hand.state);
        ResetTableDisplay(hand.context);
        table().SeatTable[0].SeatBit = kWatchedBit;
    }

    TableState& table() { return hand.state; }
    TableControls& controls() { return hand.controls(); }
    SeatRecord& seat(int rel) { return table().SeatTable[rel]; }
    ImageControl& image(int index) { return *controls().MJ_Image[index]; }
    // The resource id a tile picture number is shown with.
    int Picture(int tilePicture) const { return hand.ids.TilePics[tilePicture]; }
    int Stack(int index) const { return hand.StackPosition(hand.form->table.MJ_Image[index]); }
    bool Failed() const { return hand.platform.programEnd.ended() && hand.hooks.lobbyRestores > 0; }
    const std::vector<int>& Sleeps() const { return hand.platform.clock.sleeps; }

    // `count` concealed tiles of relative seat `rel` in slots HandStart on, shown by the images
    // firstImage, firstImage + 1, ...; the watched seat's slots carry `tile`.
    void GiveHand(int rel, int count, int firstImage, int16_t tile = 0x21)
    {
        SeatRecord& record = seat(rel);
        for (int i = 0; i < count; ++i) {
            const int slot = record.HandStart + i;
            record.Slots[slot] = TileSlot{kSlotConcealed, tile, static_cast<int16_t>(firstImage + i)};
            image(firstImage + i).show();
        }
        record.HandCount = static_cast<int16_t>(count);
    }

    HandTable hand;
    PlayerInfoTable players{};
    SpectatorState state;
    RecordingOutlets outlets;
    SpectatorContext view{hand.context, players, state, outlets};
};
