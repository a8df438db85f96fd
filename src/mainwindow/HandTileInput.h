#pragma once

struct InputContext;

// The local player's mouse on the table: pointing at an own concealed tile raises it, pressing it
// while a discard is allowed discards it (answering the open prompt with a pass first when nothing
// has answered it), a right click elsewhere passes on an open claim prompt, and a click on the
// table surface hides the pop-up windows. Every press that acts goes on to the after-hand reveal.

// The pointer moved over tile image `index`.
void MJ_Image_MouseMove(InputContext& input, int index);

// A mouse button (kLeftButton, kRightButton, kMiddleButton) went down on tile image `index`.
void MJ_Image_MouseDown(InputContext& input, int index, int button);

// A mouse button was released over the table surface.
void Pic1_MouseUp(InputContext& input, int button);

// A click on the table surface.
void Pic1_Click(InputContext& input);
