#pragma once

#include "Picture.h"

#include <QSize>

// The size of every claim word picture; the claim bubbles of the table layout are drawn to hold
// one at 0.17 of their width and 0.24 of their height.
inline constexpr QSize kWordSize{120, 44};

// The claim words shown in the claim bubble (182 the alarm, 183-190 the claims, 190 the win,
// 430-439 the kinds of win) and the follow-the-dealer bubbles (418-420).
void AddWordPictures(PictureList& list);
