#include "sound/QtDirectSound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cmath>

#include "sound/WaveFile.h"

namespace {

// Hundredths of a decibel per tenfold change of amplitude.
constexpr double kHundredthsPerDecade = 2000.0;

// Drops every message Qt reports while it lives. The audio back end writes a warning on the
// program's output when no sound server answers; a missing sound device only makes the client
// silent, so looking for the device says nothing.
class QuietMessages {
public:
    QuietMessages()
        : previous_(qInstallMessageHandler(Drop))
    {
    }
    ~QuietMessages() { qInstallMessageHandler(previous_); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    static void Drop(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*message*/) {}

    QtMessageHandler previous_;
};

class QtSoundBuffer final : public SoundBuffer {
public:
    QtSoundBuffer(const QAudioDevice& device, const QString& file)
        : effect_(device)
    {
        effect_.setSource(QUrl::fromLocalFile(file));
    }

    bool Play(bool looping) override
    {
        effect_.setLoopCount(looping ? QSoundEffect::Infinite : 1);
        effect_.play(); // a sound still loading starts once it is loaded
        return true;
    }

    bool Stop() override
    {
        effect_.stop();
        return true;
    }

    // A stopped effect plays from its start again, so there is no position to move.
    bool SetCurrentPosition(int /*position*/) override { return true; }

    bool SetVolume(int hundredthsOfDecibel) override
    {
        effect_.setVolume(static_cast<float>(LinearVolume(hundredthsOfDecibel)));
        return true;
    }

private:
    QSoundEffect effect_;
};

class QtDirectSound final : public DirectSound {
public:
    explicit QtDirectSound(QAudioDevice device)
        : device_(std::move(device))
    {
    }

    // The main buffer and the seat channels take the same files: a sound effect plays one- and
    // two-channel waves alike.
    std::unique_ptr<SoundBuffer> CreateSoundBufferFromFile(const QString& file, BufferKind /*kind*/) override
    {
        if (!IsPlayableWaveFile(file))
            return nullptr;
        return std::make_unique<QtSoundBuffer>(device_, file);
    }

private:
    QAudioDevice device_;
};

} // namespace

std::unique_ptr<DirectSound> MakeQtDirectSound()
{
    QAudioDevice device;
    {
        const QuietMessages quiet;
        device = QMediaDevices::defaultAudioOutput();
    }
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtDirectSound>(std::move(device));
}

double LinearVolume(int hundredthsOfDecibel)
{
    if (hundredthsOfDecibel >= 0)
        return 1.0;
    return std::pow(10.0, hundredthsOfDecibel / kHundredthsPerDecade);
}
