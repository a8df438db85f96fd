/*
 * Turns a claim confirmation into table changes. A spectator passes the three tile fields to the
 * spectator view. A player passes them to table play, and a hu first stores its announcement type,
 * derived from the mask bytes.
 */
#include "dispatch/ClaimResult.h"

#include <array>

#include "dispatch/DispatchContext.h"
#include "mainwindow/ClientCore.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/MessageFrame.h"
#include "play/TablePlay.h"
#include "spectator/SpectatorView.h"

int16_t HuVoiceOfMask(uint16_t mask)
{
    if (mask == 0)
        return 10;
    if (mask & 0x0800)
        return 3;
    if (mask & 0x0020)
        return 8;
    if (mask & 0x0002)
        return 7;
    struct Combinable {
        uint16_t bit;
        int16_t type;
    };
    constexpr Combinable kCombinable[] = {{0x0001, 4}, {0x0010, 6}, {0x8000, 1}, {0x0400, 2}, {0x0100, 5}};
    int16_t voice = 0;
    // Example: mask 0x0011 sets bits 0 and 4. The first gives voice 4, and the second finds a
    // voice already set, so 9 is returned. Mask 0x0100 alone gives 5.
    for (const Combinable& c : kCombinable) {
        if ((mask & c.bit) == 0)
            continue;
        if (voice != 0)
            return 9;
        voice = c.type;
    }
    return voice;
}

void HandleClaimResult(DispatchContext& d, const MessageHeader& info)
{
    const std::array<int16_t, 3> claimTiles{info.value[1], info.value[2], info.value[3]};
    if (d.table.WatchMode) {
        d.spectator.WatchClaim(info.value[0], info.seat, claimTiles);
        return;
    }
    if (info.value[0] == kActionHu)
        d.table.HuVoice = HuVoiceOfMask(static_cast<uint16_t>((info.value[2] & 255) * 256 + (info.value[3] & 255)));
    d.play.ApplyClaim(info.value[0], info.seat, claimTiles);
}
