#pragma once

#include <cstdint>

struct NetContext;

// Messages between the client and the lobby window (no parameters).
inline constexpr std::uint32_t kLobbySessionStart = 0x16; // client: a session starts; lobby: connect again
inline constexpr std::uint32_t kLobbyLoggedIn = 0x303;    // client: logged in; lobby: leave unless busy
inline constexpr std::uint32_t kLobbyInHand = 0x465;      // lobby: hand in progress?; client: yes
inline constexpr std::uint32_t kLobbyLoggingIn = 0x466;   // client: a log-in is under way
inline constexpr std::uint32_t kLobbyNewWall = 0x467;     // client: a new wall was built
inline constexpr std::uint32_t kLobbyLeft = 0x400;        // client: left the table; lobby: leave now

// Restores the lobby window. When the lobby window is gone the program ends and false comes
// back; the caller then returns at once.
bool RestoreLobbyWindow(NetContext& net);

// Minimises the lobby window; the program ends (false) when it is gone.
bool MinimizeLobbyWindow(NetContext& net);

// Posts the message to the lobby window; nothing happens when it is gone.
void PostToLobby(NetContext& net, std::uint32_t message);

// The main window's handling of the lobby's messages: 0x465 (is a hand in progress?), 0x303
// (leave unless busy), 0x400 (leave now) and 0x16 (connect and log in again; one that comes while
// a reconnect the lobby asked for is under way is folded into it). Every message returns 0; the
// others need nothing more than the window's own handling.
std::int32_t MainWndProc(NetContext& net, std::uint32_t message, std::int32_t wParam, std::int32_t lParam);
