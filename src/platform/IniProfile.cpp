#include "platform/IniProfile.h"

#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <unistd.h>

#include "platform/GbkText.h"

// The file is kept as GBK bytes. A line break can never be part of a two- or four-byte GBK
// character, and neither can '[' or '=', so lines, headers and keys are found in the bytes: a
// reading splits only the section it reads into lines and decodes only what it is asked for, and
// a writing puts the section it changes back in its place between the bytes before and after it.

namespace {

bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString Decode(QByteArrayView bytes)
{
    return IsAscii(bytes) ? QString::fromLatin1(bytes) : DecodeGbk(bytes.toByteArray());
}

bool IsBlank(QByteArrayView line)
{
    for (char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return Decode(line).trimmed().isEmpty();
        if (!IsAsciiSpace(c))
            return false;
    }
    return true;
}

// The section name of a "[section]" line, or nothing for any other line.
std::optional<QString> SectionOf(QByteArrayView line)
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
std::optional<QString> KeyOf(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || SectionOf(line))
        return std::nullopt;
    return Decode(line.first(equals)).trimmed();
}

// Sections and keys are compared without regard to case.
QString Folded(const QString& name)
{
    return name.toCaseFolded();
}

// The lines of the bytes without their line ends; a last empty line is no line.
QList<QByteArray> SplitLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line.toByteArray());
        start = end + 1;
    }
    return lines;
}

// Writes the bytes with every line ending in CR LF, as they read as lines and are written back.
// Lines that already end so go out in runs as they stand: a long file is not copied to be written.
void WriteWithCrLf(QIODevice& output, QByteArrayView bytes)
{
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', end + 1)) {
        if (end > 0 && bytes[end - 1] == '\r')
            continue;
        output.write(bytes.data() + start, end - start);
        output.write("\r\n", 2);
        start = end + 1;
    }
    const QByteArrayView rest = bytes.sliced(start);
    output.write(rest.data(), rest.size());
    if (!rest.isEmpty() && !rest.endsWith('\n'))
        output.write(rest.endsWith('\r') ? "\n" : "\r\n");
}

// Bytes [begin, end) of a section: from the start of its header line to the start of the next
// header line or the end of the file.
struct ByteSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
};

struct ProfileBytes {
    bool readable = true; // false: something other than a missing file or one within the limits
    QByteArray bytes;
    QHash<QString, ByteSpan> sections; // by folded name; of sections with one name the first counts
    bool crLfThroughout = true; // every line, the last one too, ends in CR LF
};

ProfileBytes ReadProfile(const QString& path, ProfileLimits limits)
{
    ProfileBytes file;
    std::optional<QByteArray> read = ReadRegularFile(path, limits.maxBytes, limits.links);
    if (!read) {
        file.readable = false;
        return file;
    }
    file.bytes = std::move(*read);
    const QByteArrayView bytes(file.bytes);
    ByteSpan* open = nullptr;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (end == bytes.size() || end == start || bytes[end - 1] != '\r')
            file.crLfThroughout = false;
        if (const std::optional<QString> name = SectionOf(bytes.sliced(start, end - start))) {
            if (open)
                open->end = start;
            open = nullptr;
            const QString folded = Folded(*name);
            if (!file.sections.contains(folded))
                open = &file.sections.insert(folded, ByteSpan{start, -1}).value();
        }
        start = end + 1;
    }
    if (open)
        open->end = bytes.size();
    return file;
}

// The line of every key of a section's lines (its header first) by its folded name; of keys
// with one name the first counts.
QHash<QString, qsizetype> FindKeys(const QList<QByteArray>& lines)
{
    QHash<QString, qsizetype> keys;
    for (qsizetype i = 1; i < lines.size(); ++i) {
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

// One section of a file being written: its lines (none when the file has no such section; a new
// one goes at the end of the file), kept up to date with every change and written back in place.
class SectionEditor {
public:
    SectionEditor(const QString& path, ProfileLimits limits, const QString& section)
        : file_(ReadProfile(path, limits))
        , name_(OneLine(section))
    {
        span_ = file_.sections.value(Folded(name_), ByteSpan{file_.bytes.size(), file_.bytes.size()});
        lines_ = SplitLines(QByteArrayView(file_.bytes).sliced(span_.begin, span_.end - span_.begin));
        exists_ = !lines_.isEmpty();
        existed_ = exists_;
        if (!exists_)
            return;
        keys_ = FindKeys(lines_);
        insertAt_ = lines_.size();
        while (insertAt_ > 1 && IsBlank(lines_[insertAt_ - 1]))
            --insertAt_;
    }

    // A file that could not be read is not written: whatever lies under its name stays as it is.
    // The name was checked as the file was read, just before writing; only a process that may
    // already write the folder could change it in between.
    bool Readable() const { return file_.readable; }

    bool Exists() const { return exists_; }

    // Puts "key=value" in place of the key's line, after the section's last entry, or in a new
    // section at the end of the file.
    void Set(const QString& key, const QString& value)
    {
        const QString keyName = OneLine(key);
        const QByteArray entry = EncodeGbk(keyName + QLatin1Char('=') + OneLine(value));
        if (!exists_ || detached_)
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
        if (found == keys_.constEnd())
            return false;
        lines_.removeAt(*found);
        return true;
    }

    void RemoveSection() { lines_.clear(); }

    // Writes the section back. When the section is new and every line of the file already ends in
    // CR LF, a replacement would be the file as it is with the section after it: the section's
    // bytes are appended to the file instead of writing the whole file again. Otherwise the file
    // is replaced in one step: the bytes before and after the section as they were (every line
    // ending in CR LF), the section's lines between them.
    bool Write(const QString& path) const
    {
        const QByteArray section = SectionBytes();
        if (!existed_ && !file_.bytes.isEmpty() && file_.crLfThroughout)
            return Append(path, section);
        QSaveFile output(path);
        if (!output.open(QIODevice::WriteOnly))
            return false;
        const QByteArrayView bytes(file_.bytes);
        WriteWithCrLf(output, bytes.first(span_.begin));
        output.write(section);
        WriteWithCrLf(output, bytes.sliced(span_.end));
        return output.commit();
    }

private:
    QByteArray SectionBytes() const
    {
        QByteArray bytes;
        for (const QByteArray& line : lines_) {
            bytes += line;
            bytes += "\r\n";
        }
        return bytes;
    }

    // Adds the bytes to the end of the file and waits until they are on the disk, as a replacement
    // does; a failed append is cut off again, so the file stays as it was read.
    bool Append(const QString& path, const QByteArray& bytes) const
    {
        QFile output(path);
        if (!output.open(QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered))
            return false;
        if (output.write(bytes) == bytes.size() && ::fdatasync(output.handle()) == 0)
            return true;
        output.resize(file_.bytes.size());
        return false;
    }

    void AppendSection()
    {
        const QByteArray header = EncodeGbk(QLatin1Char('[') + name_ + QLatin1Char(']'));
        lines_.append(header);
        exists_ = true;
        insertAt_ = lines_.size();
        keys_.clear();
        // A name that does not read back as itself is never found again: every entry gets a
        // section of its own.
        const std::optional<QString> readBack = SectionOf(header);
        detached_ = !readBack || Folded(*readBack) != Folded(name_);
    }

    ProfileBytes file_;
    QString name_;
    ByteSpan span_;
    QList<QByteArray> lines_;
    QHash<QString, qsizetype> keys_;
    qsizetype insertAt_ = 0;
    bool exists_ = false;
    bool existed_ = false; // the section was in the file as it was read
    bool detached_ = false;
};

} // namespace

struct ProfileSnapshot::Content {
    struct Section {
        QList<QByteArray> lines;
        QHash<QString, qsizetype> keys;
    };
    ProfileBytes file;
    QHash<QString, Section> read; // the sections read so far
};

ProfileSnapshot::ProfileSnapshot(const QString& path, ProfileLimits limits)
    : content_(std::make_unique<Content>())
{
    content_->file = ReadProfile(path, limits);
}

ProfileSnapshot::~ProfileSnapshot() = default;

QString ProfileSnapshot::Value(const QString& section, const QString& key, const QString& defaultValue,
                               int bufferBytes) const
{
    const QString sectionName = Folded(section);
    const auto span = content_->file.sections.constFind(sectionName);
    if (span == content_->file.sections.constEnd())
        return defaultValue;
    auto read = content_->read.find(sectionName);
    if (read == content_->read.end()) {
        Content::Section lines;
        lines.lines = SplitLines(QByteArrayView(content_->file.bytes).sliced(span->begin, span->end - span->begin));
        lines.keys = FindKeys(lines.lines);
        read = content_->read.insert(sectionName, lines);
    }
    const auto line = read->keys.constFind(Folded(key));
    if (line == read->keys.constEnd())
        return defaultValue;
    const QByteArray& text = read->lines[*line];
    const QString value = Decode(QByteArrayView(text).sliced(text.indexOf('=') + 1)).trimmed();
    return CutToBytes(value, bufferBytes - 1);
}

bool WriteProfileString(const QString& path, ProfileLimits limits, const QString& section,
                        const std::optional<QString>& key, const std::optional<QString>& value)
{
    SectionEditor editor(path, limits, section);
    if (!editor.Readable())
        return false;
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
    return editor.Write(path);
}

bool WriteProfileStrings(const QString& path, ProfileLimits limits, const QString& section,
                         const QList<QPair<QString, QString>>& entries)
{
    SectionEditor editor(path, limits, section);
    if (!editor.Readable())
        return false;
    for (const auto& [key, value] : entries)
        editor.Set(key, value);
    return editor.Write(path);
}
