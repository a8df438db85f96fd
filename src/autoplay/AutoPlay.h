#pragma once

class Client;

// Auto-play: the action taken when the local player's turn clock runs out.
// Made by the client after every other part of it; installs its own implementations of the seams
// that other subsystems call it through.
class AutoPlay {
public:
    explicit AutoPlay(Client& client);
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;

private:
    Client& client_;
};
