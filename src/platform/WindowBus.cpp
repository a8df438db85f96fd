#include "platform/WindowBus.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QWidget>
#include <QtEndian>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr int kRecordSize = 16;
constexpr int kAnswerSize = 4;
constexpr std::uint32_t kModePost = 0;
constexpr std::uint32_t kModeSend = 1;
constexpr int kAcceptRetryMs = 100;

// One file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for the descriptor to become ready for `events` until the deadline.
bool WaitReady(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        int rc = ::poll(&entry, 1, MillisecondsLeft(deadline));
        if (rc > 0)
            return true;
        if (rc == 0 || errno != EINTR)
            return false;
    }
}

// The socket address of a path; nothing when the path is too long for one.
std::optional<sockaddr_un> SocketAddress(const QString& path)
{
    QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    return address;
}

// Connects to the window's socket; an invalid descriptor when nobody listens there. A listener
// whose backlog is full refuses for the moment, leaving the socket unconnected: the connect is
// tried again on a fresh socket until the deadline.
std::unique_ptr<Descriptor> ConnectWindow(const QString& path,
                                          std::chrono::steady_clock::time_point deadline)
{
    constexpr int kRetryMs = 10;
    const std::optional<sockaddr_un> found = SocketAddress(path);
    if (!found)
        return nullptr;
    const sockaddr_un& address = *found;

    for (;;) {
        auto socket = std::make_unique<Descriptor>(
            ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket->get() < 0)
            return nullptr;
        if (::connect(socket->get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return socket;
        if (errno != EAGAIN)
            return nullptr;
        int left = MillisecondsLeft(deadline);
        if (left == 0)
            return nullptr;
        ::poll(nullptr, 0, std::min(left, kRetryMs));
    }
}

bool WriteAll(int fd, const char* data, size_t size, std::chrono::steady_clock::time_point deadline)
{
    while (size > 0) {
        ssize_t written = ::send(fd, data, size, MSG_NOSIGNAL);
        if (written > 0) {
            data += written;
            size -= static_cast<size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            if (!WaitReady(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool ReadAll(int fd, char* data, size_t size, std::chrono::steady_clock::time_point deadline)
{
    while (size > 0) {
        ssize_t got = ::recv(fd, data, size, 0);
        if (got > 0) {
            data += got;
            size -= static_cast<size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && errno == EAGAIN) {
            if (!WaitReady(fd, POLLIN, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// True when the connection comes from a process of this process's user.
bool FromOwnUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

std::array<char, kRecordSize> EncodeRecord(std::uint32_t message, std::uint32_t mode,
                                           std::int32_t wParam, std::int32_t lParam)
{
    std::array<char, kRecordSize> record{};
    qToLittleEndian<quint32>(message, record.data());
    qToLittleEndian<quint32>(mode, record.data() + 4);
    qToLittleEndian<qint32>(wParam, record.data() + 8);
    qToLittleEndian<qint32>(lParam, record.data() + 12);
    return record;
}

} // namespace

QString WindowSocketPath(const QString& directory, const QString& title)
{
    QByteArray digest = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex();
    return directory + QLatin1Char('/') + QString::fromLatin1(digest);
}

WindowBus::WindowBus(QString directory, int answerTimeoutMs)
    : directory_(std::move(directory))
    , answerTimeoutMs_(answerTimeoutMs)
{
}

bool WindowBus::FindWindow(const QString& title) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerTimeoutMs_);
    return ConnectWindow(WindowSocketPath(directory_, title), deadline) != nullptr;
}

bool WindowBus::PostMessage(const QString& title, std::uint32_t message, std::int32_t wParam,
                            std::int32_t lParam) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerTimeoutMs_);
    auto socket = ConnectWindow(WindowSocketPath(directory_, title), deadline);
    if (!socket)
        return false;
    auto record = EncodeRecord(message, kModePost, wParam, lParam);
    return WriteAll(socket->get(), record.data(), record.size(), deadline);
}

std::optional<std::int32_t> WindowBus::SendMessage(const QString& title, std::uint32_t message,
                                                   std::int32_t wParam, std::int32_t lParam) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerTimeoutMs_);
    auto socket = ConnectWindow(WindowSocketPath(directory_, title), deadline);
    if (!socket)
        return std::nullopt;
    auto record = EncodeRecord(message, kModeSend, wParam, lParam);
    std::array<char, kAnswerSize> answer{};
    if (!WriteAll(socket->get(), record.data(), record.size(), deadline)
        || !ReadAll(socket->get(), answer.data(), answer.size(), deadline))
        return std::nullopt;
    return qFromLittleEndian<qint32>(answer.data());
}

WindowListener::WindowListener(QString directory, QString title, QWidget* window, Handler handler,
                               int idleLimitMs, QObject* parent)
    : QObject(parent)
    , directory_(std::move(directory))
    , title_(std::move(title))
    , window_(window)
    , handler_(std::move(handler))
    , idleLimitMs_(idleLimitMs)
{
    acceptRetry_.setSingleShot(true);
    acceptRetry_.setInterval(kAcceptRetryMs);
    connect(&acceptRetry_, &QTimer::timeout, this, [this] {
        if (!notifier_)
            return;
        notifier_->setEnabled(true);
        AcceptConnections();
    });
    // Timer events run in every pass of the event loop, nested ones too, where deferred deletes
    // wait for the pass that posted them to end.
    freeClosed_.setSingleShot(true);
    freeClosed_.setInterval(0);
    connect(&freeClosed_, &QTimer::timeout, this, &WindowListener::FreeClosedConnections);
}

WindowListener::~WindowListener() { Stop(); }

bool WindowListener::Listen()
{
    if (listening())
        return true;
    QString path = WindowSocketPath(directory_, title_);
    const QByteArray native = QFile::encodeName(path);
    struct stat found {};
    if (::lstat(native.constData(), &found) == 0) {
        // Only a socket of the user's on which nobody listens is taken over; anything else under
        // the name is not this window's to remove.
        if (!S_ISSOCK(found.st_mode) || found.st_uid != ::geteuid() || WindowBus(directory_).FindWindow(title_))
            return false;
        ::unlink(native.constData());
    }
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address)
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    struct stat bound {};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0
        || ::lstat(native.constData(), &bound) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    boundDevice_ = bound.st_dev;
    boundInode_ = bound.st_ino;
    listenFd_ = fd;
    path_ = path;
    connections_ = new QObject(this);
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &WindowListener::AcceptConnections);
    return true;
}

void WindowListener::Stop()
{
    if (listenFd_ < 0)
        return;
    acceptRetry_.stop();
    delete notifier_;
    notifier_ = nullptr;
    freeClosed_.stop();
    delete connections_;
    connections_ = nullptr;
    closed_.clear();
    openConnections_ = 0;
    // The socket file goes only while it is the one this window bound (which the open socket
    // keeps from being reused): a socket another window has put in its place stays.
    const QByteArray native = QFile::encodeName(path_);
    struct stat found {};
    if (::lstat(native.constData(), &found) == 0 && found.st_dev == boundDevice_ && found.st_ino == boundInode_)
        ::unlink(native.constData());
    ::close(listenFd_);
    listenFd_ = -1;
}

bool WindowListener::listening() const { return listenFd_ >= 0; }

void WindowListener::AcceptConnections()
{
    while (listenFd_ >= 0) {
        if (openConnections_ >= kWindowConnectionsAtOnce) {
            // The rest wait in the backlog until a connection closes.
            notifier_->setEnabled(false);
            return;
        }
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            // Another user's process is not heard: its connection is closed before it is read.
            if (FromOwnUser(fd))
                TakeConnection(fd);
            else
                ::close(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // No descriptor to spare: the connection stays in the backlog; watching the socket
            // now would only report it again at once, so it is taken on a later try.
            notifier_->setEnabled(false);
            acceptRetry_.start();
        }
        return;
    }
}

void WindowListener::TakeConnection(int fd)
{
    auto* socket = new QLocalSocket(connections_);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    ++openConnections_;
    // A connection that brings no complete record within the idle limit is closed, so that held
    // connections cannot use up the process's descriptors.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, this, [this, socket] { CloseConnection(socket); });
    idle->start(idleLimitMs_);
    auto pending = std::make_shared<QByteArray>();
    QPointer<QLocalSocket> guard(socket);
    auto readRecords = [this, guard, idle, pending]() {
        if (!guard)
            return;
        pending->append(guard->readAll());
        while (pending->size() >= kRecordSize && !IsClosed(guard)) {
            idle->start(idleLimitMs_);
            std::array<char, kRecordSize> record{};
            std::memcpy(record.data(), pending->constData(), record.size());
            pending->remove(0, kRecordSize);
            auto message = qFromLittleEndian<quint32>(record.data());
            auto mode = qFromLittleEndian<quint32>(record.data() + 4);
            auto wParam = qFromLittleEndian<qint32>(record.data() + 8);
            auto lParam = qFromLittleEndian<qint32>(record.data() + 12);
            QPointer<WindowListener> self(this);
            delivering_.push_back(guard);
            std::int32_t result = Deliver(message, wParam, lParam);
            if (!self)
                return;
            delivering_.pop_back();
            if (!guard)
                return;
            if (IsClosed(guard)) {
                // Closed while its message was handled: it is freed now that it is no longer in use.
                freeClosed_.start();
                return;
            }
            if (mode == kModeSend) {
                std::array<char, kAnswerSize> answer{};
                qToLittleEndian<qint32>(result, answer.data());
                guard->write(answer.data(), answer.size());
                guard->flush();
            }
        }
    };
    connect(socket, &QLocalSocket::readyRead, this, readRecords);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { CloseConnection(socket); });
}

bool WindowListener::IsClosed(const QLocalSocket* socket) const
{
    return std::find(closed_.begin(), closed_.end(), socket) != closed_.end();
}

void WindowListener::CloseConnection(QLocalSocket* socket)
{
    if (IsClosed(socket))
        return;
    closed_.push_back(socket);
    --openConnections_;
    socket->abort();
    freeClosed_.start();
    // Room for one more: the connections waiting in the backlog are taken again, unless the
    // process is waiting for descriptors.
    if (notifier_ && !acceptRetry_.isActive())
        notifier_->setEnabled(true);
}

void WindowListener::FreeClosedConnections()
{
    // A connection whose message is being handled further up the stack is freed once the
    // handler returns.
    std::erase_if(closed_, [this](QLocalSocket* socket) {
        if (std::find(delivering_.begin(), delivering_.end(), socket) != delivering_.end())
            return false;
        delete socket;
        return true;
    });
}

std::int32_t WindowListener::Deliver(std::uint32_t message, std::int32_t wParam,
                                     std::int32_t lParam)
{
    if (message == kSysCommand && window_) {
        if (wParam == kScRestore)
            window_->showNormal();
        else if (wParam == kScMinimize)
            window_->showMinimized();
    }
    return handler_ ? handler_(message, wParam, lParam) : 0;
}

InstanceLock::InstanceLock(const QString& directory)
    : path_(directory + QStringLiteral("/velmo-table.lock"))
{
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool InstanceLock::TryAcquire()
{
    if (fd_ >= 0)
        return true;
    // A link under the lock's name is not followed: the lock is a file of the bus folder itself.
    int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}
