/*
 * Builds the paths of the music, effect and voice files from the program folder and a player's
 * voice fields. InitSoundFiles fills SoundState's file table and picks the regional voice folder.
 * VoiceFileName then joins a folder, the record's fields and an item from TileVoiceItem,
 * HuVoiceItem or the fixed items.
 */
#include "sound/VoiceFiles.h"

#include <array>

#include "model/TileCodes.h"
#include "net/PlayerRecord.h"
#include "sound/SoundState.h"

namespace {

// Indexed by the SoundFile entry numbers; entry 0 is an empty name that InitSoundFiles never
// reads, since it starts at 1.
const std::array<QString, 7> kSoundFileNames{QString(),
                                             QStringLiteral("majiang.wav"),
                                             QStringLiteral("dapai.wav"),
                                             QStringLiteral("qupai.wav"),
                                             QStringLiteral("xipai.wav"),
                                             QStringLiteral("zhise.wav"),
                                             QStringLiteral("tishi.wav")};

constexpr int kHighestNumberedHu = 9;
constexpr int kTenthHu = 10;

} // namespace

QString RegionalVoiceDir(const QString& programFolder) { return programFolder + QStringLiteral("/../common/velmomj/"); }

QString MandarinVoiceDir(const QString& programFolder) { return programFolder + QStringLiteral("/../common/mj/"); }

QString VoiceSetOfFolder(const QString& voiceDir, const QString& programFolder)
{
    // Compared as text, so any VoiceDir not built exactly as MandarinVoiceDir builds it counts as
    // the regional set.
    return voiceDir == MandarinVoiceDir(programFolder) ? kMandarinVoiceSet : kRegionalVoiceSet;
}

void InitSoundFiles(SoundState& state, const QString& programFolder)
{
    for (std::size_t n = 1; n < kSoundFileNames.size(); ++n)
        state.SoundFile[n] = programFolder + QStringLiteral("/../common/music/") + kSoundFileNames[n];
    state.VoiceDir = RegionalVoiceDir(programFolder);
}

QString VoiceFileName(const QString& voiceDir, const PlayerRecord& record, const QString& item)
{
    return voiceDir + QStringLiteral("v") + record.VoiceSet + record.VoiceStyle + QString::number(record.Sex)
        + QString::number(record.VoiceSex) + item;
}

QString TileVoiceItem(int16_t tile)
{
    // Characters and dots swap digits for the voice file names; every other suit keeps its own.
    int suit = SuitBit(tile);
    if (suit == kCharacters)
        suit = kDots;
    else if (suit == kDots)
        suit = kCharacters;
    return QString::number(suit) + QString::number(Rank(tile)) + QStringLiteral(".wav");
}

QString HuVoiceItem(int huVoice)
{
    // arg fills %1 without padding, so the zero before it makes 5 into "0905.wav"; 10 skips "0910"
    // and is handled below.
    if (huVoice >= 1 && huVoice <= kHighestNumberedHu)
        return QStringLiteral("090%1.wav").arg(huVoice);
    if (huVoice == kTenthHu)
        return QStringLiteral("0911.wav");
    return kHuVoice;
}
