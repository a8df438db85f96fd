#pragma once

#include "support/ClientFixture.h"

#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "net/LinkState.h"
#include "sound/RecordingDirectSound.h"
#include "sound/SoundPlayer.h"
#include "sound/VoiceFiles.h"
#include "sound/VosSet.h"

// A client whose sound player plays on a recording device, with its files set and its device
// made as the start-up leaves them, and the settings dialog made on first use.
class SettingsTest : public ClientTest {
protected:
    SoundRecord record;
    SoundPlayer& sound;

    SettingsTest()
        : sound(*client->sound)
    {
        InitResourceIds(client->ids, 1.0f);
        sound.CreateDirectSound = RecordingDevice(record);
        sound.InitSoundFiles();
        sound.InitDirectSound();
    }

    // The client's buffers log to the record: the client goes first.
    ~SettingsTest() override { client.reset(); }

    VosSet& Dialog() { return *static_cast<VosSet*>(sound.VosSet()); }
    QString Music() const { return sound.SoundFile(1); }
    std::array<int, 4> SwitchPictures() { return PicturesOf(Dialog().Command2); }

    template <std::size_t N>
    static std::array<int, N> PicturesOf(const std::array<ImageControl*, N>& controls)
    {
        std::array<int, N> ids{};
        for (std::size_t i = 0; i < N; ++i)
            ids[i] = controls[i]->PictureId();
        return ids;
    }
};
