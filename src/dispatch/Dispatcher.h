#pragma once

#include "dispatch/DispatchContext.h"
#include "dispatch/DispatchState.h"
#include "mainwindow/MainWindowSeams.h"

class ClientCore;

// Takes the session token (frame bytes 260-261) from the frame in Packet into EchoToken, from
// every frame but a reconnect answer (raw code byte 29), whose token bytes are never copied.
void TakeEchoToken(LinkState& link);

// The message dispatcher: acts on every frame the game server sends, one handler per code.
// Made by the client after every other part of it; installs itself as the scheduler's dispatcher.
class Dispatcher final : public DispatcherSeam {
public:
    Dispatcher(ClientCore& client, DispatchServices services);
    ~Dispatcher() override;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Takes the session token, then runs the handler of the frame's code; codes without a
    // handler (0 and 93-255 among them) go to the prop plug-in.
    void HandleMessage(LinkState& link, MessageHeader& info) override;

    DispatchState state;
    DispatchContext context;
};
