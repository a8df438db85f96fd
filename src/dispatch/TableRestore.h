#pragma once

struct DispatchContext;
struct MessageHeader;

// Code 41, the head of a table restore: the table is cleared, the toolbar's first three buttons
// are latched and disabled, the dealer's wind is shown, and the dealer, the two dice, the wild
// tile and the indicator tile are kept for the seat frames and the spectator view.
void HandleRestoreTable(DispatchContext& d, const MessageHeader& info);

// Code 40, one frame per seat: the seat's river length and wall counts are kept and its open and
// concealed tiles are laid out; after the fourth frame the indicator is turned face up, the rivers
// are laid face down, the rest of the wall is repainted around every tile the restore laid, and
// the wall's cursors are moved on past those tiles.
void HandleRestoreSeat(DispatchContext& d, MessageHeader& info);
