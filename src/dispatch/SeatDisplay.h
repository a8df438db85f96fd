#pragma once

#include <QString>

struct DispatchContext;

// What the seat handlers show of the players and their seats.

// Decimal text of a gold amount followed by "金币", as the gold labels show it.
QString GoldText(double gold);

// The avatar picture index (0-19, into AvatarPics) of an avatar code such as "m3" or "w10"; a
// code without a usable number shows the first male picture, as an empty code does.
int AvatarIndex(const QString& code);

// The main window back in its normal state with the focus, the lobby window minimised. False
// when the lobby window is gone and the program ended.
bool RestoreMainWindow(DispatchContext& d);

// The start button shows its continue picture (unchanged when the picture does not exist).
void ShowContinueButton(DispatchContext& d);

// When the three other players' ready marks show after a hand was played at the table, the
// start button offers to continue and the table is reset for the next hand.
void PrepareNextHandWhenReady(DispatchContext& d);

// A player left display seat `seat` (1-3): its ready mark, avatar and labels are emptied, the
// ticker's upper line cleared, the seat's account and the player's profile forgotten.
void ClearSeat(DispatchContext& d, int seat);

// A spectator has nothing left to watch once a player is gone: the user is told, the lobby window
// is restored and the program ends.
void EndWatching(DispatchContext& d);
