#include "dispatch/Dispatcher.h"

#include "dispatch/MessageCodes.h"
#include "dispatch/PluginRoad.h"
#include "mainwindow/Client.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "net/LinkState.h"

void TakeEchoToken(LinkState& link)
{
    if (link.Packet[3] == MsgReconnectAnswer)
        return;
    link.EchoToken[0] = link.Packet[kTokenOffset];
    link.EchoToken[1] = link.Packet[kTokenOffset + 1];
}

Dispatcher::Dispatcher(Client& client)
    : context{client,
              client.net,
              client.tableContext,
              client.input->context,
              client.table,
              *client.link,
              client.jobs,
              client.main,
              client.input->state,
              client.input->prop,
              client.form->table,
              *client.form,
              state}
{
    client.seams.dispatcher = this;
}

void Dispatcher::HandleMessage(LinkState& link, MessageHeader& info)
{
    TakeEchoToken(link);
    DispatchContext& d = context;
    switch (info.code) {
    case MsgNothing:
    case MsgChat:
        break; // the chat line was handled when the frame was read
    case MsgPropResult:
        HandlePropResult(d);
        break;
    default: // MsgPropNotice, MsgPropCommand and every code without a handler
        PassToPlugin(d);
        break;
    }
}
