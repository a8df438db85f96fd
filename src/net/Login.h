#pragma once

#include <QString>

#include <optional>

#include "net/MessageFrame.h"

struct NetContext;

// The log-in frame built from the account and the ticket, or the reason it cannot be built.
struct LoginFrameResult {
    std::optional<MessageFrame> frame;
    QString error;
};

// Builds the log-in frame: code 18, the fourth value word 0x0100, the account from byte 16 and
// the ticket from byte 32, one single-byte code per character, no session token. An account of
// more than 16 characters, a ticket of more than 240 or a character without a single-byte code
// is refused with a message rather than written over other fields.
LoginFrameResult BuildLoginFrame(const QString& account, const QString& ticket);

// One reconnect try: turns the log-in frame into a reconnect frame (code 28, the session token,
// the user number in bytes 268-271), closes the socket and connects again, directly (the log-in
// job then sends the frame) or through the proxy (its handshake sends it, on emptied rings).
// On the direct road the frames queued while the link was down stay queued, less the
// keep-alives; they wait until the server accepts the reconnect, so that the reconnect frame is
// the first frame on the new connection.
void StartReconnect(NetContext& net);
