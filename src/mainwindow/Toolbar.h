#pragma once

struct InputContext;

// The toolbar AnNiu(0-8) on the table: 0 send the chat box's text, 1 chat history, 2 start (ready
// for the next hand; back to the lobby once the game is over), 3 settings, 4 hide the table,
// 5 the current hand's result, 6 all results, 7 the rules page, 8 exit. The dialog buttons toggle
// their window. An index outside 0-8 does nothing.
void AnNiu_Click(InputContext& input, int index);

// The pointer moved over a toolbar button: its hover picture (once, until the table surface puts
// the normal picture back) and its tool tip.
void AnNiu_MouseMove(InputContext& input, int index);

// The ButtonPics entry of a toolbar button's normal or hover picture; the start button shows the
// start word before the first hand while starting is enabled, the continue word otherwise.
int ToolbarPicture(const InputContext& input, int index, bool hover);
