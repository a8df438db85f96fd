/*
 * Checks SoundPlayer, the client object that owns the sound state and buffers and serves as the
 * sound seam for the table, the link and the input's settings. The fixture supplies SettingsTest's
 * recording device. The constructor then points the client's seams at this player and clears its
 * state and buffers, so start-up sound runs from scratch under Load and every device call lands in
 * the record.
 */
#include "sound/SettingsFixture.h"

#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/TableFixture.h"

namespace {

// The client with the sound player's own seams in place of the fixture's recording ones.
class SoundPlayerTest : public SettingsTest {
protected:
    SoundPlayerTest()
    {
        client->seams.sound = &sound;
        client->linkSeams.sound = &sound;
        sound.state = SoundState{};
        sound.buffers = SoundBuffers{};
    }
};

TEST_F(SoundPlayerTest, TheSoundPlayerIsEverySubsystemsSoundSeam)
{
    // A client built apart from the fixture, to check the wiring its own constructor makes.
    Client fresh(platform.services(), std::make_unique<FakeSocket>(), busDir.path(), FakeResourcePicture, programDir.path());
    EXPECT_EQ(fresh.linkSeams.sound, fresh.sound.get());
    EXPECT_EQ(fresh.seams.sound, fresh.sound.get());
    EXPECT_EQ(fresh.input->seams.settings, fresh.sound.get());
}

TEST_F(SoundPlayerTest, TheStartUpPlaysTheMusicLoopingAtFullVolume)
{
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
    // Sound file 1, the music, lies in common/music beside the program folder.
    const QString music = programDir.path() + "/../common/music/majiang.wav";
    EXPECT_EQ(Music(), music);
    EXPECT_EQ(record.log, (QStringList{"create " + music + " main", "play " + music + " looping", "volume " + music + " 0"}));
    EXPECT_TRUE(sound.SoundOn());
    EXPECT_TRUE(sound.MusicOn());

    // The table's effects go through the same buffer: the first one ends the music.
    record.log.clear();
    // Effects share the main buffer, so the looping music is stopped and released before effect 5
    // is created.
    client->tableHooks.PlaySoundEffect(5);
    EXPECT_EQ(record.log.mid(0, 3), (QStringList{"stop " + music, "release " + music, "create " + sound.SoundFile(5) + " main"}));
}

TEST_F(SoundPlayerTest, WithoutADeviceTheStartUpSwitchesSoundOffAndPlaysNothing)
{
    // Swapped in before Load, so the start-up sees a device factory that returns null.
    sound.CreateDirectSound = [] { return std::unique_ptr<DirectSound>{}; };
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
    EXPECT_FALSE(sound.SoundOn());
    EXPECT_TRUE(record.log.isEmpty());
    sound.PlaySoundFile(1, true);
    sound.PlaySeatSound(sound.VoiceFileName(client->link->PlayerInfo[1], QStringLiteral("001001.wav")), 1);
    EXPECT_TRUE(record.log.isEmpty());
}

TEST_F(SoundPlayerTest, EffectsAndVoicesPlayOnlyWhileSoundIsOn)
{
    PlayerRecord& player = client->link->PlayerInfo[2];
    player.VoiceSet = QStringLiteral("27");
    player.VoiceStyle = QStringLiteral("30");
    player.Sex = 1;
    player.VoiceSex = 3;
    // The constructor cleared the state and buffers, so the files and device are set again before
    // anything plays.
    sound.InitSoundFiles();
    sound.InitDirectSound();
    // Traced: velmomj folder, then v, set 27, style 30, Sex 1, VoiceSex 3 and kPengVoice's item,
    // giving v27301302.wav.
    const QString voice = programDir.path() + "/../common/velmomj/v27301302.wav";
    EXPECT_EQ(sound.VoiceFileName(player, kPengVoice), voice);

    sound.PlayVoice(player, kPengVoice);
    sound.PlayEffect(2);
    EXPECT_EQ(record.log.filter(QStringLiteral("play ")), (QStringList{"play " + voice + " once", "play " + sound.SoundFile(2) + " once"}));

    record.log.clear();
    // With SoundOn off, PlayVoice and PlayEffect make no device call at all, not even a create.
    sound.state.SoundOn = false;
    sound.PlayVoice(player, kPengVoice);
    sound.PlayEffect(2);
    EXPECT_TRUE(record.log.isEmpty());
}

TEST_F(SoundPlayerTest, SoundFileNumbersOutsideOneToSixNameNoFile)
{
    sound.InitSoundFiles();
    // Only numbers 1 to 6 name a file; 0, 7, -1 and 1000 give an empty string.
    for (int n : {0, 7, -1, 1000})
        EXPECT_TRUE(sound.SoundFile(n).isEmpty()) << n;
}

} // namespace
