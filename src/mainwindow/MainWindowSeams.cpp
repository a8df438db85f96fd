/*
 * Keeps the packet's two token bytes as the echo token, except when the packet is a reconnect
 * answer.
 */
#include "mainwindow/MainWindowSeams.h"

#include "net/LinkState.h"

void TakeEchoToken(LinkState& link)
{
    if (link.Packet[3] == kCodeReconnectAnswer)
        return;
    link.EchoToken[0] = link.Packet[kTokenOffset];
    link.EchoToken[1] = link.Packet[kTokenOffset + 1];
}
