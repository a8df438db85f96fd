/*
 * HandleReveal sends a seat-16 frame to StoreWallReveal, but only while no wall tile is stored
 * yet. Any other frame has its seat cut to the low nibble; RevealGroups folds the frame's tile
 * words and splits them into groups. Each group is passed to RevealHands in turn until that call
 * returns false. RevealGroups rewrites the frame bytes in place, so the frame is changed after it
 * returns.
 */
#include "dispatch/RevealMessage.h"

#include <algorithm>

#include "dispatch/DispatchContext.h"
#include "mainwindow/ClientCore.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LinkState.h"
#include "play/TablePlay.h"

namespace {

constexpr int kSeatByte = 6;
constexpr int kWallRevealSeat = 16;
constexpr int kFirstTileByte = 16;
constexpr int kCountByte = 15;
constexpr int kFoldedWords = 14;
// Words of 2 bytes from byte 16 up to the session token at 260.
constexpr int kWordsInFrame = (kTokenOffset - kFirstTileByte) / 2;

int16_t Word(const MessageFrame& frame, int j)
{
    // Big-endian: word j is bytes 16 + 2j and 17 + 2j, e.g. 0x01, 0x23 gives 0x0123.
    return static_cast<int16_t>((frame[kFirstTileByte + 2 * j] << 8) | frame[kFirstTileByte + 2 * j + 1]);
}

// An honour's number m (1-4) in the word's high byte raises its rank by m - 1 and leaves the
// high byte.
void FoldHonourNumber(MessageFrame& frame, int j)
{
    uint8_t& high = frame[kFirstTileByte + 2 * j];
    uint8_t& low = frame[kFirstTileByte + 2 * j + 1];
    if (SuitBit(low) != kHonours)
        return;
    // The number sits in the low nibble of the high byte. For example, high 0x13 gives m = 3, high
    // becomes 0x10 and the rank rises by 2.
    const int m = high & 15;
    if (m < 1 || m > 4)
        return;
    high = static_cast<uint8_t>(high - m);
    low = static_cast<uint8_t>(low + m - 1);
}

} // namespace

void StoreWallReveal(TableState& table, const MessageFrame& frame)
{
    table.WallRevealCount = 0;
    for (int k = 0; k < 5; ++k) {
        table.WallRevealTiles[k] = frame[kFirstTileByte + k];
        if (frame[kFirstTileByte + k] != 0)
            ++table.WallRevealCount;
    }
    // Normalises the cursors into 0-111 even when they are negative.
    const int back = ((table.WallBack % kTileImageCount) + kTileImageCount) % kTileImageCount;
    const int front = ((table.WallFront % kTileImageCount) + kTileImageCount) % kTileImageCount;
    table.WallRevealImages[0] = static_cast<int16_t>(back);
    // For example, back 10 gives 11, and back 11 gives 8.
    table.WallRevealImages[1] = static_cast<int16_t>(back % 2 == 0 ? (back + 1) % kTileImageCount
                                                                   : (back - 3 + kTileImageCount) % kTileImageCount);
    if (table.WallRevealCount >= 3) {
        // With five tiles and front 110, positions 2-4 get images 110, 111 and 0.
        for (int k = 2; k < table.WallRevealCount; ++k)
            table.WallRevealImages[k] = static_cast<int16_t>((front + k - 2) % kTileImageCount);
    }
}

std::vector<std::array<int16_t, 4>> RevealGroups(MessageFrame& frame, const std::array<int16_t, 4>& header)
{
    for (int j = 0; j < kFoldedWords; ++j)
        FoldHonourNumber(frame, j);
    // Zero yields only the header, unchanged.
    const int n = std::min<int>(frame[kCountByte], kWordsInFrame);
    if (n == 0)
        return {header};
    std::vector<std::array<int16_t, 4>> groups;
    const int full = n / 4;
    for (int g = 0; g < full; ++g)
        groups.push_back({Word(frame, 4 * g + 3), Word(frame, 4 * g + 2), Word(frame, 4 * g + 1), Word(frame, 4 * g)});
    const int rest = n % 4;
    if (rest == 0) {
        // Only reached when n is at least 4, so at least one full group exists to repeat.
        groups.push_back(groups.back());
        return groups;
    }
    std::array<int16_t, 4> last{};
    for (int i = 0; i < rest; ++i)
        last[3 - i] = Word(frame, 4 * full + i);
    groups.push_back(last);
    return groups;
}

void HandleReveal(DispatchContext& d, MessageHeader& info)
{
    MessageFrame& frame = d.link.Packet;
    if (d.table.WallRevealCount == 0 && frame[kSeatByte] == kWallRevealSeat) {
        StoreWallReveal(d.table, frame);
        return;
    }
    // Keeps only the low nibble before the seat is passed on.
    info.seat &= 15;
    for (const std::array<int16_t, 4>& group : RevealGroups(frame, info.value)) {
        info.value = group;
        // False stops the remaining groups.
        if (!d.play.RevealHands(info.seat, info.value))
            return;
    }
}
