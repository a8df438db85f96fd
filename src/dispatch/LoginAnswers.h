#pragma once

struct DispatchContext;
struct MessageHeader;

// The log-in answer (code 18): every answer starts a stay at the table afresh (holds, hand
// counter, totals, keep-alive); an accepted one brings the client online, tells the lobby and
// takes the turn time, the time-out limit and the advert page; any other ends the program after
// telling the lobby and restoring its window.
void HandleLogin(DispatchContext& d, const MessageHeader& info);

// The reconnect answer (code 29): accepted, the client is online again and sends what was queued;
// refused, the plug-in is shut down, the player told, the lobby window restored and the program ends.
void HandleReconnectAnswer(DispatchContext& d, const MessageHeader& info);
