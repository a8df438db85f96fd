/*
 * Drives the free sound functions over a SoundContext that joins a SoundState to SoundBuffers, on
 * a recording device that logs each buffer call. The fixture makes the device first. Each test
 * then reads the log and the live-buffer count to see which buffer was stopped, rewound, released
 * or created, and in what order. The tests also pin which device errors switch SoundOn off: errors
 * on the main buffer mostly do, while errors on seat channels never do.
 */
#include <gtest/gtest.h>

#include <functional>

#include "sound/RecordingDirectSound.h"
#include "sound/SoundOperations.h"
#include "sound/SoundState.h"

namespace {

// The paths need not exist: the recording device refuses only names listed in record.missing, and
// the empty name.
const QString kMusic = QStringLiteral("/m/majiang.wav");
const QString kShuffle = QStringLiteral("/m/xipai.wav");

class SoundOperationsTest : public ::testing::Test {
protected:
    SoundRecord record;
    SoundState state;
    SoundBuffers buffers;
    // Declared after state and buffers, which members initialise first in declaration order.
    SoundContext sound{state, buffers};

    SoundOperationsTest() { InitDirectSound(sound, RecordingDevice(record)); }

    // Leaves the music looping on the main buffer at full volume, then clears the log so a test
    // sees only the calls it makes itself.
    void StartMusic()
    {
        PlaySoundFile(sound, kMusic, true);
        SetSoundVolume(sound, kFullVolume);
        record.log.clear();
    }
};

TEST_F(SoundOperationsTest, AnEffectEndsTheMusicForGood)
{
    PlaySoundFile(sound, kMusic, true);
    SetSoundVolume(sound, kFullVolume);
    PlaySoundFile(sound, kShuffle, false);
    // The music is stopped and released before the effect's buffer is created, because one main
    // buffer holds either the music or an effect. The volume line shows kFullVolume sent as 0; the
    // effect gets no volume call.
    EXPECT_EQ(record.log, (QStringList{"create /m/majiang.wav main", "play /m/majiang.wav looping", "volume /m/majiang.wav 0",
                                       "stop /m/majiang.wav", "release /m/majiang.wav", "create /m/xipai.wav main",
                                       "play /m/xipai.wav once"}));
    // Only the effect's buffer is left alive.
    EXPECT_EQ(record.liveBuffers, 1);
    EXPECT_TRUE(state.MusicOn) << "the music switch is not the layer's business";
}

TEST_F(SoundOperationsTest, AFileThatCannotBePlayedStillSilencesTheMainBuffer)
{
    record.missing.insert(QStringLiteral("/voices/v27101301.wav"));
    // A name the device refuses and an empty name go the same way: the music is stopped and
    // released before the load is tried, so no buffer survives.
    for (const QString& file : {QStringLiteral("/voices/v27101301.wav"), QString()}) {
        SCOPED_TRACE(file.toStdString());
        StartMusic();
        PlaySoundFile(sound, file, false);
        EXPECT_EQ(record.log, (QStringList{"stop /m/majiang.wav", "release /m/majiang.wav", "missing " + file}));
        EXPECT_EQ(record.liveBuffers, 0);
        EXPECT_TRUE(state.SoundOn);

        record.log.clear();
        StopSound(sound);
        SetSoundVolume(sound, kFullVolume);
        EXPECT_TRUE(record.log.isEmpty()) << "no main buffer: nothing to stop or turn up";
    }
}

TEST_F(SoundOperationsTest, DeviceErrorsOnTheMainBufferSwitchSoundOff)
{
    const struct {
        const char* name;
        // Member pointer choosing which failure switch each case turns on.
        bool SoundRecord::*failure;
        std::function<void(const SoundContext&)> call;
        bool soundOnAfter;
    } cases[] = {
        {"replacing a sound that will not stop", &SoundRecord::stopFails, [](const SoundContext& s) { PlaySoundFile(s, kShuffle, false); }, false},
        {"stopping", &SoundRecord::stopFails, [](const SoundContext& s) { StopSound(s); }, false},
        {"rewinding", &SoundRecord::rewindFails, [](const SoundContext& s) { StopSound(s); }, false},
        {"setting the volume", &SoundRecord::volumeFails, [](const SoundContext& s) { SetSoundVolume(s, 2000); }, false},
        {"a play that does not start is ignored", &SoundRecord::playFails, [](const SoundContext& s) { PlaySoundFile(s, kShuffle, false); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.SoundOn = true;
        // The old buffer is released before the record is replaced, so its release line and count
        // change land in the record about to be discarded.
        buffers.MainBuffer.reset();
        record = SoundRecord{};
        StartMusic();
        // The failure is set only after StartMusic, so the set-up calls still succeed.
        record.*c.failure = true;
        c.call(sound);
        EXPECT_EQ(state.SoundOn, c.soundOnAfter);
    }
    // The stop that failed leaves no sound behind it.
    buffers.MainBuffer.reset();
    record = SoundRecord{};
    StartMusic();
    record.stopFails = true;
    // With stop failing, the music buffer is still released, but no effect buffer is created
    // afterwards.
    PlaySoundFile(sound, kShuffle, false);
    EXPECT_EQ(record.liveBuffers, 0);
    EXPECT_FALSE(record.log.contains("create /m/xipai.wav main"));
}

TEST_F(SoundOperationsTest, VolumeIsHundredthsOfADecibelBelowFullWithinZeroTo3000)
{
    const struct {
        int v;
        const char* line; // nullptr: no call
    } cases[] = {{3000, "volume /m/majiang.wav 0"},    {0, "volume /m/majiang.wav -3000"},
                 {1, "volume /m/majiang.wav -2999"},   {2200, "volume /m/majiang.wav -800"},
                 {3001, nullptr},                       {-1, nullptr}};
    StartMusic();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        record.log.clear();
        SetSoundVolume(sound, c.v);
        EXPECT_EQ(record.log, c.line ? QStringList{c.line} : QStringList{});
        EXPECT_TRUE(state.SoundOn);
    }
}

TEST_F(SoundOperationsTest, StopSoundStopsAndRewindsTheMainBuffer)
{
    StartMusic();
    StopSound(sound);
    EXPECT_EQ(record.log, (QStringList{"stop /m/majiang.wav", "rewind /m/majiang.wav 0"}));
    EXPECT_EQ(record.liveBuffers, 1);
}

TEST_F(SoundOperationsTest, SeatChannelsSoundTogetherAndEachCutsOnlyItsOwnPhrase)
{
    StartMusic();
    PlaySeatSound(sound, QStringLiteral("/v/a.wav"), 0);
    PlaySeatSound(sound, QStringLiteral("/v/b.wav"), 3);
    PlaySeatSound(sound, QStringLiteral("/v/c.wav"), 0);
    // Each seat phrase plays once, then has its volume set to -800. Seat 0's second phrase stops
    // and releases a.wav first, while seat 3's b.wav goes on.
    EXPECT_EQ(record.log, (QStringList{"create /v/a.wav seat", "play /v/a.wav once", "volume /v/a.wav -800",
                                       "create /v/b.wav seat", "play /v/b.wav once", "volume /v/b.wav -800",
                                       "stop /v/a.wav", "release /v/a.wav", "create /v/c.wav seat", "play /v/c.wav once",
                                       "volume /v/c.wav -800"}));
    EXPECT_EQ(record.liveBuffers, 3) << "the music, seat 3's phrase and seat 0's second phrase";

    record.log.clear();
    // Channels 0 to 3 exist; 4, -1 and 100 are ignored without touching any buffer.
    for (int channel : {4, -1, 100})
        PlaySeatSound(sound, QStringLiteral("/v/d.wav"), channel);
    EXPECT_TRUE(record.log.isEmpty()) << "no channel of that number: nothing stops, nothing plays";
}

TEST_F(SoundOperationsTest, SeatChannelErrorsAreIgnored)
{
    PlaySeatSound(sound, QStringLiteral("/v/a.wav"), 1);
    record.missing.insert(QStringLiteral("/v/gone.wav"));
    PlaySeatSound(sound, QStringLiteral("/v/gone.wav"), 1);
    // The missing file still makes the channel stop and release a.wav before the load fails.
    EXPECT_EQ(record.liveBuffers, 0) << "the previous phrase was stopped all the same";

    // Every seat-buffer call now fails, yet the next phrase is still created and SoundOn stays
    // true.
    record.stopFails = record.playFails = record.volumeFails = true;
    PlaySeatSound(sound, QStringLiteral("/v/b.wav"), 1);
    PlaySeatSound(sound, QStringLiteral("/v/c.wav"), 1);
    EXPECT_TRUE(record.log.contains("create /v/c.wav seat"));
    EXPECT_TRUE(state.SoundOn);
}

TEST(SoundWithoutDevice, NoDeviceSwitchesSoundOffAndEveryPlayDoesNothing)
{
    // An empty factory and one that returns a null device both count as no device; either one
    // switches SoundOn off.
    for (const DirectSoundFactory& factory : {DirectSoundFactory{}, DirectSoundFactory{[] { return std::unique_ptr<DirectSound>{}; }}}) {
        SoundState state;
        SoundBuffers buffers;
        const SoundContext sound{state, buffers};
        InitDirectSound(sound, factory);
        EXPECT_FALSE(state.SoundOn);

        // With SoundOn forced back on, no call creates a buffer, and none switches SoundOn off
        // again.
        state.SoundOn = true; // the settings dialog may turn it on again
        PlaySoundFile(sound, kMusic, true);
        SetSoundVolume(sound, kFullVolume);
        StopSound(sound);
        PlaySeatSound(sound, QStringLiteral("/v/a.wav"), 0);
        EXPECT_TRUE(state.SoundOn);
        EXPECT_FALSE(buffers.MainBuffer);
        EXPECT_FALSE(buffers.SeatBuffer[0]);
    }
}

} // namespace
