#include "sound/SoundPlayer.h"

#include "mainwindow/Client.h"
#include "mainwindow/TableInput.h"
#include "net/LinkState.h"
#include "sound/QtDirectSound.h"
#include "sound/VoiceFiles.h"

SoundPlayer::SoundPlayer(Client& client)
    : CreateDirectSound(MakeQtDirectSound)
    , client_(client)
{
    client.linkSeams.sound = this;
    client.seams.sound = this;
    client.input->seams.settings = this;
}

SoundPlayer::~SoundPlayer() = default;

SoundContext SoundPlayer::context() { return SoundContext{state, buffers}; }

QString SoundPlayer::SoundFile(int n) const
{
    if (n < 1 || n >= static_cast<int>(state.SoundFile.size()))
        return {};
    return state.SoundFile[static_cast<std::size_t>(n)];
}

void SoundPlayer::InitSoundFiles() { ::InitSoundFiles(state, client_.link->settings.ProgramFolder); }

void SoundPlayer::InitDirectSound()
{
    SoundContext sound = context();
    ::InitDirectSound(sound, CreateDirectSound);
}

void SoundPlayer::PlaySoundFile(const QString& file, bool looping)
{
    SoundContext sound = context();
    ::PlaySoundFile(sound, file, looping);
}

void SoundPlayer::PlaySoundFile(int soundFile, bool looping) { PlaySoundFile(SoundFile(soundFile), looping); }

void SoundPlayer::StopSound()
{
    SoundContext sound = context();
    ::StopSound(sound);
}

void SoundPlayer::SetSoundVolume(int volume)
{
    SoundContext sound = context();
    ::SetSoundVolume(sound, volume);
}

void SoundPlayer::PlaySeatSound(const QString& file, int channel)
{
    SoundContext sound = context();
    ::PlaySeatSound(sound, file, channel);
}

QString SoundPlayer::VoiceFileName(const PlayerRecord& record, const QString& item) const
{
    return ::VoiceFileName(state.VoiceDir, record, item);
}

void SoundPlayer::PlayVoice(const PlayerRecord& record, const QString& item)
{
    if (state.SoundOn)
        PlaySoundFile(VoiceFileName(record, item), false);
}

void SoundPlayer::PlayEffect(int soundFile)
{
    if (state.SoundOn)
        PlaySoundFile(soundFile, false);
}

QWidget* SoundPlayer::VosSet() { return nullptr; }
