#pragma once

class Client;

// Chat: input, whispers, history, quick phrases, speech bubbles and the word filter.
// Made by the client after every other part of it; installs its own implementations of the seams
// that other subsystems call it through.
class TableChat {
public:
    explicit TableChat(Client& client);
    TableChat(const TableChat&) = delete;
    TableChat& operator=(const TableChat&) = delete;

private:
    Client& client_;
};
