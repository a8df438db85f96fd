#pragma once

struct InputContext;

// After a won hand a press on a tile image may turn a hidden tile face up: the face-down tile of
// another seat's concealed kong where it lies, or one of the wall tiles the server disclosed,
// which moves to its place in a row in the middle of the table (a tile taken from under a
// standing upper tile lets that tile drop into its place). Entries already revealed, other
// images and presses after a drawn hand change nothing.
void RevealAfterHand(InputContext& input, int index);
