/*
 * Opens a path without blocking and keeps the descriptor only when fstat of that descriptor shows
 * a regular file, then reads it in 64 KiB chunks. ReadRegularFile opens, checks the size recorded
 * at open against the limit, and reads one byte past it.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t kReadChunkBytes = 64 * 1024;
}

RegularFile::RegularFile(const QString& path, Links links)
{
    if (path.isEmpty()) {
        missing_ = true;
        return;
    }
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; O_NOFOLLOW makes a link in
    // the last component fail the open.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        // Only ENOENT counts as missing. Any other failure, such as ELOOP from a refused link,
        // leaves the file neither open nor missing.
        missing_ = errno == ENOENT;
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = status.st_size;
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<QByteArray> RegularFile::Read(qint64 maxBytes) const
{
    if (fd_ < 0 || maxBytes < 0)
        return std::nullopt;
    // Room for what the file held when it was opened; a file that grows since takes more as it comes.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::min(size_, maxBytes)));
    std::array<char, kReadChunkBytes> chunk{};
    while (bytes.size() < maxBytes) {
        // Each read asks for at most the room left under maxBytes: maxBytes 70000 reads 65536,
        // then 4464.
        const auto wanted = static_cast<size_t>(std::min<qint64>(chunk.size(), maxBytes - bytes.size()));
        const ssize_t got = ::read(fd_, chunk.data(), wanted);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(chunk.data(), got);
    }
    return bytes;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, RegularFile::Links links)
{
    const RegularFile file(path, links);
    if (file.IsMissing())
        return QByteArray();
    if (!file.IsOpen() || file.Size() > maxBytes)
        return std::nullopt;
    // One byte more than allowed tells a file that grew past the limit since it was opened.
    std::optional<QByteArray> bytes = file.Read(maxBytes + 1);
    if (bytes && bytes->size() > maxBytes)
        return std::nullopt;
    return bytes;
}
