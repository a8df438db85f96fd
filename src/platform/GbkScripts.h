#pragma once

#include <QString>

// The text with the characters of writing systems beyond those of the GBK character set (Latin,
// Greek, Cyrillic, Han, Bopomofo and the Japanese kana, and the characters common to all) written
// as U+FFFD. The panel's Chinese fonts show these writing systems without looking up other fonts,
// while the text layout looks up fallback fonts for each other writing system of each font.
QString InGbkScripts(const QString& text);
