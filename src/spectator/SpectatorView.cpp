#include "spectator/SpectatorView.h"

#include "mainwindow/Client.h"

SpectatorView::SpectatorView(Client& client)
    : client_(client)
{
}

int SpectatorView::StoreMemberFrame(const MessageFrame&) { return -1; }

void SpectatorView::ApplyTableMembers(uint8_t, const std::array<int16_t, 2>&) {}

void SpectatorView::WatchDrawTiles(uint8_t, int, const std::array<int16_t, 4>&) {}

void SpectatorView::WatchDiscard(uint8_t, int16_t) {}

void SpectatorView::WatchClaim(int16_t, uint8_t, const std::array<int16_t, 3>&) {}

void SpectatorView::WatchLayStartTiles(const std::array<int16_t, 4>&, int16_t) {}
