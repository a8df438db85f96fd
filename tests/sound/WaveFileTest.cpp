/*
 * Checks which byte images and files the wave reader accepts for playback. Small helpers build
 * RIFF data by hand: little-endian fields, chunks framed by a four-byte id and length, a fmt
 * chunk, and the RIFF WAVE header around them. A table of images goes to IsPlayableWave in memory.
 * The file tests write real files, a FIFO and links into a temporary directory and pass their
 * paths to IsPlayableWaveFile.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

#include "sound/WaveFile.h"

namespace {

// Writes the value as four little-endian bytes, e.g. 22050 (0x5622) becomes 22 56 00 00.
QByteArray Le32(uint32_t value)
{
    // The buffer must already hold four bytes, because qToLittleEndian writes through the raw
    // pointer without growing the array.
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

// No pad byte is appended and the size field counts only the body, so a caller with an odd-length
// body must add the pad itself.
QByteArray Chunk(const char* id, const QByteArray& body) { return QByteArray(id, 4) + Le32(static_cast<uint32_t>(body.size())) + body; }

QByteArray Format(uint16_t format, uint16_t channels, uint32_t rate, uint32_t byteRate, uint16_t block, uint16_t bits)
{
    // The body is always 16 bytes with the fields in the order of the arguments, so the whole
    // chunk takes 24 bytes.
    return Chunk("fmt ", Le16(format) + Le16(channels) + Le32(rate) + Le32(byteRate) + Le16(block) + Le16(bits));
}

// A format whose block alignment and byte rate agree with its channels, bits and rate.
QByteArray Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits)
{
    // Two channels of 16 bits give a block of 4 and, at 44100, a byte rate of 176400. Three
    // channels give 6 and no channels give 0 for both, so those rows differ from a playable one
    // only in the channel count.
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    return Format(format, channels, rate, rate * block, block, bits);
}

// The RIFF size counts "WAVE" and the chunks but not its own 8-byte header: a fmt chunk plus
// kSamples is 96 bytes of chunks, size 100, a 108-byte file.
QByteArray Wave(const QByteArray& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

// A 72-byte data chunk: an 8-byte header and 64 bytes of samples.
const QByteArray kSamples = Chunk("data", QByteArray(64, '\x10'));

TEST(WaveFile, OnlyPcmWavesOfOneOrTwoChannelsAndEightOrSixteenBitsPlay)
{
    // The size field says 3 while 4 bytes follow, so the reader has to skip the pad byte to find
    // the fmt chunk behind it.
    const QByteArray oddList = Chunk("LIST", QByteArray(3, 'x')) + '\0'; // padded to an even length
    // Each row names the case for SCOPED_TRACE, holds the whole file image and says whether it
    // must play. For the cut rows, the 12-byte header and 24-byte fmt chunk end at byte 36, so
    // left(30) stops inside the format body and left(40) keeps only the data chunk's id.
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
        {"the lowest rate", Wave(Format(1, 1, 8000, 16) + kSamples), true},
        {"the highest rate", Wave(Format(1, 2, 192000, 16) + kSamples), true},
        {"a rate of 1", Wave(Format(1, 1, 1, 16) + kSamples), false},
        {"a rate of 10", Wave(Format(1, 1, 10, 16) + kSamples), false},
        {"a rate just under the lowest", Wave(Format(1, 1, 7999, 16) + kSamples), false},
        {"a rate just over the highest", Wave(Format(1, 1, 192001, 16) + kSamples), false},
        {"a rate of 2 G", Wave(Format(1, 1, 0x80000000u, 0, 2, 16) + kSamples), false},
        {"a rate of 4 G", Wave(Format(1, 1, 0xFFFFFFFFu, 0xFFFFFFFEu, 2, 16) + kSamples), false},
        {"a block alignment of 0", Wave(Format(1, 1, 22050, 44100, 0, 16) + kSamples), false},
        {"a block alignment of 65535", Wave(Format(1, 1, 22050, 44100, 65535, 16) + kSamples), false},
        {"a block alignment and byte rate of 65535 frames", Wave(Format(1, 1, 22050, 22050u * 65535u, 65535, 16) + kSamples), false},
        {"a wrong byte rate", Wave(Format(1, 1, 22050, 22050, 2, 16) + kSamples), false},
        {"a byte rate of 0", Wave(Format(1, 2, 44100, 0, 4, 16) + kSamples), false},
        {"32-bit samples", Wave(Format(1, 1, 22050, 32) + kSamples), false},
        {"extensible format", Wave(Format(0xFFFE, 2, 44100, 16) + kSamples), false},
        {"a data chunk beyond the end of the file", Wave(Format(1, 1, 22050, 16) + QByteArray("data") + Le32(1000) + QByteArray(64, 'x')), false},
        {"a data chunk size of 4 GiB", Wave(Format(1, 1, 22050, 16) + QByteArray("data") + Le32(0xFFFFFFFFu) + QByteArray(64, 'x')), false},
        {"cut short in the format", Wave(Format(1, 1, 22050, 16) + kSamples).left(30), false},
        {"cut short in the data chunk header", Wave(Format(1, 1, 22050, 16) + kSamples).left(40), false},
        {"junk after a RIFF WAVE header", QByteArray("RIFF\x10\0\0\0WAVE\xde\xad\xbe\xef\x01\x02\x03\x04\x05\x06\x07\x08", 24), false},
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
    // The 2 G and 4 G rate rows carry byte rates that agree with rate times block only after
    // 32-bit wraparound: 0x80000000 x 2 wraps to 0 and 0xFFFFFFFF x 2 to 0xFFFFFFFE. These files
    // must still be refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row passes its full length as the size.
        EXPECT_EQ(IsPlayableWave(c.bytes, c.bytes.size()), c.playable);
    }
}

TEST(WaveFile, FilesThatAreMissingOrUnreadableDoNotPlay)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.wav"));
    const QString text = dir.filePath(QStringLiteral("text.wav"));
    // Each QFile closes as its iteration ends, so the bytes are on disk before they are checked.
    for (const auto& [path, bytes] : {std::pair{good, Wave(Format(1, 1, 22050, 16) + kSamples)}, std::pair{text, QByteArray("hello")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    EXPECT_TRUE(IsPlayableWaveFile(good));
    EXPECT_FALSE(IsPlayableWaveFile(text));
    // A missing name, the directory itself and an empty path must all be refused as well.
    EXPECT_FALSE(IsPlayableWaveFile(dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(IsPlayableWaveFile(dir.path()));
    EXPECT_FALSE(IsPlayableWaveFile(QString()));
}

// What lies under a sound file's name and is no wave file of a sane size: refused at once, as a
// missing file is, without waiting for a writer or reading more than a header.
TEST(WaveFile, OnlyRegularFilesOfASaneSizePlay)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.wav"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.wav"));
    const QString zero = dir.filePath(QStringLiteral("zero.wav"));
    const QString link = dir.filePath(QStringLiteral("link.wav"));
    const QString huge = dir.filePath(QStringLiteral("huge.wav"));
    const QByteArray header = Wave(Format(1, 2, 44100, 16) + kSamples);
    // One byte past the limit, so the size is the only thing wrong with this file.
    const qint64 hugeSize = kMaxWaveFileBytes + 1;
    // 44 bytes precede the samples: the 12-byte RIFF header, the 24-byte fmt chunk and the 8-byte
    // data header. The stated data size therefore ends exactly at the last byte once the file is
    // resized.
    for (const auto& [path, bytes] : {std::pair{good, header}, std::pair{huge, Wave(Format(1, 2, 44100, 16) + QByteArray("data") + Le32(static_cast<uint32_t>(hugeSize - 44)))}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ASSERT_TRUE(QFile::resize(huge, hugeSize)); // sparse: its samples take no room
    // Opening a FIFO for reading blocks until a writer appears, so this check hangs rather than
    // fails if the file's type is looked at only after opening it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // /dev/zero reads as endless zero bytes and has no size to check against.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // On Unix QFile::link makes a symbolic link, which is followed to the regular wave file behind
    // it.
    ASSERT_TRUE(QFile::link(good, link));

    EXPECT_FALSE(IsPlayableWaveFile(fifo)) << "a FIFO with no writer";
    EXPECT_FALSE(IsPlayableWaveFile(zero)) << "a device";
    EXPECT_FALSE(IsPlayableWaveFile(huge)) << "a wave file larger than any sound the table plays";
    EXPECT_TRUE(IsPlayableWaveFile(link)) << "a link to a wave file plays it";
}

} // namespace
