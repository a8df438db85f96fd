#pragma once

#include "mainwindow/MainWindowSeams.h"

class Client;

// The message dispatcher: acts on every frame the game server sends, one handler per code.
// Made by the client after every other part of it; installs itself as the scheduler's dispatcher.
class Dispatcher final : public DispatcherSeam {
public:
    explicit Dispatcher(Client& client);
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    void HandleMessage(LinkState& link, MessageHeader& info) override;

private:
    Client& client_;
};
