#pragma once

struct NetContext;

// Takes the next frame from the receive ring into Packet, decodes its header into info and
// handles the two kinds of frame that stop here: a seat name (code 3) is appended to the seat's
// name, and a chat frame (code 19) is either shown as a chat line (history, ticker, and for a
// quick phrase a speech bubble with its voice) or handed to the prop plug-in. The read position
// always moves by exactly one frame. Does nothing while less than a whole frame waits.
void ReadMessage(NetContext& net);
