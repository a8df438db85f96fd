/*
 * Encodes images as a looping GIF89a: each frame is scaled to the first frame's size, reduced to
 * at most 256 colours and written with a local colour table. The pixel data are LZW in form only:
 * each pixel is its own 9-bit code, and a clear code every 128 pixels restarts the decoder's
 * table, so codes never widen.
 */
#include "GifWriter.h"

namespace {

constexpr int kCodeBits = 9;      // codes of 8-bit pixels, never widened:
constexpr int kClearCode = 256;   // the table restarts before it could grow past 9-bit codes
constexpr int kEndCode = 257;
// After a clear the decoder adds one entry per later code: 128 pixels take its table from 258 to
// 385 entries, short of 512, where codes would widen to 10 bits.
constexpr int kPixelsPerClear = 128;
constexpr int kMaxBlock = 255;

// The low 16 bits, little-endian, as GIF stores sizes and delays.
void PutWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Packs codes least significant bit first, as GIF reads them.
class CodeStream {
public:
    void Put(int code)
    {
        // count_ is at most 7 here, so the pending bits stay within 16 and fit the 32-bit buffer.
        bits_ |= uint32_t(code) << count_;
        count_ += kCodeBits;
        while (count_ >= 8) {
            bytes_.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray Finish()
    {
        // The last partial byte goes out with zero high bits.
        if (count_ > 0)
            bytes_.append(char(bits_ & 0xFF));
        return bytes_;
    }

private:
    QByteArray bytes_;
    uint32_t bits_ = 0;
    int count_ = 0;
};

// The frame's pixels as LZW data that uses only single-pixel codes.
QByteArray PixelData(const QImage& indexed)
{
    CodeStream codes;
    // Starting at the limit puts a clear code first.
    int sinceClear = kPixelsPerClear;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            if (sinceClear == kPixelsPerClear) {
                codes.Put(kClearCode);
                sinceClear = 0;
            }
            codes.Put(line[x]);
            ++sinceClear;
        }
    }
    codes.Put(kEndCode);
    return codes.Finish();
}

void PutFrame(QByteArray& out, const QImage& frame, QSize size, int delayMs)
{
    const QImage indexed = frame.convertToFormat(QImage::Format_RGB32)
                               .scaled(size)
                               .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    out.append("\x21\xF9\x04\x00", 4); // graphic control: no transparency
    // The delay in hundredths of a second: 600 ms becomes 60.
    PutWord(out, delayMs / 10);
    // No transparent index, then the block's terminator.
    out.append("\x00\x00", 2);
    out.append('\x2C');
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, size.width());
    PutWord(out, size.height());
    out.append('\x87'); // a local colour table of 256 entries
    const QList<QRgb> colours = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Entries past the image's own colour table are written black.
        const QRgb colour = i < colours.size() ? colours[i] : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // LZW minimum code size 8, which makes the first codes 9 bits wide.
    out.append('\x08');
    const QByteArray data = PixelData(indexed);
    // Sub-blocks of at most 255 bytes, each after its length byte; the zero byte below ends the
    // data.
    for (qsizetype at = 0; at < data.size(); at += kMaxBlock) {
        const QByteArray block = data.mid(at, kMaxBlock);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\x00');
}

} // namespace

QByteArray AnimatedGif(const std::vector<QImage>& frames, int delayMs)
{
    // No frames gives an empty array, not a GIF.
    if (frames.empty())
        return {};
    const QSize size = frames.front().size();
    QByteArray out("GIF89a");
    PutWord(out, size.width());
    PutWord(out, size.height());
    out.append("\x00\x00\x00", 3); // no global colour table
    // The NETSCAPE2.0 application extension with loop count 0, which loops for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& frame : frames)
        PutFrame(out, frame, size, delayMs);
    // The GIF trailer.
    out.append('\x3B');
    return out;
}
