/*
 * Reads an X window dump from a file into a QImage without any X request. The fixed big-endian
 * header is read first and checked for 24-bit true-colour pixels of 32 bits, least significant
 * byte first. The pixels are then read from past the header and colour map and copied row by row
 * into an RGB32 image.
 */
#include "XwdScreen.h"

#include <QFile>

#include <cstring>

namespace {

// The header's 32-bit fields, in the order the dump format writes them.
enum XwdField {
    kHeaderSize = 0,
    kPixmapDepth = 3,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19,
    kFieldCount = 25,
};
constexpr int kColourEntryBytes = 12;
constexpr quint32 kLeastSignificantFirst = 0;
constexpr quint32 kLargestSide = 16384;

// Fields are big-endian whatever the pixel byte order: the bytes 00 00 04 00 read as 1024.
quint32 Field(const uchar* header, int field)
{
    const uchar* p = header + 4 * field;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

} // namespace

QImage ReadXwdScreen(const QString& file)
{
    QFile dump(file);
    if (!dump.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = dump.read(4 * kFieldCount);
    if (header.size() != 4 * kFieldCount)
        return {};
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    const quint32 width = Field(h, kWidth);
    const quint32 height = Field(h, kHeight);
    const quint32 bytesPerLine = Field(h, kBytesPerLine);
    // Only this one layout matches RGB32 byte for byte, so any other format is refused rather than
    // converted. The 16384 bound keeps 4 × width and each row offset well inside int and qint64.
    if (Field(h, kPixmapDepth) != 24 || Field(h, kBitsPerPixel) != 32 || Field(h, kByteOrder) != kLeastSignificantFirst
        || Field(h, kRedMask) != 0xff0000 || Field(h, kGreenMask) != 0xff00 || Field(h, kBlueMask) != 0xff
        || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || bytesPerLine < 4 * width)
        return {};
    // The pixels start after the whole header, whose size field may exceed the 100 bytes read, and
    // after the colour map of 12 bytes per entry. For a 104-byte header and no colours they start
    // at 104.
    const qint64 pixels = qint64(Field(h, kHeaderSize)) + qint64(Field(h, kColourCount)) * kColourEntryBytes;
    if (!dump.seek(pixels))
        return {};
    const QByteArray bytes = dump.read(qint64(bytesPerLine) * height);
    if (bytes.size() != qint64(bytesPerLine) * height)
        return {};
    // Least significant byte first, red in 0xff0000: the pixels as RGB32 holds them.
    QImage screen(int(width), int(height), QImage::Format_RGB32);
    // Each row copies only 4 × width bytes, skipping any padding up to bytesPerLine.
    for (int y = 0; y < screen.height(); ++y)
        std::memcpy(screen.scanLine(y), bytes.constData() + qint64(y) * bytesPerLine, 4 * width);
    return screen;
}
