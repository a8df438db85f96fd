#pragma once

#include <QString>
#include <QStringList>

#include "model/classIniFile.h"
#include "platform/IniProfile.h"

// The quick-phrase file "chat.ini" beside the program: sections "Phrase1" and "Phrase2", each
// with a count "num" and the phrases under the keys "1" to num. The file is read, never written.

// At most this many phrases a list: the phrase number travels in one byte to the receivers.
inline constexpr int kMaxPhrases = 255;

// The largest phrase file read: two lists of 255 phrases, each value cut at 1,023 bytes, hold
// about 0.5 MiB; 2 MiB leaves room for comments and longer lines. A larger file reads as a
// missing one. A link to a phrase file is followed.
inline constexpr ProfileLimits kPhraseFileLimits{2 * 1024 * 1024, RegularFile::Links::Follow};

// The count a "num" value gives: its leading number (an optional sign, digits, an optional
// fraction; none gives 0) rounded to the nearest whole number, a half to the even one; 0 for a
// count below 1, and at most kMaxPhrases.
int PhraseCount(const QString& num);

// The phrases of one section of the phrase file as it was read (within kPhraseFileLimits), in key
// order; a missing or empty key gives an empty phrase at its place, so that a phrase's number is
// its key. Empty when the file does not exist.
QStringList ReadPhraseList(const IniFileSnapshot& file, const QString& section);
