#pragma once

#include <QString>

#include <functional>
#include <memory>

// The sound device as the sound layer uses it: a device object that makes buffers from wave
// files, and the buffers, each playing one sound. Every call answers false where the device
// reports an error; the layer decides what an error means.

// One sound made from a wave file.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    // Starts playing from the current position; looping repeats until stopped.
    virtual bool Play(bool looping) = 0;
    virtual bool Stop() = 0;
    // Rewinds to the start.
    virtual bool SetCurrentPosition(int position) = 0;
    // Volume in hundredths of a decibel: 0 full volume, negative values quieter.
    virtual bool SetVolume(int hundredthsOfDecibel) = 0;
};

// The kinds of buffer: the main buffer of music and effects, and a seat's voice channel.
enum class BufferKind { Main, SeatChannel };

// The device object.
class DirectSound {
public:
    virtual ~DirectSound() = default;
    // A new buffer holding the file's sound, or none when the file is missing, unreadable or not
    // a wave the buffer takes.
    virtual std::unique_ptr<SoundBuffer> CreateSoundBufferFromFile(const QString& file, BufferKind kind) = 0;
};

// Makes the device object on the default output device; none when there is no usable device.
using DirectSoundFactory = std::function<std::unique_ptr<DirectSound>()>;
