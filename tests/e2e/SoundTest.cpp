#include <gtest/gtest.h>

#include <QRegularExpression>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "SoundServer.h"
#include "TableScene.h"
#include "tools/EventWait.h"

namespace {

// The tones of the test's wave files.
constexpr int kMusic = 440;
constexpr int kDiscard = 1000;
constexpr int kRegionalVoice = 1500;
constexpr int kMandarinVoice = 2000;

// What a line about the sound back end on the client's output would hold.
const QRegularExpression kAudioWords(QStringLiteral("pulse|audio|alsa|sound"), QRegularExpression::CaseInsensitiveOption);

// The music, the discard sound and East thrown by any player in both voice sets, beside the
// program folder as the client looks for them.
bool LaySoundFiles(const QString& programFolder)
{
    const QString common = programFolder + QStringLiteral("/../common/");
    bool written = WriteToneWave(common + QStringLiteral("music/majiang.wav"), kMusic, 1.0)
        && WriteToneWave(common + QStringLiteral("music/dapai.wav"), kDiscard, 0.5);
    // v, the set, the style, the sex and the voice sex, then East's item "11.wav".
    for (const char* style : {"10", "20", "30", "40"}) {
        for (const char* sexes : {"02", "13"}) {
            const QString name = QLatin1String(style) + QLatin1String(sexes) + QStringLiteral("11.wav");
            written = written && WriteToneWave(common + QStringLiteral("velmomj/v27") + name, kRegionalVoice, 0.5)
                && WriteToneWave(common + QStringLiteral("mj/v00") + name, kMandarinVoice, 0.5);
        }
    }
    return written;
}

std::string Describe(const std::vector<ToneRun>& runs)
{
    std::string text;
    for (const ToneRun& run : runs)
        text += std::to_string(run.hertz) + " Hz " + std::to_string(run.from) + "-" + std::to_string(run.to) + " s\n";
    return text;
}

} // namespace

// The client plays through a real sound server: the music from the start, a seat's voice when it
// discards, in the voice set the settings dialog chose, and nothing once the dialog switched sound
// off. Beside it a client without a sound server stays silent and writes nothing about it.
TEST(EndToEnd, PlaysMusicAndVoicesThroughASoundServer)
{
    SoundServer sound;
    ASSERT_TRUE(sound.Start()) << sound.Report().toStdString();
    ASSERT_TRUE(sound.StartRecording()) << sound.Report().toStdString();
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());

    EndToEndTable table;
    const QString programFolder = table.UseProgramCopy();
    ASSERT_FALSE(programFolder.isEmpty());
    ASSERT_TRUE(LaySoundFiles(programFolder));
    table.SetClientEnvironment(QStringLiteral("PULSE_SERVER"), sound.address());
    ASSERT_TRUE(table.StartServer(QStringLiteral("sound")));
    ASSERT_TRUE(table.OpenLobby());

    EndToEndTable silent;
    const QString silentFolder = silent.UseProgramCopy();
    ASSERT_FALSE(silentFolder.isEmpty());
    ASSERT_TRUE(LaySoundFiles(silentFolder));
    ASSERT_TRUE(silent.StartServer(QStringLiteral("login")));
    ASSERT_TRUE(silent.OpenLobby());

    ASSERT_TRUE(table.StartClient(table.DirectLine(), display.name()));
    ASSERT_TRUE(silent.StartClient(silent.DirectLine()));
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << table.Report();

    // In the settings dialog: Mandarin, then the regional voices again, then no sound.
    for (const Act& act : PersonsPart(QStringLiteral("sound"))) {
        PlayActOrFail(table, window, act, QStringLiteral("sound"));
        ASSERT_FALSE(HasFatalFailure());
    }

    ASSERT_TRUE(table.WaitForScenario(60000)) << table.Report();
    ASSERT_TRUE(silent.WaitForScenario(30000)) << silent.Report();
    WaitFor([] { return false; }, 1000); // the last sound ends

    const std::vector<ToneRun> heard = HeardTones(sound.Recording(), {kMusic, kDiscard, kRegionalVoice, kMandarinVoice});
    EXPECT_EQ(ToneOrder(heard), (std::vector<int>{kMusic, kMandarinVoice, kRegionalVoice})) << Describe(heard) << table.Report();

    EXPECT_EQ(silent.client().state(), QProcess::Running) << silent.Report();
    for (EndToEndTable* client : {&silent, &table})
        EXPECT_FALSE(client->ClientOutput().contains(kAudioWords)) << client->Report();
}
