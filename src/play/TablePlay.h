#pragma once

class Client;

// Table play: the seats' tiles in player mode, the local player's claims and choosers, the melds of confirmed claims and the end-of-hand reveal.
// Made by the client after every other part of it; installs its own implementations of the seams
// that other subsystems call it through.
class TablePlay {
public:
    explicit TablePlay(Client& client);
    TablePlay(const TablePlay&) = delete;
    TablePlay& operator=(const TablePlay&) = delete;

private:
    Client& client_;
};
