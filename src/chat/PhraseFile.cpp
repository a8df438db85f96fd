/*
 * Reads the quick-phrase lists: the count is parsed from the leading number of "num", then each
 * numbered key up to it is read.
 */
#include "chat/PhraseFile.h"

#include <algorithm>

#include "model/Rounding.h"

int PhraseCount(const QString& num)
{
    qsizetype end = 0;
    if (end < num.size() && (num[end] == QLatin1Char('-') || num[end] == QLatin1Char('+')))
        ++end;
    while (end < num.size() && num[end].isDigit() && num[end].unicode() < 128)
        ++end;
    if (end < num.size() && num[end] == QLatin1Char('.')) {
        ++end;
        while (end < num.size() && num[end].isDigit() && num[end].unicode() < 128)
            ++end;
    }
    bool ok = false;
    const double value = num.left(end).toDouble(&ok);
    if (!ok)
        return 0;
    // For example, "2.5" gives 2, "3.5" gives 4, "-3" gives 0 and "300" gives 255.
    return std::clamp(RoundHalfEven(value), 0, kMaxPhrases);
}

QStringList ReadPhraseList(const IniFileSnapshot& file, const QString& section)
{
    QStringList phrases;
    const int count = PhraseCount(file.GetIniKey(section, QStringLiteral("num")));
    for (int i = 1; i <= count; ++i)
        phrases << file.GetIniKey(section, QString::number(i));
    return phrases;
}
