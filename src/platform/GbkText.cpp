/*
 * Converts between QString and GBK bytes through iconv, using UTF-16LE on the Qt side. Encoding
 * feeds one character at a time (one or two UTF-16 units), so a character GBK lacks becomes a
 * single '?'. Decoding converts the whole buffer and, at each byte iconv rejects, writes U+FFFD
 * and skips that byte. When a conversion cannot be opened, both directions fall back to Latin-1.
 */
#include "platform/GbkText.h"

#include <iconv.h>

#include <cerrno>

namespace {

constexpr const char* kGbk = "GBK";
constexpr const char* kDecodedGbk = "GB18030";
constexpr const char* kUtf16 = "UTF-16LE";
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

class Converter {
public:
    Converter(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != kNoConversion; }

    // Converts as much as possible; returns false when the input stops at a byte that cannot
    // be converted, leaving in/inLeft at that byte.
    bool Convert(char*& in, size_t& inLeft, QByteArray& out)
    {
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
            // E2BIG only means the 256-byte buffer filled; its output is already appended, so the
            // loop goes on with what is left. Any other error stops with `in` at the rejected
            // byte.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

} // namespace

QByteArray EncodeGbk(const QString& text)
{
    QByteArray result;
    Converter converter(kGbk, kUtf16);
    if (!converter.valid())
        return text.toLatin1();
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate with a unit after it goes to iconv together with that unit. A lone high
        // surrogate at the end goes alone, fails as incomplete and becomes '?'.
        qsizetype units = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray utf16(reinterpret_cast<const char*>(text.constData() + i), units * 2);
        char* in = utf16.data();
        size_t inLeft = static_cast<size_t>(utf16.size());
        if (!converter.Convert(in, inLeft, result))
            result.append('?');
        i += units;
    }
    return result;
}

QString DecodeGbk(const QByteArray& bytes)
{
    Converter converter(kUtf16, kDecodedGbk);
    if (!converter.valid())
        return QString::fromLatin1(bytes);
    QByteArray utf16;
    QByteArray input = bytes;
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    // Each failure skips exactly one byte, so the byte after it is tried again as the start of a
    // character.
    while (!converter.Convert(in, inLeft, utf16)) {
        // U+FFFD in little-endian order.
        utf16.append("\xFD\xFF", 2);
        ++in;
        --inLeft;
    }
    // Every output is whole UTF-16 units, so halving the byte count loses nothing.
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

// Opens the same two conversions as EncodeGbk and DecodeGbk. A failed open is kept as (iconv_t)-1
// and skipped by the destructor.
GbkModulesLoaded::GbkModulesLoaded()
    : encoder_(iconv_open(kGbk, kUtf16))
    , decoder_(iconv_open(kUtf16, kDecodedGbk))
{
}

GbkModulesLoaded::~GbkModulesLoaded()
{
    for (iconv_t conversion : {encoder_, decoder_}) {
        if (conversion != kNoConversion)
            iconv_close(conversion);
    }
}
