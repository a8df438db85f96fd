/*
 * Checks that a file is a PCM wave the sound device can play before any buffer is made from it.
 * IsPlayableWaveFile opens the file, refuses one over the size limit, and passes its first 64 KiB
 * and the whole size to IsPlayableWave. IsPlayableWave walks the RIFF chunks in order, checks the
 * "fmt " chunk with IsPlayableFormat and decides at the first "data" chunk.
 */
#include "sound/WaveFile.h"

#include <cstdint>

#include "platform/RegularFile.h"

namespace {

constexpr qsizetype kRiffHeaderBytes = 12;
constexpr qsizetype kChunkHeaderBytes = 8;
constexpr qsizetype kPcmFormatBytes = 16;
constexpr uint16_t kPcmFormat = 1;
// The sample rates of sound cards, from telephone quality to the highest studio rate.
constexpr uint32_t kLowestRate = 8000;
constexpr uint32_t kHighestRate = 192000;
// Enough of a file to reach its "data" chunk past any usual chunks before it.
constexpr qint64 kHeaderReadBytes = 64 * 1024;

uint32_t Le32(const QByteArray& bytes, qsizetype at)
{
    // Little-endian, lowest byte first; each byte is cast to uint8_t first so a negative char adds
    // no sign bits. Callers check that four bytes are there.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8
        | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16
        | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

uint16_t Le16(const QByteArray& bytes, qsizetype at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

bool IsPlayableFormat(const QByteArray& bytes, qsizetype at, uint32_t size)
{
    if (size < kPcmFormatBytes)
        return false;
    const uint16_t format = Le16(bytes, at);
    const uint16_t channels = Le16(bytes, at + 2);
    const uint32_t sampleRate = Le32(bytes, at + 4);
    const uint32_t byteRate = Le32(bytes, at + 8);
    const uint16_t blockAlign = Le16(bytes, at + 12);
    const uint16_t bits = Le16(bytes, at + 14);
    // blockAlign is the bytes of one frame and byteRate those of one second: stereo 16-bit at
    // 44100 Hz needs blockAlign 4 and byteRate 176400.
    return format == kPcmFormat && (channels == 1 || channels == 2) && (bits == 8 || bits == 16)
        && sampleRate >= kLowestRate && sampleRate <= kHighestRate && blockAlign == channels * bits / 8
        && byteRate == sampleRate * blockAlign;
}

} // namespace

bool IsPlayableWave(const QByteArray& bytes, qint64 fileSize)
{
    if (bytes.size() < kRiffHeaderBytes || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool formatSeen = false;
    qsizetype at = kRiffHeaderBytes;
    while (bytes.size() - at >= kChunkHeaderBytes) {
        const QByteArray id = bytes.mid(at, 4);
        const uint32_t size = Le32(bytes, at + 4);
        at += kChunkHeaderBytes;
        // The data chunk may run past the bytes read, so its size is tested against the whole file
        // from where it starts; a data chunk before any "fmt " chunk is refused.
        if (id == "data")
            return formatSeen && size > 0 && size <= fileSize - at;
        // Every other chunk must lie wholly inside the bytes read, which also keeps the format
        // reads and the next step within them.
        if (size > static_cast<uint64_t>(bytes.size() - at))
            return false;
        if (id == "fmt ") {
            if (!IsPlayableFormat(bytes, at, size))
                return false;
            formatSeen = true;
        }
        // A chunk of 7 bytes moves `at` on by 8.
        at += static_cast<qsizetype>(size) + (size & 1); // chunks are padded to an even length
    }
    // Running out of read bytes before a data chunk refuses the file.
    return false;
}

bool IsPlayableWaveFile(const QString& path)
{
    const RegularFile file(path, RegularFile::Links::Follow);
    if (!file.IsOpen() || file.Size() > kMaxWaveFileBytes)
        return false;
    // A failed read gives no bytes and counts as unplayable.
    const std::optional<QByteArray> start = file.Read(kHeaderReadBytes);
    return start && IsPlayableWave(*start, file.Size());
}
