#pragma once

#include <QImage>
#include <QString>

// The screen of an Xvfb started with -fbdir, read from the file it keeps its frame buffer in (an
// X window dump: a big-endian header, a colour map, then the pixels). Reading it takes no X
// request and no other program, so a picture of the screen costs a copy of its pixels: a test can
// look at the screen many times a second, also on a busy machine. Null when the file is not a
// 24-bit true-colour dump of 32-bit pixels.
QImage ReadXwdScreen(const QString& file);
