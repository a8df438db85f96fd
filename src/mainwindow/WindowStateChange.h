#pragma once

class ClientCore;

// The window was minimised, restored or resized (MainForm::Form_Resize). Minimised, it hides the
// speech bubbles; otherwise it comes to the front, ends the boss-key state (the turn seconds the
// boss key put aside come back), gives the chat box the focus, minimises the lobby window (the
// program ends when it is gone), clears the time-out count, lets the prop plug-in place its
// pictures again and, after a hand, settles the speech bubbles.
void FollowWindowState(ClientCore& client);
