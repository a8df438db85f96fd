#pragma once

struct DispatchContext;
struct MessageHeader;

// A player's user information (code 20): the player takes a display seat, the profile is kept
// and shown (avatar, name, gold, level, ready mark), the plug-in hears of the player, the
// wealth display follows the seat's factor, and once the table's set-up frames are complete the
// seat draw runs and the players get their voices. A spectator first collects four such frames
// and seats the table from them.
void HandleUserInfo(DispatchContext& d, MessageHeader& info);
