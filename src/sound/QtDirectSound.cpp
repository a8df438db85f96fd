#include "sound/QtDirectSound.h"

std::unique_ptr<DirectSound> MakeQtDirectSound() { return nullptr; }
