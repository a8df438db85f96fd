#pragma once

#include "Picture.h"

// The pictures of the dialog windows' layouts, named "layout/<name>": the backgrounds of the
// result window, history board, player card, settings dialog, exit and notice dialogs, chat
// history and quick-phrase windows, the settings dialog's four label pictures, the notice
// dialog's two buttons and the four speech-bubble windows.
void AddWindowLayoutPictures(PictureList& list);
