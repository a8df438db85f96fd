#pragma once

#include <QString>

// The line with every word of the chat filter removed: each word of the fixed list in turn, every
// occurrence found left to right without overlap, exact and case-sensitive. A removal that forms
// a new occurrence of the same word leaves that one standing.
QString FilterChat(const QString& text);
