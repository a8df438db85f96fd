#include "platform/IniProfile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include "platform/GbkText.h"

// The file is kept as lines of GBK bytes. A line break can never be part of a two- or four-byte
// GBK character, and neither can '[' start one, so lines and headers are found in the bytes;
// only the names, keys and values asked for are decoded. Lines that are not touched are written
// back as they were read.

namespace {

bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString Decode(const QByteArray& bytes)
{
    return IsAscii(bytes) ? QString::fromLatin1(bytes) : DecodeGbk(bytes);
}

QList<QByteArray> ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsBlank(const QByteArray& line)
{
    for (char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return DecodeGbk(line).trimmed().isEmpty();
        if (!IsAsciiSpace(c))
            return false;
    }
    return true;
}

// The section name of a "[section]" line, or nothing for any other line.
std::optional<QString> SectionOf(const QByteArray& line)
{
    for (char c : line) {
        if (IsAsciiSpace(c))
            continue;
        if (c != '[' && static_cast<unsigned char>(c) < 0x80)
            return std::nullopt;
        break;
    }
    const QString trimmed = Decode(line).trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The key of a "key=value" line, or nothing.
std::optional<QString> KeyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || SectionOf(line))
        return std::nullopt;
    return Decode(line.left(equals)).trimmed();
}

// Sections and keys are compared without regard to case.
QString Folded(const QString& name)
{
    return name.toCaseFolded();
}

// Lines [begin, end) of a section: begin is its header, end the next header or the end.
struct SectionSpan {
    qsizetype begin = -1;
    qsizetype end = -1;
};

// Every section by its folded name; of sections with the same name only the first counts.
QHash<QString, SectionSpan> FindSections(const QList<QByteArray>& lines)
{
    QHash<QString, SectionSpan> sections;
    SectionSpan* open = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = SectionOf(lines[i]);
        if (!name)
            continue;
        if (open)
            open->end = i;
        open = nullptr;
        const QString folded = Folded(*name);
        if (!sections.contains(folded))
            open = &sections.insert(folded, SectionSpan{i, -1}).value();
    }
    if (open)
        open->end = lines.size();
    return sections;
}

// The line of every key of the section by its folded name; of keys with the same name only the
// first counts.
QHash<QString, qsizetype> FindKeys(const QList<QByteArray>& lines, SectionSpan span)
{
    QHash<QString, qsizetype> keys;
    for (qsizetype i = span.begin + 1; i < span.end; ++i) {
        const std::optional<QString> name = KeyOf(lines[i]);
        if (name && !keys.contains(Folded(*name)))
            keys.insert(Folded(*name), i);
    }
    return keys;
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

bool WriteLines(const QString& path, const QList<QByteArray>& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    qsizetype size = 0;
    for (const QByteArray& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QByteArray& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    file.write(bytes);
    return file.commit();
}

// The entries of one section being written: found once, then kept up to date with every change.
class SectionEditor {
public:
    SectionEditor(QList<QByteArray>& lines, const QString& section)
        : lines_(lines)
        , name_(OneLine(section))
    {
        const QHash<QString, SectionSpan> sections = FindSections(lines_);
        span_ = sections.value(Folded(name_));
        if (span_.begin < 0)
            return;
        keys_ = FindKeys(lines_, span_);
        insertAt_ = span_.end;
        while (insertAt_ > span_.begin + 1 && IsBlank(lines_[insertAt_ - 1]))
            --insertAt_;
    }

    bool Exists() const { return span_.begin >= 0; }

    // Puts "key=value" in place of the key's line, after the section's last entry, or in a new
    // section at the end of the file.
    void Set(const QString& key, const QString& value)
    {
        const QString keyName = OneLine(key);
        const QByteArray entry = EncodeGbk(keyName + QLatin1Char('=') + OneLine(value));
        if (!Exists() || detached_)
            AppendSection();
        const auto found = keys_.constFind(Folded(keyName));
        if (found != keys_.constEnd()) {
            lines_[*found] = entry;
            return;
        }
        lines_.insert(insertAt_, entry);
        // An entry that reads as a header ends the section: later entries go before it.
        if (const std::optional<QString> name = KeyOf(entry)) {
            if (!keys_.contains(Folded(*name)))
                keys_.insert(Folded(*name), insertAt_);
            ++insertAt_;
        }
    }

    // Deletes the key's line, if the section has one; returns whether it did.
    bool Remove(const QString& key)
    {
        const auto found = keys_.constFind(Folded(OneLine(key)));
        if (!Exists() || found == keys_.constEnd())
            return false;
        lines_.removeAt(*found);
        return true;
    }

    void RemoveSection() { lines_.remove(span_.begin, span_.end - span_.begin); }

private:
    void AppendSection()
    {
        const QByteArray header = EncodeGbk(QLatin1Char('[') + name_ + QLatin1Char(']'));
        lines_.append(header);
        span_ = {lines_.size() - 1, lines_.size()};
        insertAt_ = lines_.size();
        keys_.clear();
        // A name that does not read back as itself is never found again: every entry gets a
        // section of its own.
        const std::optional<QString> readBack = SectionOf(header);
        detached_ = !readBack || Folded(*readBack) != Folded(name_);
    }

    QList<QByteArray>& lines_;
    QString name_;
    SectionSpan span_;
    QHash<QString, qsizetype> keys_;
    qsizetype insertAt_ = -1;
    bool detached_ = false;
};

} // namespace

struct ProfileSnapshot::Content {
    QList<QByteArray> lines;
    QHash<QString, SectionSpan> sections;
    QHash<QString, QHash<QString, qsizetype>> keys; // filled per section when first read
};

ProfileSnapshot::ProfileSnapshot(const QString& path)
    : content_(std::make_unique<Content>())
{
    content_->lines = ReadLines(path);
    content_->sections = FindSections(content_->lines);
}

ProfileSnapshot::~ProfileSnapshot() = default;

QString ProfileSnapshot::Value(const QString& section, const QString& key, const QString& defaultValue,
                               int bufferBytes) const
{
    const QString sectionName = Folded(section);
    const auto span = content_->sections.constFind(sectionName);
    if (span == content_->sections.constEnd())
        return defaultValue;
    auto keys = content_->keys.find(sectionName);
    if (keys == content_->keys.end())
        keys = content_->keys.insert(sectionName, FindKeys(content_->lines, *span));
    const auto line = keys->constFind(Folded(key));
    if (line == keys->constEnd())
        return defaultValue;
    const QByteArray& text = content_->lines[*line];
    const QString value = Decode(text.mid(text.indexOf('=') + 1)).trimmed();
    return CutToBytes(value, bufferBytes - 1);
}

bool WriteProfileString(const QString& path, const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value)
{
    QList<QByteArray> lines = ReadLines(path);
    SectionEditor editor(lines, section);
    if (!key) {
        if (!editor.Exists())
            return true;
        editor.RemoveSection();
    } else if (!value) {
        if (!editor.Remove(*key))
            return true;
    } else {
        editor.Set(*key, *value);
    }
    return WriteLines(path, lines);
}

bool WriteProfileStrings(const QString& path, const QString& section, const QList<QPair<QString, QString>>& entries)
{
    QList<QByteArray> lines = ReadLines(path);
    SectionEditor editor(lines, section);
    for (const auto& [key, value] : entries)
        editor.Set(key, value);
    return WriteLines(path, lines);
}
