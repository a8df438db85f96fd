#pragma once

#include <memory>

#include "sound/DirectSound.h"

// The sound device on Qt Multimedia: each buffer a QSoundEffect on the default audio output.
// None when the system has no audio output.
std::unique_ptr<DirectSound> MakeQtDirectSound();

// The linear amplitude (0 to 1) of a volume in hundredths of a decibel below full volume; values
// above 0 are full volume.
double LinearVolume(int hundredthsOfDecibel);
