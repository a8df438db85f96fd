#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file the client reads from a folder others may write to, opened only when it is a regular
// file: the open never waits (a FIFO opens at once and is then refused), and the kind and size
// are taken from the open file itself, so the file checked is the file read. A FIFO, a device, a
// directory or a socket under the name is refused as a file that cannot be read.
class RegularFile {
public:
    // Whether a symbolic link under the name is followed to its target or refused.
    enum class Links { Follow, Refuse };

    RegularFile(const QString& path, Links links);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Open and a regular file.
    bool IsOpen() const { return fd_ >= 0; }
    // Nothing exists under the name (nor does a link's target).
    bool IsMissing() const { return missing_; }
    // The size when it was opened; 0 when it is not open.
    qint64 Size() const { return size_; }

    // At most `maxBytes` from where the last read ended (the file's start at first); nothing when
    // it is not open or cannot be read.
    std::optional<QByteArray> Read(qint64 maxBytes) const;

private:
    int fd_ = -1;
    bool missing_ = false;
    qint64 size_ = 0;
};

// The whole file when it is a regular file of at most `maxBytes` (the size it has while it is
// read: one that grows past the limit is refused too); an empty text when nothing is there;
// nothing when anything else is there or the file cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, RegularFile::Links links);
