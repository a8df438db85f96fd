#include "chat/PhraseFile.h"

#include <QFileInfo>

#include <algorithm>

#include "model/Rounding.h"
#include "model/classIniFile.h"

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
    return std::clamp(RoundHalfEven(value), 0, kMaxPhrases);
}

QStringList ReadPhraseList(const QString& path, const QString& section)
{
    QStringList phrases;
    if (!QFileInfo(path).isFile())
        return phrases;
    classIniFile file(kPhraseFileLimits);
    file.SetINIFileName(path);
    const int count = PhraseCount(file.GetIniKey(section, QStringLiteral("num")));
    for (int i = 1; i <= count; ++i)
        phrases << file.GetIniKey(section, QString::number(i));
    return phrases;
}
