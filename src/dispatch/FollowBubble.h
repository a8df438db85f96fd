#pragma once

struct DispatchContext;

// The follow-the-dealer announcement: a speech bubble with the words 跟庄 beside another seat
// (relative seat 1 left, 2 opposite, 3 right), its tail towards the seat, in place of that seat's
// claim bubble, until the scheduler's bubble job hides it two seconds later.
void ShowFollowBubble(DispatchContext& d, int rel);
