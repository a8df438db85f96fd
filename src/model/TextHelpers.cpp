/*
 * Measures and formats text by display width. IsSingleByteChar encodes just the first character to
 * GBK to get its width. WrapText adds up those widths to break text into lines, and WrapTextToList
 * appends them to a list box. PadRight and TrimBlanks count UTF-16 units and treat only spaces as
 * blanks.
 */
#include "model/TextHelpers.h"

#include <QListWidget>

#include "platform/GbkText.h"

namespace {

// Length of the first character in UTF-16 units (a surrogate pair counts as one character).
qsizetype FirstCharLength(QStringView text)
{
    // A lone surrogate counts as one unit.
    return (text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate()) ? 2 : 1;
}

} // namespace

bool IsSingleByteChar(const QString& text)
{
    if (text.isEmpty())
        return true;
    // An encoding of zero bytes also counts as one column.
    return EncodeGbk(text.left(FirstCharLength(text))).size() <= 1;
}

QString PadRight(const QString& text, int width)
{
    // Widths here are UTF-16 units, not display columns.
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == QLatin1Char(' '))
        ++first;
    while (end > first && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}

QStringList WrapText(const QString& text, int width)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // Anything after the first NUL is dropped.
    const QStringView body = QStringView(text).left(nul < 0 ? text.size() : nul);
    QStringList lines;
    qsizetype pieceStart = 0;
    int columns = 0;
    for (qsizetype i = 0; i < body.size();) {
        const qsizetype length = FirstCharLength(body.mid(i));
        columns += IsSingleByteChar(body.mid(i, length).toString()) ? 1 : 2;
        i += length;
        // A line can pass the width. With width 5, "abcd中e" reaches 6 columns at 中, giving "
        // abcd中" and then " e".
        if (columns >= width || i == body.size()) {
            lines.append(QLatin1Char(' ') + body.mid(pieceStart, i - pieceStart).toString());
            pieceStart = i;
            columns = 0;
        }
    }
    return lines;
}

void WrapTextToList(QListWidget& list, const QString& text, int width)
{
    list.addItems(WrapText(text, width));
}
