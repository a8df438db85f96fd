#pragma once

#include "Picture.h"

#include <QSize>

// The size of every claim word picture; the claim bubbles of the table layout are drawn to hold
// one at 0.17 of their width and 0.24 of their height. Small enough that the right seat's bubble,
// whose left edge stands 69 pixels before the table's right edge at 800x600, stays on the table.
inline constexpr QSize kWordSize{45, 34};

// The claim words shown in the claim bubble (182 the alarm, 183-190 the claims, 190 the win,
// 430-439 the kinds of win) and the follow-the-dealer bubbles (418-420).
void AddWordPictures(PictureList& list);
