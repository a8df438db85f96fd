#pragma once

#include <QString>

#include <array>

// The switches and file names of the sound layer. Everything starts on, with the regional voice
// set; nothing here is ever saved.
struct SoundState {
    bool SoundOn = true;      // master switch of effects and voices; the callers test it first
    bool MusicOn = true;      // the settings dialog's music switch
    bool SoundOption1 = true; // the settings dialog's second switch; nothing else reads it
    std::array<QString, 7> SoundFile{}; // full paths of the music and effect files, entries 1-6
    QString VoiceDir;         // folder of the voice files, ending in "/"
};


// Entries of SoundFile; the draw (3), shuffle (4) and dice (5) sounds are named in model/TableHooks.h.
inline constexpr int kMusicSound = 1;   // the looping background music
inline constexpr int kDiscardSound = 2; // a discard, and another seat's claim
inline constexpr int kWarningSound = 6; // the turn clock below six seconds

// The volume every caller passes after a play: full volume.
inline constexpr int kFullVolume = 3000;
