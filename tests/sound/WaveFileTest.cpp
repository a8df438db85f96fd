#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "sound/WaveFile.h"

namespace {

QByteArray Le32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Le16(uint16_t value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* id, const QByteArray& body) { return QByteArray(id, 4) + Le32(static_cast<uint32_t>(body.size())) + body; }

QByteArray Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits)
{
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    return Chunk("fmt ", Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits));
}

QByteArray Wave(const QByteArray& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

const QByteArray kSamples = Chunk("data", QByteArray(64, '\x10'));

TEST(WaveFile, OnlyPcmWavesOfOneOrTwoChannelsAndEightOrSixteenBitsPlay)
{
    const QByteArray oddList = Chunk("LIST", QByteArray(3, 'x')) + '\0'; // padded to an even length
    const struct {
        const char* name;
        QByteArray bytes;
        bool playable;
    } cases[] = {
        {"16-bit mono", Wave(Format(1, 1, 22050, 16) + kSamples), true},
        {"8-bit stereo", Wave(Format(1, 2, 8000, 8) + kSamples), true},
        {"a padded odd chunk before the format", Wave(oddList + Format(1, 1, 22050, 16) + kSamples), true},
        {"compressed samples", Wave(Format(2, 1, 22050, 16) + kSamples), false},
        {"24-bit samples", Wave(Format(1, 1, 22050, 24) + kSamples), false},
        {"three channels", Wave(Format(1, 3, 22050, 16) + kSamples), false},
        {"no channels", Wave(Format(1, 0, 22050, 16) + kSamples), false},
        {"a rate of 0", Wave(Format(1, 1, 0, 16) + kSamples), false},
        {"samples before the format", Wave(kSamples + Format(1, 1, 22050, 16)), false},
        {"no samples", Wave(Format(1, 1, 22050, 16)), false},
        {"an empty data chunk", Wave(Format(1, 1, 22050, 16) + Chunk("data", {})), false},
        {"a format chunk too short", Wave(Chunk("fmt ", Le16(1) + Le16(1)) + kSamples), false},
        {"a chunk longer than the file", Wave(Format(1, 1, 22050, 16) + QByteArray("LIST") + Le32(1000) + "abc"), false},
        {"a chunk size near 4 GiB", Wave(QByteArray("JUNK") + Le32(0xFFFFFFFFu) + Format(1, 1, 22050, 16) + kSamples), false},
        {"not RIFF", "RIFX" + Wave(Format(1, 1, 22050, 16) + kSamples).mid(4), false},
        {"not WAVE", Wave(Format(1, 1, 22050, 16) + kSamples).replace(8, 4, "AVI "), false},
        {"a bare header", QByteArray("RIFF\0\0\0\0WAVE", 12), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPlayableWave(c.bytes), c.playable);
    }
}

TEST(WaveFile, FilesThatAreMissingOrUnreadableDoNotPlay)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.wav"));
    const QString text = dir.filePath(QStringLiteral("text.wav"));
    for (const auto& [path, bytes] : {std::pair{good, Wave(Format(1, 1, 22050, 16) + kSamples)}, std::pair{text, QByteArray("hello")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    EXPECT_TRUE(IsPlayableWaveFile(good));
    EXPECT_FALSE(IsPlayableWaveFile(text));
    EXPECT_FALSE(IsPlayableWaveFile(dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(IsPlayableWaveFile(dir.path()));
    EXPECT_FALSE(IsPlayableWaveFile(QString()));
}

} // namespace
