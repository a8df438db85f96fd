#pragma once

#include "mainwindow/MainWindowSeams.h"

class ClientCore;

// Auto-play: the action taken when the local player's turn clock runs out. It is the client's
// only automatic play: it closes the claim buttons and choosers, passes on the open prompt when
// nothing has answered it, and throws away the tile in the last concealed slot when the hand
// holds one tile too many. The scheduler's turn clock reaches it through the main window's
// auto-play seam, which the constructor installs.
class AutoPlay final : public AutoPlaySeam {
public:
    explicit AutoPlay(ClientCore& client);
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;

    void AutoDiscard() override;

private:
    ClientCore& client_;
};
