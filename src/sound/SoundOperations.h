#pragma once

#include <QString>

#include <array>
#include <memory>

#include "sound/DirectSound.h"

struct SoundState;

// The device object and its buffers: one main buffer shared by the music and the effects, and
// one voice channel per relative seat for quick phrases.
struct SoundBuffers {
    std::unique_ptr<DirectSound> DSound;
    std::unique_ptr<SoundBuffer> MainBuffer;
    std::array<std::unique_ptr<SoundBuffer>, 4> SeatBuffer;
};

// What the sound operations work on (the operations change the state and buffers it refers to).
struct SoundContext {
    SoundState& state;
    SoundBuffers& buffers;
};

// Creates the device object; without one, SoundOn is switched off and every play does nothing.
void InitDirectSound(const SoundContext& sound, const DirectSoundFactory& createDirectSound);

// Plays the wave file on the main buffer, replacing whatever it held, once or looping. A file
// that cannot be played leaves the main buffer silent and SoundOn as it was; a failure to stop
// the old sound switches SoundOn off. It does not test SoundOn.
void PlaySoundFile(const SoundContext& sound, const QString& file, bool looping);

// Stops the main buffer and rewinds it; a device error switches SoundOn off.
void StopSound(const SoundContext& sound);

// Sets the main buffer's volume to v - 3000 hundredths of a decibel for v in 0-3000; other
// values, or no main buffer, change nothing. A device error switches SoundOn off.
void SetSoundVolume(const SoundContext& sound, int v);

// Plays the wave file once on the voice channel of relative seat `channel` (0-3), replacing that
// channel's sound, eight decibels down. Other channels do nothing; errors are ignored.
void PlaySeatSound(const SoundContext& sound, const QString& file, int channel);
