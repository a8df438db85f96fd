#include "dispatch/Dispatcher.h"

#include "mainwindow/Client.h"

Dispatcher::Dispatcher(Client& client)
    : client_(client)
{
    client_.seams.dispatcher = this;
}

void Dispatcher::HandleMessage(LinkState& link, MessageHeader& /*info*/) { TakeEchoToken(link); }
