#pragma once

#include <array>
#include <cstdint>

// What the hand-flow handlers keep between frames: the table restore's counters (the seat
// frames' river lengths and wall counts) and the restored dice and dealer, which the spectator
// view reads when it seats the players.
struct HandFlowState {
    int16_t StartTileLimit = 0;                // largest wall-front count of the restore's seat frames
    int16_t StartTileMin = 0;                  // smallest back step of the restore's seat frames
    std::array<int16_t, 4> StartTileCounts{};  // river length per relative seat
    std::array<int16_t, 2> RestoreDice{};      // the two dice of the restore header
    uint8_t RestoreDealer = 0;                 // the dealer's seat bit from the restore header
};
