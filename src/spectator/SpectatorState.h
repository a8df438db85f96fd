#pragma once

#include <array>

#include "net/MessageFrame.h"

// What the spectator's table keeps beside the shared table state.
struct SpectatorState {
    // The player-arrival frames (code 20) of the four players, buffered until the fourth has come;
    // a slot is free while its byte 3 (the low byte of the code) is 0. The slots are never emptied.
    std::array<MessageFrame, 4> MemberFrames{};
    // The table restore has finished: discards are shown enlarged and claims announced from now on.
    bool WatchLive = false;
};
