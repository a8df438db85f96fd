#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Profile strings in INI files: "[section]" lines and "key=value" lines, GBK text, sections and
// keys compared without regard to case, spaces around keys and values ignored.

// The value of the key in the section, or `defaultValue` when the file, the section or the key
// does not exist. A value longer than `bufferBytes` - 1 bytes of GBK is cut to that length (never
// inside a two-byte character), as a reader with a buffer of that size would get it.
QString GetProfileString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, int bufferBytes);

// Writes `value` under `key` in `section`, creating the file, the section and the key as needed.
// Without a value the key is deleted; without a key the whole section is deleted. Line breaks in
// the section, key or value are written as spaces, so a value can never add lines of its own.
// The file is replaced in one step. Returns false when the file cannot be written.
bool WriteProfileString(const QString& path, const QString& section, const std::optional<QString>& key,
                        const std::optional<QString>& value);

// Writes every key and value of `entries` into `section` as WriteProfileString would one by one,
// reading the file once and replacing it once. Returns false when the file cannot be written.
bool WriteProfileStrings(const QString& path, const QString& section, const QList<QPair<QString, QString>>& entries);
