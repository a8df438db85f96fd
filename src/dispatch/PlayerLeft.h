#pragma once

struct DispatchContext;
struct MessageHeader;

// A player left the table (code 21): the player's seat is emptied, every seat unnumbered, and
// outside spectator mode the start clock starts once between two dealer messages. The local (or
// watched) player named ends the program; a spectator's client ends on every such message.
void HandlePlayerLeft(DispatchContext& d);

// A player pressed ready (code 23): the player's ready mark shows; when the three other players
// are ready after a played hand, the table is prepared for the next one.
void HandleSeatReady(DispatchContext& d, const MessageHeader& info);
