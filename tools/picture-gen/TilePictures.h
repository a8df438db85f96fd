#pragma once

#include "Picture.h"

// The 180 tile pictures, resources 201-380: picture p = 36 x view + 9 x suit row + rank - 1.
// Views 0-3 lie in front of relative seats 0-3 (turned to face that seat), view 4 is the local
// player's standing hand; ranks 8 and 9 of each view's honours row are its standing and lying
// backs.
void AddTilePictures(PictureList& list);
