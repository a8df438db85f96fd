#pragma once

#include "Picture.h"

// The dice faces one to six (161-166, 50x56), ten tumbling frames (167-176), the small dice
// faces (600-605, 24x24) and the compass in its four turns (126-129, 77x77).
void AddDiceAndCompassPictures(PictureList& list);
