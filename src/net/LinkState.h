#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/MessageFrame.h"
#include "net/PlayerRecord.h"

// The title of the link's message boxes.
inline QString MessageTitle() { return QStringLiteral("Velmo麻将"); }

inline constexpr int16_t kProxyTypeDirect = 0;
inline constexpr int16_t kProxyTypeSocks5 = 5;

// Where the game server and the proxy are, from the lobby's command line.
struct LinkSettings {
    QString ServerHost;          // dotted IPv4 text, or a host name
    std::uint16_t ServerPort = 0;
    int16_t ProxyType = 0;       // 0 direct, 5 SOCKS5, anything else: no connection
    QString ProxyHost;
    std::uint16_t ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPassword;
    QString LobbyTitle;          // the title the lobby window is found by
    QString ProgramFolder;       // the folder of the program, where the round-record file lies
};

// Proxy handshake steps.
enum ProxyStepValue : std::uint8_t {
    kProxyIdle = 0,
    kProxySendGreeting = 1,
    kProxyAwaitMethod = 2,
    kProxySendAuth = 3,
    kProxyAwaitAuth = 4,
    kProxySendConnect = 5, // also while the server's name is looked up for the connect request
    kProxyAwaitConnect = 6,
};

// Everything the server link keeps: the rings between socket and program, the frame being
// handled, the session token, the log-in frame, the proxy handshake, the players' records and
// the system-message ticker. Owned by the client; about 70 KB, so it lives on the heap.
struct LinkState {
    LinkSettings settings;

    ByteRing RecvRing;
    ByteRing SendRing;
    int32_t SendRefused = 0;        // frames refused because the send ring was full
    MessageFrame Packet{};          // the frame being handled
    MessageHeader info;             // its decoded header
    std::array<std::uint8_t, 2> EchoToken{}; // the session token, stamped into frames sent
    QString ChatOut;                // the text of the next chat frame

    MessageFrame LoginFrame{};      // the log-in frame; code 28 once a reconnect has used it
    int16_t ReconnectAttempts = 0;
    int16_t ReconnectCountdown = 0;
    bool ReconnectAnswerPending = false; // a reconnect try has started and the server has not
                                         // accepted it yet: queued frames wait for the answer

    bool RawMode = true;            // received bytes are frames (false during the proxy handshake)
    std::uint8_t ProxyStep = kProxyIdle;
    QByteArray ProxyRecvBuf;        // the proxy's reply to the current step, as it arrives
    int32_t ProxyAttempt = 0;       // counts proxy connections started and tables closed: a wait
                                    // for the proxy that finds it moved on has been overtaken
    double ProxyHandshakeStart = 0; // when the proxy took the connection (the time service's seconds)
    double ProxyLastArrival = 0;    // when the proxy's last bytes arrived

    // The lobby's requests that wait with window events running (connect again, leave the table):
    // one is carried out at a time; one that arrives meanwhile waits behind it, each kind once.
    bool LobbyRequestRunning = false;
    std::vector<std::uint32_t> LobbyRequestsWaiting;
    // When the lobby's last request to connect again was carried out (the time service's
    // seconds): the requests that come while that reconnect is under way are folded into it.
    std::optional<double> ConnectAgainStart;

    PlayerInfoTable PlayerInfo{};
    std::array<QString, 2> Sysmsg;  // the system-message ticker: upper and lower line
};
