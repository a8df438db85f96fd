#pragma once

#include "Picture.h"

// The pictures of the main window's layout, named "layout/<name>": the table backgrounds, the
// window frame and title-bar buttons, and the fixed pictures on the table (wild-tile panel,
// ready mark, dealer mark, turn clock, multiplier plates, location strip, advert frame,
// seat-shuffle banner and the claim bubbles).
void AddTableLayoutPictures(PictureList& list);
