/*
 * Decodes HTML character references by scanning for each '&' and trying to read a reference after
 * it. A reference is either numeric, in decimal or hexadecimal, or one of a fixed table of names.
 * A matched reference is replaced by its character, and the scan resumes after its ';'. An
 * unmatched '&' is copied as is, and the scan resumes at the next character, so "a & b" passes
 * through unchanged.
 */
#include "platform/HtmlReferences.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

struct NamedReference {
    const char* name;
    char16_t character;
};

const NamedReference kNamed[] = {
    {"amp", u'&'},       {"lt", u'<'},        {"gt", u'>'},        {"quot", u'"'},      {"apos", u'\''},
    {"nbsp", u'\u00A0'}, {"copy", u'\u00A9'}, {"reg", u'\u00AE'},  {"trade", u'\u2122'}, {"middot", u'\u00B7'},
    {"bull", u'\u2022'}, {"hellip", u'\u2026'}, {"mdash", u'\u2014'}, {"ndash", u'\u2013'}, {"laquo", u'\u00AB'},
    {"raquo", u'\u00BB'}, {"ldquo", u'\u201C'}, {"rdquo", u'\u201D'}, {"lsquo", u'\u2018'}, {"rsquo", u'\u2019'},
    {"times", u'\u00D7'}, {"divide", u'\u00F7'}, {"yen", u'\u00A5'}, {"euro", u'\u20AC'}, {"pound", u'\u00A3'},
    {"cent", u'\u00A2'}, {"deg", u'\u00B0'},  {"plusmn", u'\u00B1'}, {"sect", u'\u00A7'}, {"para", u'\u00B6'},
    {"ensp", u'\u2002'}, {"emsp", u'\u2003'}, {"thinsp", u'\u2009'}, {"shy", u'\u00AD'},
};

// The longest reference read: "&#x10FFFF;" and the longest name above.
constexpr qsizetype kLongest = 10;

// The code point of a numeric reference's digits; U+FFFD for one that is no character.
char32_t CodePoint(QStringView digits, int base)
{
    bool ok = false;
    const uint value = digits.toUInt(&ok, base);
    // toUInt fails on stray characters or too many digits, so "&#12a;" still decodes, to U+FFFD,
    // rather than staying as text. Zero, values past U+10FFFF and the surrogates D800 to DFFF give
    // U+FFFD as well.
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    return value;
}

// The reference at the start of `text` (after its '&'), and how many characters it takes.
std::optional<std::pair<QString, qsizetype>> Reference(QStringView text)
{
    // Only the first kLongest characters are searched for ';', so a longer candidate is no
    // reference. An end of 0 is the empty "&;". E.g. for "#x4E2D;" the ';' is at 6, so the body is
    // "#x4E2D" and the reference takes 7 characters.
    const qsizetype end = text.left(kLongest).indexOf(QLatin1Char(';'));
    if (end <= 0)
        return std::nullopt;
    const QStringView body = text.left(end);
    if (body.startsWith(QLatin1Char('#'))) {
        const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
        const QStringView digits = body.mid(hex ? 2 : 1);
        // "&#;" and "&#x;" have no digits and stay as text.
        if (digits.isEmpty())
            return std::nullopt;
        const char32_t point = CodePoint(digits, hex ? 16 : 10);
        return std::make_pair(QString::fromUcs4(&point, 1), end + 1);
    }
    // Names match case-sensitively, by a linear search through the 34 table entries.
    const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                    [body](const NamedReference& r) { return body == QLatin1String(r.name); });
    if (named == std::end(kNamed))
        return std::nullopt;
    return std::make_pair(QString(QChar(named->character)), end + 1);
}

} // namespace

QString DecodeReferences(QStringView text)
{
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), at);
        if (amp < 0) {
            decoded += text.mid(at);
            break;
        }
        decoded += text.mid(at, amp - at);
        const auto reference = Reference(text.mid(amp + 1));
        if (reference) {
            decoded += reference->first;
            // The count covers the body and its ';', so `at` lands just past the ';'.
            at = amp + 1 + reference->second;
        } else {
            decoded += QLatin1Char('&');
            // Resuming right after the '&' lets the next '&' start a reference, e.g. "&&amp;"
            // gives "&&".
            at = amp + 1;
        }
    }
    return decoded;
}
