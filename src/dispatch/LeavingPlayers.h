#pragma once

struct DispatchContext;
struct MessageHeader;

// Seat state kind 1: the seat mask in the seat byte lacks the seats that left. The local seat
// gone ends the program; another seat gone clears the other seats, reports who left and shows
// the notice. A spectator's client ends after reporting.
void PlayersLeft(DispatchContext& d, const MessageHeader& info);

// Seat state kind 3 and above: the seat mask lacks the seats short of gold. The ticker names
// them; when the local player is among them the connection is closed, the other seats cleared,
// the table left and the notice shown. A spectator's client ends after reporting.
void PlayersLackGold(DispatchContext& d, const MessageHeader& info);
