#include "mainwindow/SocketEvents.h"

#include "mainwindow/ClientCore.h"
#include "net/LinkState.h"
#include "net/SendQueue.h"
#include "net/Socks5.h"
#include "net/TableClosing.h"
#include "platform/SocketControl.h"

void ReceiveArrivedBytes(ClientCore& client)
{
    const QByteArray bytes = client.socket->GetData();
    LinkState& link = *client.link;
    if (!link.RawMode) {
        ProxyReceive(client.net, bytes);
        return;
    }
    if (!AppendToRing(link.RecvRing, bytes)) {
        EndFloodedStream(client.net);
        return;
    }
    // Arms the receive job; one already armed keeps its count, so that a steady stream of
    // arrivals never puts the job off.
    if (!client.jobs.RecvPending) {
        client.jobs.RecvPending = true;
        client.jobs.RecvTicks = 0;
    }
}

void CloseOnPeerClose(ClientCore& client)
{
    if (!client.link->RawMode) {
        ProxyConnectionLost(client.net);
        return;
    }
    client.socket->Close();
}

void QueueKeepAlive(ClientCore& client)
{
    MessageHeader keepAlive;
    keepAlive.code = kCodeKeepAlive;
    keepAlive.seat = client.table.SeatTable[0].SeatBit;
    SendCommand(*client.link, client.jobs, keepAlive);
}
