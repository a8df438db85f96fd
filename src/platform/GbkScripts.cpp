/*
 * Replaces each code point outside a fixed set of Unicode scripts with U+FFFD. It works on UCS-4,
 * so a character beyond the Basic Multilingual Plane is tested and replaced as one unit, not as
 * two surrogates.
 */
#include "platform/GbkScripts.h"

#include <QList>

namespace {

bool IsGbkScript(uint character)
{
    // Common and Inherited hold digits, punctuation and combining marks, which are kept.
    switch (QChar::script(character)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

} // namespace

QString InGbkScripts(const QString& text)
{
    QList<uint> characters = text.toUcs4();
    for (uint& character : characters) {
        if (!IsGbkScript(character))
            character = QChar::ReplacementCharacter;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
}
