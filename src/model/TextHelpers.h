#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

// Display width of text: a character is one column wide when it is one byte in GBK, the code
// page of the lobby and the server, and two columns when it is two bytes.

// True when the first character of the text is one column wide (also for an empty text).
bool IsSingleByteChar(const QString& text);

// The text followed by spaces up to `width` characters; a text of `width` characters or more comes
// back unchanged.
QString PadRight(const QString& text, int width);

// The text without its leading and trailing blanks (spaces only; other characters are text).
QString TrimBlanks(const QString& text);

// The text cut at its first NUL and broken into lines of about `width` columns: a line ends at
// the character with which it reaches or passes `width` columns, or at the last character. Every
// line begins with one space.
QStringList WrapText(const QString& text, int width);

// Adds the lines of WrapText to the end of a list box.
void WrapTextToList(QListWidget& list, const QString& text, int width);
