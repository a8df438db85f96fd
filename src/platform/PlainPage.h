#pragma once

#include <QFont>
#include <QString>

// A page shown as its plain text, at a cost of fonts that does not grow with what the text holds:
// one font that looks up no fallback fonts, over the writing systems of Chinese, Japanese, Korean
// and Latin text. The characters of other writing systems show as U+FFFD, and those the font lacks
// as boxes.
QString PlainPageHtml(const QString& text);
QFont PlainPageFont(QFont font);
