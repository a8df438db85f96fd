/*
 * Turns a text into HTML that one font can draw, replacing each character outside the listed
 * scripts with U+FFFD, and gives that font a strategy that merges in no fallback faces.
 */
#include "platform/PlainPage.h"

#include <QTextDocument>

namespace {

bool IsShown(uint character)
{
    switch (QChar::script(character)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Han:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

} // namespace

QString PlainPageHtml(const QString& text)
{
    // Working on UCS-4 code points keeps a surrogate pair as one character, so a character beyond
    // the BMP becomes a single U+FFFD rather than two.
    QList<uint> characters = text.toUcs4();
    for (uint& character : characters) {
        if (!IsShown(character))
            character = QChar::ReplacementCharacter;
    }
    return Qt::convertFromPlainText(QString::fromUcs4(characters.constData(), characters.size()));
}

QFont PlainPageFont(QFont font)
{
    // The flag is ORed in, so the font's other style-strategy bits stay as they were.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    return font;
}
