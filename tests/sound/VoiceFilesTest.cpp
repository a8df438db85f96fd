/*
 * Checks how voice and sound file names are built. VoiceFileName joins a voice folder, "v", the
 * player's set and style, Sex and VoiceSex as decimal numbers, and an item name. TileVoiceItem and
 * HuVoiceItem supply the item names. InitSoundFiles and the folder helpers place every file under
 * ../common beside the program folder.
 */
#include <gtest/gtest.h>

#include "model/TileCodes.h"
#include "net/PlayerRecord.h"
#include "sound/SoundState.h"
#include "sound/VoiceFiles.h"

namespace {

// Sets only the four voice fields; the set and style strings are read as Latin-1.
PlayerRecord Voice(const char* set, const char* style, uint8_t sex, uint8_t voiceSex)
{
    PlayerRecord record;
    record.VoiceSet = QString::fromLatin1(set);
    record.VoiceStyle = QString::fromLatin1(style);
    record.Sex = sex;
    record.VoiceSex = voiceSex;
    return record;
}

TEST(VoiceFiles, TheFileNameJoinsFolderSetStyleSexVoiceSexAndItem)
{
    const struct {
        PlayerRecord record;
        QString item;
        QString file;
    } cases[] = {
        {Voice("27", "10", 1, 3), kChiVoice, "/p/../common/velmomj/v27101301.wav"},
        {Voice("27", "40", 0, 2), HuVoiceItem(10), "/p/../common/velmomj/v2740020911.wav"},
        {Voice("00", "20", 200, 3), TileVoiceItem(0x45), "/p/../common/velmomj/v0020200385.wav"},
        {Voice("", "", 0, 0), kKongVoice, "/p/../common/velmomj/v0003.wav"}, // a record nobody filled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(VoiceFileName(RegionalVoiceDir(QStringLiteral("/p")), c.record, c.item), c.file);
    }
}

TEST(VoiceFiles, TileItemsSwapTheCharactersAndDotsDigits)
{
    const struct {
        int16_t tile;
        const char* item;
    } cases[] = {
        {0x45, "85.wav"},  {0x83, "43.wav"}, {0x29, "29.wav"}, {0x17, "17.wav"}, {0x11, "11.wav"},
        {0x15, "15.wav"},  {0x4245, "85.wav"}, // flags above the suit do not count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(TileVoiceItem(c.tile), QString::fromLatin1(c.item));
    }
}

TEST(VoiceFiles, HuItemsByHuType)
{
    const struct {
        int huVoice;
        const char* item;
    } cases[] = {{1, "0901.wav"}, {5, "0905.wav"}, {9, "0909.wav"}, {10, "0911.wav"},
                 {0, "09.wav"},   {11, "09.wav"},  {-1, "09.wav"},  {266, "09.wav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.huVoice);
        EXPECT_EQ(HuVoiceItem(c.huVoice), QString::fromLatin1(c.item));
    }
}

TEST(VoiceFiles, SoundFilesAndVoiceFoldersLieInTheCommonFolderBesideTheProgramsFolder)
{
    SoundState state;
    InitSoundFiles(state, QStringLiteral("/opt/velmo/bin"));
    const QString music = QStringLiteral("/opt/velmo/bin/../common/music/");
    // Slot 0 is empty, so sound file numbers 1 to 6 index the array directly.
    EXPECT_EQ(state.SoundFile, (std::array<QString, 7>{QString(), music + "majiang.wav", music + "dapai.wav", music + "qupai.wav",
                                                       music + "xipai.wav", music + "zhise.wav", music + "tishi.wav"}));
    EXPECT_EQ(state.VoiceDir, QStringLiteral("/opt/velmo/bin/../common/velmomj/"));
    EXPECT_EQ(MandarinVoiceDir(QStringLiteral("/opt/velmo/bin")), QStringLiteral("/opt/velmo/bin/../common/mj/"));
}

} // namespace
