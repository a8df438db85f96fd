#pragma once

class Client;

// The prop plug-in host: starting and stopping the plug-in, its members and the treasure-box round.
// Made by the client after every other part of it; installs its own implementations of the seams
// that other subsystems call it through.
class PropHost {
public:
    explicit PropHost(Client& client);
    PropHost(const PropHost&) = delete;
    PropHost& operator=(const PropHost&) = delete;

private:
    Client& client_;
};
