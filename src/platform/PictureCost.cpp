#include "platform/PictureCost.h"

#include <QtEndian>

#include <array>

namespace {

const QByteArrayView kPngSignature("\x89PNG\r\n\x1A\n", 8);

// A GIF frame whose LZW data goes on this far past its end code is refused: the decoder skips
// about 4 KB after an end code and then reads codes again.
constexpr qsizetype kMaxBytesAfterEndCode = 1024;
constexpr int kMaxLzwCodes = 4096;

// Each scan begins with the marker FF DA. Counted over the whole stream: coded data never holds
// FF DA (it writes a data byte FF as FF 00), the data of other marker segments might, which only
// counts too many.
qsizetype JpegScans(const QByteArray& bytes) { return bytes.count(QByteArrayView("\xFF\xDA", 2)); }

// The PNG without its text chunks (tEXt, zTXt, iTXt), chunk by chunk; a chunk cut short ends it.
QByteArray PngWithoutTexts(const QByteArray& bytes)
{
    QByteArray kept = bytes.left(kPngSignature.size());
    qsizetype at = kPngSignature.size();
    while (bytes.size() - at >= 12) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > quint64(bytes.size() - at - 12))
            break;
        const qsizetype whole = 12 + qsizetype(length);
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        if (type != "tEXt" && type != "zTXt" && type != "iTXt")
            kept += bytes.mid(at, whole);
        at += whole;
    }
    return kept;
}

// Reads a GIF block by block as its decoder does.
class GifBlocks {
public:
    explicit GifBlocks(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }
    bool Has(qsizetype count) const { return bytes_.size() - at_ >= count; }
    int Byte() { return Has(1) ? uchar(bytes_[at_++]) : -1; }
    void Skip(qsizetype count) { at_ = std::min(bytes_.size(), at_ + count); }
    // A colour table, if the flags give one.
    void SkipColours(int flags)
    {
        if (flags & 0x80)
            Skip(3 * (qsizetype(2) << (flags & 7)));
    }
    // Sub-blocks up to the empty one, joined.
    QByteArray SubBlocks()
    {
        QByteArray joined;
        for (int size = Byte(); size > 0; size = Byte()) {
            joined += bytes_.mid(at_, size);
            Skip(size);
        }
        return joined;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// The pixels a frame's LZW codes expand to, reading them as the decoder does (it writes every
// pixel the codes give, inside the frame or not), stopping once more than maxPixels; none when
// the data is read on past its end code or names a string that is not in the table.
std::optional<qint64> GifFramePixels(const QByteArray& data, int minCodeSize, qint64 maxPixels)
{
    if (minCodeSize > 11)
        return std::nullopt;
    const int clear = 1 << minCodeSize;
    std::array<quint16, kMaxLzwCodes> length{}; // of each string the table holds
    const auto lengthOf = [&](int code) -> qint64 { return code < clear ? 1 : length[code]; };
    int width = minCodeSize + 1;
    int next = clear + 2;
    int previous = -1; // none right after a clear
    qint64 pixels = 0;
    quint32 bits = 0;
    int count = 0;
    for (qsizetype at = 0; at < data.size() && pixels <= maxPixels; ++at) {
        bits |= quint32(uchar(data[at])) << count;
        for (count += 8; count >= width;) {
            const int code = int(bits & ((1U << width) - 1));
            bits >>= width;
            count -= width;
            if (code == clear) {
                width = minCodeSize + 1;
                next = clear + 2;
                previous = -1;
            } else if (code == clear + 1) {
                if (data.size() - at - 1 > kMaxBytesAfterEndCode)
                    return std::nullopt;
                return pixels;
            } else if (previous < 0) {
                if (code >= clear)
                    return std::nullopt;
                ++pixels;
                previous = code;
            } else {
                pixels += code >= next ? lengthOf(previous) + 1 : lengthOf(code);
                if (next < kMaxLzwCodes) {
                    length[next] = quint16(lengthOf(previous) + 1);
                    if (++next == 1 << width && width < 12)
                        ++width;
                }
                previous = code;
            }
        }
    }
    return pixels;
}

// True when no frame of the GIF expands past maxFramePixels.
bool GifFramesBounded(const QByteArray& bytes, qint64 maxFramePixels)
{
    GifBlocks gif(bytes);
    gif.Skip(10); // signature, screen size
    const int screenFlags = gif.Byte();
    gif.Skip(2);
    gif.SkipColours(screenFlags);
    while (gif.Has(1)) {
        const int introducer = gif.Byte();
        if (introducer == '!') {
            gif.Skip(1);
            gif.SubBlocks();
        } else if (introducer == ',') {
            gif.Skip(8);
            gif.SkipColours(gif.Byte());
            const int minCodeSize = gif.Byte();
            const std::optional<qint64> pixels = GifFramePixels(gif.SubBlocks(), minCodeSize, maxFramePixels);
            if (!pixels || *pixels > maxFramePixels)
                return false;
        } else {
            break; // the end, or something the decoder stops at
        }
    }
    return true;
}

} // namespace

std::optional<PictureFormat> PictureFormatOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    if (bytes.startsWith(kPngSignature))
        return PictureFormat::Png;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return PictureFormat::Gif;
    return std::nullopt;
}

std::optional<QByteArray> DecodableBytes(const QByteArray& bytes, PictureFormat format, qint64 maxFramePixels)
{
    switch (format) {
    case PictureFormat::Jpeg:
        if (JpegScans(bytes) > kMaxJpegScans)
            return std::nullopt;
        return bytes;
    case PictureFormat::Png:
        return PngWithoutTexts(bytes);
    case PictureFormat::Gif:
        if (!GifFramesBounded(bytes, maxFramePixels))
            return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}
