/*
 * Rewrites an inline style from scratch. Each semicolon-separated declaration is split at its
 * first colon, and its value must pass the plain-character check. Only a short list of properties
 * is kept, with font sizes and spacings first bounded by number. BoundedLength separately clamps a
 * length attribute to its leading digits.
 */
#include "platform/BoundedStyle.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

bool OneOf(QStringView name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [name](const char* n) { return name == QLatin1String(n); });
}

bool IsPlainValue(QStringView value)
{
    // Quotes, commas, parentheses and spaces of colours and font lists pass, but colons, slashes
    // and any non-ASCII character do not.
    if (value.isEmpty() || value.size() > 64)
        return false;
    return std::all_of(value.begin(), value.end(), [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringView(u"#%.,()'\" -").contains(c));
    });
}

// A font size within kMaxFontPixels, as written or as a keyword; none beyond it.
std::optional<QString> FontSize(QStringView value)
{
    static const QRegularExpression number(QStringLiteral("^(\\d{1,6}(?:\\.\\d{1,3})?)(px|pt|em|%)?$"));
    const auto match = number.match(value.toString());
    // A value that is not a number passes as a keyword only when it is all lower-case letters and
    // hyphens; its size is not checked.
    if (!match.hasMatch())
        return std::all_of(value.begin(), value.end(), [](QChar c) { return c.isLower() || c == QLatin1Char('-'); })
                   ? std::optional<QString>(value.toString())
                   : std::nullopt;
    const double size = match.capturedView(1).toDouble();
    const QStringView unit = match.capturedView(2);
    // A unitless number counts as pixels, em as 16 px and per cent as a share of 16 px. So 54pt is
    // 72 px and kept, 5em is 80 px and dropped, and 400% is 64 px and kept.
    const double pixels = unit == QLatin1String("em")  ? size * 16
                          : unit == QLatin1String("%") ? size * 16 / 100
                          : unit == QLatin1String("pt") ? size * 4 / 3
                                                        : size;
    if (pixels > kMaxFontPixels)
        return std::nullopt;
    return value.toString();
}

// Margins and paddings of a few pixels, one to four of them; none beyond kMaxSpacingPixels.
std::optional<QString> Spacing(QStringView value)
{
    static const QRegularExpression lengths(QStringLiteral("^(\\d{1,6}(px)?)( \\d{1,6}(px)?){0,3}$"));
    if (!lengths.match(value.toString()).hasMatch())
        return std::nullopt;
    for (QStringView length : value.split(QLatin1Char(' '))) {
        // The regex allows one to four lengths joined by single spaces, so splitting on one space
        // yields each of them; "4px 40" is dropped because 40 exceeds kMaxSpacingPixels.
        if (length.left(length.size() - (length.endsWith(QLatin1String("px")) ? 2 : 0)).toInt() > kMaxSpacingPixels)
            return std::nullopt;
    }
    return value.toString();
}

} // namespace

QString BoundedStyle(QStringView style)
{
    QString written;
    for (QStringView declaration : style.split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString property = declaration.left(colon).trimmed().toString().toLower();
        const QStringView value = declaration.mid(colon + 1).trimmed();
        if (!IsPlainValue(value))
            continue;
        std::optional<QString> kept;
        // Margin and padding are kept only under their ten listed names, and other properties with
        // these prefixes are dropped; the remaining listed properties keep their value as written.
        if (property == QLatin1String("font-size"))
            kept = FontSize(value);
        else if (property.startsWith(QLatin1String("margin")) || property.startsWith(QLatin1String("padding")))
            kept = OneOf(property, {"margin", "margin-top", "margin-bottom", "margin-left", "margin-right", "padding",
                                    "padding-top", "padding-bottom", "padding-left", "padding-right"})
                       ? Spacing(value)
                       : std::nullopt;
        else if (OneOf(property, {"color", "background-color", "font-weight", "font-style", "font-family",
                                  "text-decoration", "text-align", "vertical-align"}))
            kept = value.toString();
        // The property is written in lower case with no space after the colon, and declarations
        // are joined with "; ". So "Color: red; width: 900px" becomes "color:red", and the result
        // is empty when nothing is kept.
        if (kept)
            written += (written.isEmpty() ? QString() : QStringLiteral("; ")) + property + QLatin1Char(':') + *kept;
    }
    return written;
}

QString BoundedLength(QStringView value, int largest)
{
    value = value.trimmed();
    qint64 length = 0;
    qsizetype digits = 0;
    while (digits < value.size() && value[digits].unicode() < 0x80 && value[digits].isDigit()) {
        // Clamping at each digit keeps the length at most `largest`, so a long run of digits
        // cannot overflow. With 4096, "99999px" gives 4096, "150%" gives 100% and "12.5" gives 12.
        length = std::min<qint64>(length * 10 + value[digits].digitValue(), largest);
        ++digits;
    }
    if (digits == 0)
        return QString();
    if (digits < value.size() && value[digits] == QLatin1Char('%'))
        return QString::number(std::min<qint64>(length, 100)) + QLatin1Char('%');
    return QString::number(length);
}
