#pragma once

#include <QString>

// The index into AvatarPics (0-9 male, 10-19 female pictures) of a player's avatar code: a letter
// and a number 1 to 10, "m" for the male pictures and "w" for the female ones. m3 gives 2, m10
// gives 9, w1 gives 10, w10 gives 19; a number above 10 gives the first picture of the letter's
// set. -1 for a code without a number of 1 or more after its letter (an empty code, m0, mx).
int AvatarPictureIndex(const QString& code);
