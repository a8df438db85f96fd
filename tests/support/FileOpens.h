#pragma once

#include <QFile>
#include <QString>

#include <array>
#include <cstddef>

#include <sys/inotify.h>
#include <unistd.h>

// Counts how often a file is opened from now on, as the kernel reports it: tells how many times
// a piece of code reads a file without a seam in that code.
class FileOpens {
public:
    explicit FileOpens(const QString& path)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Closes between the opens keep the kernel from folding them into one report.
        if (fd_ >= 0)
            watching_ = ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE) >= 0;
    }
    ~FileOpens()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    bool Watching() const { return watching_; }

    // The opens reported so far.
    int Count()
    {
        alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
        for (ssize_t got; (got = ::read(fd_, buffer.data(), buffer.size())) > 0;) {
            for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->mask & IN_OPEN)
                    ++count_;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count_;
    }

private:
    int fd_;
    bool watching_ = false;
    int count_ = 0;
};
