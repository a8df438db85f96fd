#include "platform/IniProfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "platform/GbkText.h"

namespace {

struct IniLines {
    QStringList lines;
    bool exists = false;
};

IniLines ReadLines(const QString& path)
{
    IniLines result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.exists = true;
    result.lines = DecodeGbk(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : result.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!result.lines.isEmpty() && result.lines.last().isEmpty())
        result.lines.removeLast();
    return result;
}

// The section name of a "[section]" line, or nothing for any other line.
std::optional<QString> SectionOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The key of a "key=value" line, or nothing.
std::optional<QString> KeyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || SectionOf(line))
        return std::nullopt;
    return line.left(equals).trimmed();
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [begin, end) of the section: begin is its header, end the next header or the end.
struct SectionSpan {
    qsizetype begin = -1;
    qsizetype end = -1;
};

SectionSpan FindSection(const QStringList& lines, const QString& section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = SectionOf(lines[i]);
        if (!name)
            continue;
        if (span.begin >= 0) {
            span.end = i;
            return span;
        }
        if (SameName(*name, section))
            span.begin = i;
    }
    if (span.begin >= 0)
        span.end = lines.size();
    return span;
}

qsizetype FindKey(const QStringList& lines, SectionSpan span, const QString& key)
{
    for (qsizetype i = span.begin + 1; i < span.end; ++i) {
        const std::optional<QString> name = KeyOf(lines[i]);
        if (name && SameName(*name, key))
            return i;
    }
    return -1;
}

QString OneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The text cut to at most `limit` bytes of GBK, at a character boundary.
QString CutToBytes(const QString& text, int limit)
{
    const QByteArray bytes = EncodeGbk(text);
    if (bytes.size() <= limit)
        return text;
    qsizetype kept = 0;
    while (kept < bytes.size()) {
        const qsizetype width = (static_cast<unsigned char>(bytes[kept]) >= 0x81 && kept + 1 < bytes.size()) ? 2 : 1;
        if (kept + width > limit)
            break;
        kept += width;
    }
    return DecodeGbk(bytes.left(kept));
}

bool WriteLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    file.write(EncodeGbk(text));
    return file.commit();
}

} // namespace

QString GetProfileString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, int bufferBytes)
{
    const IniLines ini = ReadLines(path);
    const SectionSpan span = FindSection(ini.lines, section);
    if (span.begin < 0)
        return defaultValue;
    const qsizetype line = FindKey(ini.lines, span, key);
    if (line < 0)
        return defaultValue;
    const QString& text = ini.lines[line];
    const QString value = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
    return CutToBytes(value, bufferBytes - 1);
}

namespace {

// Puts "key=value" into the section of the lines: in place of the key's line, at the end of the
// section's entries, or in a new section at the end.
void SetEntry(QStringList& lines, const QString& sectionName, const QString& key, const QString& value)
{
    const QString keyName = OneLine(key);
    const SectionSpan span = FindSection(lines, sectionName);
    const qsizetype line = span.begin < 0 ? -1 : FindKey(lines, span, keyName);
    const QString entry = keyName + QLatin1Char('=') + OneLine(value);
    if (line >= 0) {
        lines[line] = entry;
    } else if (span.begin >= 0) {
        qsizetype insertAt = span.end;
        while (insertAt > span.begin + 1 && lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, entry);
    } else {
        lines.append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
        lines.append(entry);
    }
}

} // namespace

bool WriteProfileString(const QString& path, const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value)
{
    IniLines ini = ReadLines(path);
    const QString sectionName = OneLine(section);
    const SectionSpan span = FindSection(ini.lines, sectionName);
    if (!key) {
        if (span.begin < 0)
            return true;
        ini.lines.remove(span.begin, span.end - span.begin);
        return WriteLines(path, ini.lines);
    }
    if (!value) {
        const qsizetype line = span.begin < 0 ? -1 : FindKey(ini.lines, span, OneLine(*key));
        if (line < 0)
            return true;
        ini.lines.removeAt(line);
        return WriteLines(path, ini.lines);
    }
    SetEntry(ini.lines, sectionName, *key, *value);
    return WriteLines(path, ini.lines);
}

bool WriteProfileStrings(const QString& path, const QString& section, const QList<QPair<QString, QString>>& entries)
{
    IniLines ini = ReadLines(path);
    const QString sectionName = OneLine(section);
    for (const auto& [key, value] : entries)
        SetEntry(ini.lines, sectionName, key, value);
    return WriteLines(path, ini.lines);
}
