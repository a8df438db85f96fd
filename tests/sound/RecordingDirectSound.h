#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "sound/DirectSound.h"

// What the recording device did and how it answers: every call on a buffer is a line of the log
// naming the buffer's file ("<call> <file> [argument]"); files in `missing` cannot be loaded, and
// the failure switches make the buffers' calls report device errors.
struct SoundRecord {
    QStringList log;
    QSet<QString> missing;
    bool stopFails = false;
    bool rewindFails = false;
    bool volumeFails = false;
    bool playFails = false;
    int liveBuffers = 0; // buffers made and not yet released
};

class RecordingSoundBuffer final : public SoundBuffer {
public:
    RecordingSoundBuffer(SoundRecord& record, QString file, BufferKind kind)
        : record_(record)
        , file_(std::move(file))
    {
        ++record_.liveBuffers;
        record_.log << QStringLiteral("create %1 %2").arg(file_, kind == BufferKind::Main ? "main" : "seat");
    }
    ~RecordingSoundBuffer() override
    {
        --record_.liveBuffers;
        record_.log << QStringLiteral("release %1").arg(file_);
    }
    bool Play(bool looping) override { return Record(QStringLiteral("play %1 %2").arg(file_, looping ? "looping" : "once"), record_.playFails); }
    bool Stop() override { return Record(QStringLiteral("stop %1").arg(file_), record_.stopFails); }
    bool SetCurrentPosition(int position) override { return Record(QStringLiteral("rewind %1 %2").arg(file_).arg(position), record_.rewindFails); }
    bool SetVolume(int volume) override { return Record(QStringLiteral("volume %1 %2").arg(file_).arg(volume), record_.volumeFails); }

private:
    bool Record(const QString& line, bool fails)
    {
        record_.log << line;
        return !fails;
    }

    SoundRecord& record_;
    QString file_;
};

class RecordingDirectSound final : public DirectSound {
public:
    explicit RecordingDirectSound(SoundRecord& record)
        : record_(record)
    {
    }
    std::unique_ptr<SoundBuffer> CreateSoundBufferFromFile(const QString& file, BufferKind kind) override
    {
        if (file.isEmpty() || record_.missing.contains(file)) {
            record_.log << QStringLiteral("missing %1").arg(file);
            return nullptr;
        }
        return std::make_unique<RecordingSoundBuffer>(record_, file, kind);
    }

private:
    SoundRecord& record_;
};

// A factory of recording devices on the record.
inline DirectSoundFactory RecordingDevice(SoundRecord& record)
{
    return [&record] { return std::make_unique<RecordingDirectSound>(record); };
}
