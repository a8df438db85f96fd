#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace lobby {

// The lobby's four requests to the client's window.
constexpr std::uint32_t kAskHandInProgress = 0x465;
constexpr std::uint32_t kAskLeave = 0x303;
constexpr std::uint32_t kLeaveNow = 0x400;
constexpr std::uint32_t kConnectAgain = 0x16;
constexpr std::array<std::uint32_t, 4> kRequests{kAskHandInProgress, kAskLeave, kLeaveNow, kConnectAgain};

// What a message from the client to the lobby means, for the log ("0x303 logged in").
QString DescribeClientMessage(std::uint32_t message, std::int32_t wParam);

// What one of the four requests asks, for the log and the buttons ("0x400 leave now").
QString DescribeRequest(std::uint32_t request);

// One of the four requests written as a number ("0x465", "1125"); nothing for anything else.
std::optional<std::uint32_t> ParseRequest(const QString& text);

// The lobby window's title and the client window's caption that a lobby command line sets up:
// with field 11 = "1", fields 12 and 13 (when not empty); otherwise "Dovra山庄" and "Velmo麻将".
QString LobbyTitleFor(const QString& commandLine);
QString ClientCaptionFor(const QString& commandLine);

} // namespace lobby
