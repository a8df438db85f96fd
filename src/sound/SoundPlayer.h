#pragma once

#include <QPointer>
#include <QString>

#include "mainwindow/MainWindowSeams.h"
#include "net/LinkSeams.h"
#include "sound/DirectSound.h"
#include "sound/SoundOperations.h"
#include "sound/SoundState.h"

class ClientCore;
class VosSet;
struct PlayerRecord;

// Sound: the music, the effects and the players' voices, their files, and the settings dialog.
// Made by the client after the main window; installs itself as the sound seams of the link, the
// main window and the input. The callers decide when a sound plays and test SoundOn themselves;
// the plays only play, stop and set the volume.
class SoundPlayer final : public SoundSeam, public MainSoundSeam, public SettingsSoundSeam {
public:
    explicit SoundPlayer(ClientCore& client);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    SoundState state;
    SoundBuffers buffers;
    // Makes the device object at InitDirectSound; the program's default plays through Qt
    // Multimedia, tests put in a recording device.
    DirectSoundFactory CreateDirectSound;

    // The switches and folders.
    bool SoundOn() override { return state.SoundOn; }
    bool MusicOn() override { return state.MusicOn; }
    QString VoiceDir() override { return state.VoiceDir; }
    QString VoiceSet() override;
    // Full path of music or effect file n (1-6); empty for any other n.
    QString SoundFile(int n) const;

    // Start-up: the file names, then the device object (SoundOn off when there is none).
    void InitSoundFiles() override;
    void InitDirectSound() override;

    // The main buffer of music and effects.
    void PlaySoundFile(const QString& file, bool looping) override;
    void PlaySoundFile(int soundFile, bool looping) override; // SoundFile(soundFile)
    void StopSound() override;
    // The music plays on the main buffer, which StopSound stops: it has nothing of its own to stop.
    void StopMusic() override {}
    void SetSoundVolume(int volume) override;
    // A seat's quick-phrase voice channel.
    void PlaySeatSound(const QString& file, int channel) override;

    // The player's voice file for an item (see VoiceFiles.h for the items).
    QString VoiceFileName(const PlayerRecord& record, const QString& item) const;
    // While SoundOn is set: the player's voice item once on the main buffer.
    void PlayVoice(const PlayerRecord& record, const QString& item);
    // While SoundOn is set: effect n (2-6) once on the main buffer.
    void PlayEffect(int soundFile);

    // The settings dialog, made hidden on first use.
    QWidget* VosSet() override;

private:
    SoundContext context();

    ClientCore& client_;
    QPointer<class VosSet> vosSet_;
};
