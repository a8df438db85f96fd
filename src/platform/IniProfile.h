#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

#include "platform/RegularFile.h"

// Profile strings in INI files: "[section]" lines and "key=value" lines, GBK text, sections and
// keys compared without regard to case, spaces around keys and values ignored.

// The files a profile lives in: a regular file of at most `maxBytes`, a symbolic link under its
// name followed or refused as `links` says. Anything else under the name is a file that cannot be
// read: it reads as a missing file does, and nothing is written to it, so that a write never
// replaces what it could not read.
struct ProfileLimits {
    qint64 maxBytes = 0;
    RegularFile::Links links = RegularFile::Links::Refuse;
};

// One reading of an INI file, for reading many of its keys: the file is read and split into its
// sections once, and each section's keys are found when the section is first asked for.
class ProfileSnapshot {
public:
    ProfileSnapshot(const QString& path, ProfileLimits limits);
    ~ProfileSnapshot();
    ProfileSnapshot(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

    // The value of the key in the section, or `defaultValue` when the file, the section or the key
    // does not exist. A value longer than `bufferBytes` - 1 bytes of GBK is cut to that length
    // (never inside a two-byte character), as a reader with a buffer of that size would get it.
    QString Value(const QString& section, const QString& key, const QString& defaultValue, int bufferBytes) const;

private:
    struct Content;
    std::unique_ptr<Content> content_;
};

// Writes `value` under `key` in `section`, creating the file, the section and the key as needed.
// Without a value the key is deleted; without a key the whole section is deleted. Line breaks in
// the section, key or value are written as spaces, so a value can never add lines of its own.
// The file is replaced in one step; the lines it does not change are written back byte for byte,
// every line ending in CR LF. A new section in a file whose every line already ends in CR LF is
// appended to the file instead, which gives the same bytes. Returns false when the file cannot be
// read or written.
bool WriteProfileString(const QString& path, ProfileLimits limits, const QString& section,
                        const std::optional<QString>& key, const std::optional<QString>& value);

// Writes every key and value of `entries` into `section` as WriteProfileString would one by one,
// reading the file once and replacing it once. Returns false when the file cannot be read or
// written.
bool WriteProfileStrings(const QString& path, ProfileLimits limits, const QString& section,
                         const QList<QPair<QString, QString>>& entries);
