/*
 * Free functions that drive the device object, the main buffer and the four seat channels held in
 * SoundBuffers. A failure on the main buffer switches SoundState's SoundOn off. InitDirectSound
 * must run first: until a device exists, each play only drops the old buffer and returns.
 */
#include "sound/SoundOperations.h"

#include "sound/SoundState.h"

namespace {

constexpr int kLowestVolume = 0;
// SetSoundVolume maps v in 0-3000 to v - 3000 hundredths of a decibel, so 3000 gives 0 (full
// volume) and 0 gives -3000, thirty decibels down.
constexpr int kHighestVolume = 3000;
constexpr int kSeatVolume = -800;

} // namespace

void InitDirectSound(const SoundContext& sound, const DirectSoundFactory& createDirectSound)
{
    if (!sound.buffers.DSound && createDirectSound)
        sound.buffers.DSound = createDirectSound();
    if (!sound.buffers.DSound)
        sound.state.SoundOn = false;
}

void PlaySoundFile(const SoundContext& sound, const QString& file, bool looping)
{
    std::unique_ptr<SoundBuffer>& main = sound.buffers.MainBuffer;
    // A failed Stop drops the buffer and SoundOn without trying the new file; after a successful
    // one the old buffer is still released before the new one is made.
    if (main && !main->Stop()) {
        main.reset();
        sound.state.SoundOn = false;
        return;
    }
    main.reset();
    if (!sound.buffers.DSound)
        return;
    main = sound.buffers.DSound->CreateSoundBufferFromFile(file, BufferKind::Main);
    if (main)
        main->Play(looping);
}

void StopSound(const SoundContext& sound)
{
    SoundBuffer* main = sound.buffers.MainBuffer.get();
    if (!main)
        return;
    // The short-circuit skips the rewind when Stop fails, and either failure switches SoundOn off.
    if (!main->Stop() || !main->SetCurrentPosition(0))
        sound.state.SoundOn = false;
}

void SetSoundVolume(const SoundContext& sound, int v)
{
    SoundBuffer* main = sound.buffers.MainBuffer.get();
    if (!main || v < kLowestVolume || v > kHighestVolume)
        return;
    if (!main->SetVolume(v - kHighestVolume))
        sound.state.SoundOn = false;
}

void PlaySeatSound(const SoundContext& sound, const QString& file, int channel)
{
    if (channel < 0 || channel >= static_cast<int>(sound.buffers.SeatBuffer.size()))
        return;
    std::unique_ptr<SoundBuffer>& seat = sound.buffers.SeatBuffer[static_cast<std::size_t>(channel)];
    if (seat)
        seat->Stop();
    seat.reset();
    if (!sound.buffers.DSound)
        return;
    seat = sound.buffers.DSound->CreateSoundBufferFromFile(file, BufferKind::SeatChannel);
    if (!seat)
        return;
    // Seat channel results are ignored, unlike the main buffer's, and the volume is set only once
    // the new buffer exists and plays.
    seat->Play(false);
    seat->SetVolume(kSeatVolume);
}
