#pragma once

#include <QString>

#include <cstdint>

struct PlayerRecord;
struct SoundState;

// The sound and voice files: where they lie beside the program's folder and how a player's voice
// file is named.

// The voice-set codes, kept in a player's VoiceSet.
inline const QString kRegionalVoiceSet = QStringLiteral("27");
inline const QString kMandarinVoiceSet = QStringLiteral("00");

// Voice items.
inline const QString kChiVoice = QStringLiteral("01.wav");        // chi (and an overridden peng or kong)
inline const QString kPengVoice = QStringLiteral("02.wav");
inline const QString kKongVoice = QStringLiteral("03.wav");       // every kind of kong
inline const QString kRedDragonKongVoice = QStringLiteral("04.wav");
inline const QString kWildKongVoice = QStringLiteral("05.wav");
inline const QString kHuVoice = QStringLiteral("09.wav");

// The folders of the regional and the Mandarin voice sets, ending in "/".
QString RegionalVoiceDir(const QString& programFolder);
QString MandarinVoiceDir(const QString& programFolder);

// The voice set whose files lie in the voice folder: Mandarin for the Mandarin folder, else
// the regional set.
QString VoiceSetOfFolder(const QString& voiceDir, const QString& programFolder);

// Sets SoundFile(1) to SoundFile(6) to the music and effect files and VoiceDir to the regional set.
void InitSoundFiles(SoundState& state, const QString& programFolder);

// The player's voice file for an item: VoiceDir, "v", the voice set, the voice style, the sex
// and the voice sex in decimal, and the item.
QString VoiceFileName(const QString& voiceDir, const PlayerRecord& record, const QString& item);

// The voice item of a discarded tile: the suit digit (honours 1, bamboo 2, characters 8, dots 4)
// and the rank, "85.wav" for the five of characters.
QString TileVoiceItem(int16_t tile);

// The voice item of a hu in player mode by the hu type: 1-9 "0901.wav" to "0909.wav", 10
// "0911.wav", any other value "09.wav".
QString HuVoiceItem(int huVoice);
