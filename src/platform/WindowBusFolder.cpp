#include "platform/WindowBusFolder.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QString WindowBusDirectory()
{
    const QString directory = qEnvironmentVariable("VELMO_WINDOWS_DIR");
    if (!directory.isEmpty())
        return directory;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QStringLiteral("/tmp/velmo-windows-%1").arg(::getuid())
                             : runtime + QStringLiteral("/velmo-windows");
}

WindowBusFolder PrepareWindowBusFolder(const QString& directory)
{
    using State = WindowBusFolder::State;
    const QByteArray path = QFile::encodeName(directory);
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {State::CannotMake, 0, errno};
    struct stat found {};
    if (::lstat(path.constData(), &found) != 0)
        return {State::CannotMake, 0, errno};
    if (S_ISLNK(found.st_mode))
        return {State::Link};
    if (!S_ISDIR(found.st_mode))
        return {State::NotAFolder};
    if (found.st_uid != ::geteuid())
        return {State::OtherOwner, found.st_uid};
    if ((found.st_mode & 07777) == S_IRWXU)
        return {State::Used};
    // Narrowed through the folder itself, opened without following a link, so that a link put
    // under the name since it was examined leads nowhere. A folder just made keeps its mode less
    // what the process's mask took away: it is set whole.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {State::CannotNarrow, 0, errno};
    const bool narrowed = ::fchmod(fd, S_IRWXU) == 0;
    const int error = errno;
    ::close(fd);
    if (!narrowed)
        return {State::CannotNarrow, 0, error};
    return {(found.st_mode & (S_IRWXG | S_IRWXO)) != 0 ? State::Narrowed : State::Used};
}
