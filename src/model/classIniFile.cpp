/*
 * Binds the profile functions to one path and one set of limits. Writes and deletes go straight to
 * the file, while each classIniFile::GetIniKey builds a fresh IniFileSnapshot and so reads the
 * whole file for one value.
 */
#include "model/classIniFile.h"

#include "platform/IniProfile.h"

namespace {
constexpr int kValueBufferBytes = 1024;
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) const
{
    WriteProfileString(path_, limits_, section, key, value);
}

void classIniFile::WriteIniKeys(const QString& section, const QList<QPair<QString, QString>>& keysAndValues) const
{
    WriteProfileStrings(path_, limits_, section, keysAndValues);
}

QString classIniFile::GetIniKey(const QString& section, const QString& key) const
{
    return IniFileSnapshot(path_, limits_).GetIniKey(section, key);
}

void classIniFile::DelIniKey(const QString& section, const QString& key) const
{
    // Passing no value, rather than an empty one, asks the profile writer to delete the key.
    WriteProfileString(path_, limits_, section, key, std::nullopt);
}

void classIniFile::DelIniSec(const QString& section) const
{
    // Passing no key, rather than a named one, asks for the whole section to go.
    WriteProfileString(path_, limits_, section, std::nullopt, QString());
}

IniFileSnapshot::IniFileSnapshot(const QString& path, ProfileLimits limits)
    : profile_(path, limits)
{
}

QString IniFileSnapshot::GetIniKey(const QString& section, const QString& key) const
{
    QString value = profile_.Value(section, key, QString(), kValueBufferBytes).trimmed();
    value.remove(QChar(u'\0'));
    return value;
}
