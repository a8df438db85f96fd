#pragma once

#include <QByteArray>

#include <cstdint>

struct NetContext;

// The client side of the SOCKS5 exchange (greeting with user/password authentication on offer,
// CONNECT to the game server's IPv4 address), on the client's one socket, before it carries frames.

// Empties both frame rings, connects to the proxy (waiting a bounded time, with window events
// running), and sends the greeting. A proxy that cannot be reached is reported in a message box;
// a wait overtaken by a newer connection or by the table's closing ends quietly. From the proxy's
// taking of the connection the whole handshake has 15 s (CheckProxyHandshake, run every quarter
// of a second while it lasts).
void ProxyConnect(NetContext& net);

// ProxyConnect in its two halves, for a caller with work to do while the proxy answers: the
// buffers emptied and the connect request sent (returns the attempt's number), then the wait.
int32_t RequestProxyConnection(NetContext& net);
void AwaitProxyConnection(NetContext& net, int32_t attempt);

// Sends the request of the current step (1 greeting, 3 authentication, 5 connect request) and
// moves to the step that waits for its reply. A server host name is looked up for the connect
// request first, without waiting for the answer: the request goes out when it comes, and a look-up
// that fails or outlasts the handshake's time is reported like an address that is not valid.
void ProxySendStep(NetContext& net);

// Checks the reply that has arrived so far for the current step and moves on: a reply still
// incomplete waits for more bytes; a refusal is reported in a message box and the socket closed.
// Once the connect reply has arrived whole the socket carries frames: the lobby gets 0x303, the
// log-in frame goes out and the scheduler starts.
void ProxyHandleReply(NetContext& net);

// Bytes that arrived during the handshake: collected for the current reply and checked. Bytes
// that follow the connect reply belong to the frames and go to the receive ring. A reply that
// overflows the proxy buffer ends the program as a flooded receive ring does (EndFloodedStream).
void ProxyReceive(NetContext& net, const QByteArray& bytes);

// The handshake's clock: one that has run longer than 15 s since the proxy took the connection
// ends with the failure message of the step it waits in. A connect reply of just its first two
// bytes (05 00) is taken as whole once nothing more has followed for half a second.
void CheckProxyHandshake(NetContext& net);

// The proxy closed (or reset) the connection: a handshake still under way ends with the failure
// message of the step it waits in; the socket is closed either way.
void ProxyConnectionLost(NetContext& net);
