/*
 * Turns byte fields from frames into QStrings, and single characters back into bytes. The two
 * multi-byte readers walk the field unit by unit and hand each unit to a TextBuilder. The builder
 * queues valid ASCII bytes and GBK pairs for a single DecodeGbk call and records a fixed character
 * for every other unit. Take then interleaves the two in field order.
 */
#include "net/WireText.h"

#include "platform/GbkText.h"

#include <vector>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kEuro = 0x20AC;

bool IsGbkPair(std::uint8_t lead, std::uint8_t trail)
{
    // The lead byte must be 0x81–0xFE and the trail byte 0x40–0x7E or 0x80–0xFE. A lead of 0x80 or
    // 0xFF, or a trail of 0x7F, fails, so for example 0xB0 0x7F becomes U+FFFD.
    return lead >= 0x81 && lead <= 0xFE && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE));
}

// Collects the characters of a wire text. The valid GBK bytes are converted in one piece at the
// end; every valid unit (an ASCII byte or a GBK pair) gives exactly one character, so the
// characters standing for invalid units are put back in their places afterwards.
class TextBuilder {
public:
    void AddSingle(std::uint8_t code)
    {
        // An ASCII byte joins the GBK run. Any other single byte gets its character now: 0x80
        // becomes the euro sign and the rest become U+FFFD.
        if (code < 0x80) {
            gbk_.append(static_cast<char>(code));
            places_.push_back(kFromGbk);
        } else {
            places_.push_back(SingleByteChar(code).unicode());
        }
    }
    void AddPair(std::uint8_t lead, std::uint8_t trail)
    {
        if (IsGbkPair(lead, trail)) {
            gbk_.append(static_cast<char>(lead));
            gbk_.append(static_cast<char>(trail));
            places_.push_back(kFromGbk);
        } else {
            places_.push_back(kReplacement);
        }
    }
    QString Take() const
    {
        // Each kFromGbk place takes the next converted character. If DecodeGbk returns fewer
        // characters than there are such places, the surplus places are dropped; any extra
        // characters are appended at the end.
        const QString converted = gbk_.isEmpty() ? QString() : DecodeGbk(gbk_);
        QString text;
        text.reserve(static_cast<qsizetype>(places_.size()));
        qsizetype next = 0;
        for (char16_t place : places_) {
            if (place != kFromGbk)
                text.append(QChar(place));
            else if (next < converted.size())
                text.append(converted.at(next++));
        }
        return text + converted.mid(next);
    }

private:
    // Zero never clashes with a fixed character, because fixed places hold only the euro sign or
    // U+FFFD.
    static constexpr char16_t kFromGbk = 0;
    QByteArray gbk_;
    std::vector<char16_t> places_;
};

} // namespace

QChar SingleByteChar(std::uint8_t code)
{
    if (code < 0x80)
        return QChar(code);
    return QChar(code == 0x80 ? kEuro : kReplacement);
}

std::optional<std::uint8_t> SingleByteCode(QChar character)
{
    if (character.unicode() < 0x80)
        return static_cast<std::uint8_t>(character.unicode());
    if (character.unicode() == kEuro)
        return std::uint8_t{0x80};
    return std::nullopt;
}

QString SingleByteText(const std::uint8_t* field, int length)
{
    QString text;
    for (int i = 0; i < length && field[i] != 0; ++i)
        text.append(SingleByteChar(field[i]));
    return text;
}

QString LeadByteText(const std::uint8_t* field, int length, bool readPast)
{
    TextBuilder text;
    for (int i = 0; i < length;) {
        std::uint8_t code = field[i];
        if (code == 0)
            break;
        // For length 3 with bytes 41 42 C4, the byte C4 stands alone as U+FFFD. With readPast it
        // pairs with the byte just after the field instead.
        bool hasTrail = i + 1 < length || readPast;
        if (code >= 0x80 && hasTrail) {
            text.AddPair(code, field[i + 1]);
            i += 2;
        } else {
            text.AddSingle(code);
            i += 1;
        }
    }
    return text.Take();
}

QString BytePairText(const std::uint8_t* field, int length)
{
    TextBuilder text;
    // An odd last byte is never read. For length 5 the pairs are bytes 0–1 and 2–3, and byte 4 is
    // skipped.
    for (int i = 0; i + 1 < length && field[i] != 0; i += 2)
        text.AddPair(field[i], field[i + 1]);
    return text.Take();
}
