#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// An animated GIF of the given frames (all of the first frame's size), each shown for delayMs and
// looping for ever. Each frame keeps up to 256 colours of its own.
QByteArray AnimatedGif(const std::vector<QImage>& frames, int delayMs);
