#pragma once

class Client;

// The spectator's table: seating around the watched player, deals, draws, discards and claims.
// Made by the client after every other part of it; installs its own implementations of the seams
// that other subsystems call it through.
class SpectatorView {
public:
    explicit SpectatorView(Client& client);
    SpectatorView(const SpectatorView&) = delete;
    SpectatorView& operator=(const SpectatorView&) = delete;

private:
    Client& client_;
};
