#pragma once

#include <memory>

#include "sound/DirectSound.h"

// The sound device on Qt Multimedia: each buffer a QSoundEffect on the default audio output.
// None when the system has no audio output.
std::unique_ptr<DirectSound> MakeQtDirectSound();
