#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLocalSocket;
class QSocketNotifier;
class QWidget;

// Window messages between processes of one user, in place of finding a window by its title and
// posting or sending it a message. Every window that receives messages listens on a Unix-domain
// socket in the bus directory, named by the SHA-1 of its title. A message travels as one 16-byte
// little-endian record: u32 message, u32 mode (0 post, 1 send), i32 wParam, i32 lParam; a send
// is answered with a 4-byte little-endian i32 result.

constexpr std::uint32_t kSysCommand = 0x112;
constexpr std::int32_t kScRestore = 0xF120;
constexpr std::int32_t kScMinimize = 0xF020;

// How long a receiving window keeps a connection open that brings no complete record.
constexpr int kWindowConnectionIdleMs = 3000;
// How many connections a receiving window holds at a time; more wait in the socket's backlog.
constexpr int kWindowConnectionsAtOnce = 32;

// The socket of the window with this title: the directory + the lowercase hex SHA-1 of the
// title's UTF-8 bytes.
QString WindowSocketPath(const QString& directory, const QString& title);

// The sending side. Every call opens one connection of its own and closes it again.
class WindowBus {
public:
    explicit WindowBus(QString directory, int answerTimeoutMs = 5000);

    const QString& directory() const { return directory_; }

    // True when a window with this title listens (a socket nobody listens on counts as absent).
    bool FindWindow(const QString& title) const;
    // Queues the message for the window; false when the window was not found.
    bool PostMessage(const QString& title, std::uint32_t message, std::int32_t wParam = 0,
                     std::int32_t lParam = 0) const;
    // Waits for the window to handle the message and returns its result; nothing when the
    // window was not found or did not answer within the answer time.
    std::optional<std::int32_t> SendMessage(const QString& title, std::uint32_t message,
                                            std::int32_t wParam = 0, std::int32_t lParam = 0) const;

private:
    QString directory_;
    int answerTimeoutMs_;
};

// The receiving side of one window. It hears only processes of its own user: another user's
// connection is closed unread. The system commands restore and minimise act on the given
// window (when there is one); then the handler sees every message and its result answers a send.
// A connection that brings no complete record for `idleLimitMs` is closed. At most
// kWindowConnectionsAtOnce connections are held at a time, and none while the process has no
// descriptor to spare: the others wait in the socket's backlog until one closes or descriptors
// are free again, so no sender can close the window's socket, and a flood costs bounded memory
// (a closed connection is freed at the next pass of the event loop, even one nested in a wait
// of the handler's).
class WindowListener : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<std::int32_t(std::uint32_t message, std::int32_t wParam,
                                               std::int32_t lParam)>;

    WindowListener(QString directory, QString title, QWidget* window, Handler handler,
                   int idleLimitMs = kWindowConnectionIdleMs, QObject* parent = nullptr);
    ~WindowListener() override;

    // Starts listening under the title. A stale socket of the user's (left by an ended owner) is
    // replaced; false when another live window holds the title, something else lies under its
    // name, or the socket cannot be made.
    bool Listen();
    // Stops listening, and removes the socket file when it is still the one this window bound.
    void Stop();
    bool listening() const;

private:
    void AcceptConnections();
    void TakeConnection(int fd);
    bool IsClosed(const QLocalSocket* socket) const;
    void CloseConnection(QLocalSocket* socket);
    void FreeClosedConnections();
    std::int32_t Deliver(std::uint32_t message, std::int32_t wParam, std::int32_t lParam);

    QString directory_;
    QString title_;
    QPointer<QWidget> window_;
    Handler handler_;
    int idleLimitMs_;
    QString path_;
    dev_t boundDevice_ = 0; // the socket file this window bound
    ino_t boundInode_ = 0;
    int listenFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QObject* connections_ = nullptr; // parent of the open connections, for as long as it listens
    QTimer acceptRetry_;             // takes the waiting connections again after a lack of descriptors
    int openConnections_ = 0;
    std::vector<QLocalSocket*> closed_;     // closed, and not freed yet
    std::vector<QLocalSocket*> delivering_; // whose messages are being handled, innermost last
    QTimer freeClosed_;
};

// The single-instance test: an exclusive lock on a file in the bus directory (never through a
// link), held for as long as this object lives (the system drops it when the process ends). The
// directory is to be checked first (PrepareWindowBusFolder).
class InstanceLock {
public:
    explicit InstanceLock(const QString& directory);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when no other running copy holds the lock (the lock is then ours).
    bool TryAcquire();

private:
    QString path_;
    int fd_ = -1;
};
