#pragma once

class Client;

// The hand results: the result sheet, the round-record file, the history board and the player card.
// Made by the client after every other part of it; installs its own implementations of the seams
// that other subsystems call it through.
class HandResults {
public:
    explicit HandResults(Client& client);
    HandResults(const HandResults&) = delete;
    HandResults& operator=(const HandResults&) = delete;

private:
    Client& client_;
};
