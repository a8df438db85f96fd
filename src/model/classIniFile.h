#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "platform/IniProfile.h"

// One INI file, by its path: the round-record file and the quick-phrase file are read and written
// through it. Nothing is cached; every call reads or writes the file. Failures are not reported:
// a value that cannot be read is an empty string, a write that fails passes silently. Only a file
// within the limits is read or written (see ProfileLimits).
class classIniFile {
public:
    explicit classIniFile(ProfileLimits limits)
        : limits_(limits)
    {
    }

    void SetINIFileName(const QString& path) { path_ = path; }
    const QString& INIFileName() const { return path_; }

    // Writes the value under the key in the section, creating what is missing.
    void WriteIniKey(const QString& section, const QString& key, const QString& value) const;
    // Writes every key and value into the section with one read and one replacement of the file
    // (a whole record is hundreds of keys).
    void WriteIniKeys(const QString& section, const QList<QPair<QString, QString>>& keysAndValues) const;
    // The value, spaces at both ends and NUL characters removed; at most 1023 bytes of GBK.
    // Empty when the file, the section or the key does not exist.
    QString GetIniKey(const QString& section, const QString& key) const;
    // Deletes the key from the section; the other keys remain.
    void DelIniKey(const QString& section, const QString& key) const;
    // Deletes the section with all its keys.
    void DelIniSec(const QString& section) const;

private:
    ProfileLimits limits_;
    QString path_;
};

// One reading of an INI file for reading many of its keys (a whole round record is hundreds): the
// file is read once, and GetIniKey reads as classIniFile's does from the file as it was then.
class IniFileSnapshot {
public:
    IniFileSnapshot(const QString& path, ProfileLimits limits);
    QString GetIniKey(const QString& section, const QString& key) const;

private:
    ProfileSnapshot profile_;
};
