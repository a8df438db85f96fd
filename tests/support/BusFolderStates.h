#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

// Another user for the tests that need one: a user id no account has. Only root can give a file
// to it or take it on.
inline uid_t UnusedUserId()
{
    uid_t uid = 40000;
    while (::getpwuid(uid) != nullptr)
        ++uid;
    return uid;
}

inline bool RunningAsRoot() { return ::geteuid() == 0; }

inline constexpr const char* kNotRoot = "not root: only root can make a folder of another user";

// The states a window-bus folder can be found in, and what using it gives. Each case lays its
// state in a scratch folder; the bus folder is "<scratch>/<path>".
struct BusFolderCase {
    enum Outcome { Used, Narrowed, Refused };

    const char* name;
    const char* path;
    std::function<bool(const QString& scratch)> lay;
    Outcome outcome;
    const char* clientReason = ""; // what the client's message says of the folder, when refused
    const char* lobbyReason = "";  // what the lobby stand-in's log says of it
    bool needsRoot = false;
    // The folder a refused path leads to ("<scratch>/<target>"), which must stay as it was: its
    // rights, and no file made in it.
    const char* target = nullptr;
    mode_t targetMode = 0;
};

inline mode_t Rights(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

inline bool MakeFolder(const QString& path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    return ::mkdir(native.constData(), mode) == 0 && ::chmod(native.constData(), mode) == 0;
}

inline bool MakeOthersFolder(const QString& path)
{
    return MakeFolder(path, 0777) && ::chown(QFile::encodeName(path).constData(), UnusedUserId(), UnusedUserId()) == 0;
}

inline bool MakeLink(const QString& path, const QString& target)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

inline std::vector<BusFolderCase> BusFolderCases()
{
    using Case = BusFolderCase;
    const auto nothing = [](const QString&) { return true; };
    return {
        {"missing", "bus", nothing, Case::Used},
        {"own 0700", "bus", [](const QString& s) { return MakeFolder(s + "/bus", 0700); }, Case::Used},
        {"own 0755", "bus", [](const QString& s) { return MakeFolder(s + "/bus", 0755); }, Case::Narrowed},
        {"own 0777", "bus", [](const QString& s) { return MakeFolder(s + "/bus", 0777); }, Case::Narrowed},
        {"another user's", "bus", [](const QString& s) { return MakeOthersFolder(s + "/bus"); }, Case::Refused,
         "属于另一个用户", "belongs to another user", true, "bus", 0777},
        {"a link to an own folder", "bus",
         [](const QString& s) { return MakeFolder(s + "/own", 0755) && MakeLink(s + "/bus", s + "/own"); },
         Case::Refused, "是符号链接", "is a symbolic link", false, "own", 0755},
        {"a link to another's folder", "bus",
         [](const QString& s) { return MakeOthersFolder(s + "/theirs") && MakeLink(s + "/bus", s + "/theirs"); },
         Case::Refused, "是符号链接", "is a symbolic link", true, "theirs", 0777},
        {"a plain file", "bus",
         [](const QString& s) {
             QFile file(s + "/bus");
             return file.open(QIODevice::WriteOnly);
         },
         Case::Refused, "不是文件夹", "is not a folder"},
        {"missing, in a missing folder", "none/bus", nothing, Case::Refused, "无法建立", "cannot be made"},
    };
}

// True when the folder a refused case leads to is as the case laid it.
inline bool LeftAsItWas(const BusFolderCase& c, const QString& scratch)
{
    if (c.target == nullptr)
        return true;
    const QString target = scratch + QLatin1Char('/') + QLatin1String(c.target);
    return Rights(target) == c.targetMode && QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

// Runs `check` on each case's folder, laid in a scratch folder of its own; the cases that need
// root are left out when the test is not root. False when any was left out.
inline bool ForEachBusFolderCase(
    const std::function<void(const BusFolderCase& c, const QString& folder, const QString& scratch)>& check)
{
    bool all = true;
    for (const BusFolderCase& c : BusFolderCases()) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !RunningAsRoot()) {
            all = false;
            continue;
        }
        QTemporaryDir scratch;
        if (!c.lay(scratch.path())) {
            ADD_FAILURE() << "cannot lay the case";
            continue;
        }
        check(c, scratch.path() + QLatin1Char('/') + QLatin1String(c.path), scratch.path());
    }
    return all;
}
