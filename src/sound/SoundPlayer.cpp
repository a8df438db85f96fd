/*
 * Binds the sound layer to the client. The constructor installs this object as the sound seam of
 * the link, the main window and the input. Each operation builds a SoundContext over this object's
 * state and buffers and forwards to the free functions of SoundOperations and VoiceFiles. The file
 * paths come from the link's program folder, so InitSoundFiles needs the link in place. PlayVoice
 * and PlayEffect are the only members here that test SoundOn.
 */
#include "sound/SoundPlayer.h"

#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "net/LinkState.h"
#include "sound/QtDirectSound.h"
#include "sound/VosSet.h"
#include "sound/VoiceFiles.h"

SoundPlayer::SoundPlayer(ClientCore& client)
    : CreateDirectSound(MakeQtDirectSound)
    , client_(client)
{
    client.linkSeams.sound = this;
    client.seams.sound = this;
    client.input->seams.settings = this;
}

// The dialog belongs to the main form, which outlives this object; it works on this object's
// state, so it goes first.
SoundPlayer::~SoundPlayer() { delete vosSet_; }

// A fresh pair of references on each call, so the operations change this object's state and
// buffers directly.
SoundContext SoundPlayer::context() { return SoundContext{state, buffers}; }

QString SoundPlayer::SoundFile(int n) const
{
    // Entry 0 of the table is unused, so only 1 to 6 give a name; any other n gives an empty path,
    // which PlaySoundFile passes on like any other.
    if (n < 1 || n >= static_cast<int>(state.SoundFile.size()))
        return {};
    return state.SoundFile[static_cast<std::size_t>(n)];
}

void SoundPlayer::InitSoundFiles() { ::InitSoundFiles(state, client_.link->settings.ProgramFolder); }

QString SoundPlayer::VoiceSet() { return VoiceSetOfFolder(state.VoiceDir, client_.link->settings.ProgramFolder); }

void SoundPlayer::InitDirectSound() { ::InitDirectSound(context(), CreateDirectSound); }

void SoundPlayer::PlaySoundFile(const QString& file, bool looping) { ::PlaySoundFile(context(), file, looping); }

void SoundPlayer::PlaySoundFile(int soundFile, bool looping) { PlaySoundFile(SoundFile(soundFile), looping); }

void SoundPlayer::StopSound() { ::StopSound(context()); }

void SoundPlayer::SetSoundVolume(int volume) { ::SetSoundVolume(context(), volume); }

void SoundPlayer::PlaySeatSound(const QString& file, int channel) { ::PlaySeatSound(context(), file, channel); }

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

QWidget* SoundPlayer::VosSet()
{
    // Built once; QPointer turns vosSet_ null if the dialog is destroyed with its parent form, so
    // a later call makes a new one.
    if (!vosSet_) {
        const SettingsContext settings{state,
                                       buffers,
                                       client_.link->PlayerInfo,
                                       client_.table.SavedVoiceStyle,
                                       client_.link->settings.ProgramFolder,
                                       client_.linkSeams,
                                       client_.seams,
                                       client_.pictures,
                                       client_.ids};
        // `class VosSet` names the type, which this member function of the same name hides.
        vosSet_ = new class VosSet(settings, client_.platform.translucentWindows, client_.form.get());
    }
    return vosSet_;
}
