#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "platform/EventPump.h"
#include "platform/WindowBus.h"
#include "platform/WindowBusFolder.h"
#include "support/BusFolderStates.h"

namespace {

struct Received {
    std::uint32_t message;
    std::int32_t wParam;
    std::int32_t lParam;
};

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
    }
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A Unix socket bound at `path` that takes connections into its backlog but never answers.
int SilentListener(const QString& path)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QByteArray native = path.toLocal8Bit();
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 4);
    return fd;
}

// Connects to `path` until the listener's backlog is full or `most` connections stand; the
// connections are left open.
std::vector<int> FillBacklog(const QString& path, int most = 64)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QByteArray native = path.toLocal8Bit();
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    std::vector<int> queued;
    for (int i = 0; i < most; ++i) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        queued.push_back(fd);
    }
    return queued;
}

// Lowers the process's soft limit of open descriptors until it goes out of scope.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = soft;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit old_{};
};

// The descriptor number the next open would get.
int LowestFreeDescriptor()
{
    int fd = ::dup(0);
    ::close(fd);
    return fd;
}

// True once the other side has closed the connection.
bool PeerClosed(int fd)
{
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

QByteArray Record(std::uint32_t message, std::uint32_t mode, std::int32_t w, std::int32_t l)
{
    QByteArray record(16, '\0');
    qToLittleEndian<quint32>(message, record.data());
    qToLittleEndian<quint32>(mode, record.data() + 4);
    qToLittleEndian<qint32>(w, record.data() + 8);
    qToLittleEndian<qint32>(l, record.data() + 12);
    return record;
}

class WindowBusTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::vector<Received> received;

    WindowListener::Handler Recorder(std::int32_t result = 0)
    {
        return [this, result](std::uint32_t m, std::int32_t w, std::int32_t l) {
            received.push_back({m, w, l});
            return result;
        };
    }
};

} // namespace

TEST_F(WindowBusTest, DirectoryComesFromTheEnvironmentAndIsPrivate)
{
    EnvGuard bus("VELMO_WINDOWS_DIR");
    EnvGuard runtime("XDG_RUNTIME_DIR");
    ASSERT_TRUE(QDir().mkdir(dir.path() + "/run"));
    struct Case {
        QString busDir, runtimeDir, expected;
    } cases[] = {
        {dir.path() + "/own", dir.path() + "/run", dir.path() + "/own"},
        {QString(), dir.path() + "/run", dir.path() + "/run/velmo-windows"},
        {QString(), QString(), QStringLiteral("/tmp/velmo-windows-%1").arg(::getuid())},
    };
    for (const Case& c : cases) {
        c.busDir.isEmpty() ? qunsetenv("VELMO_WINDOWS_DIR") : qputenv("VELMO_WINDOWS_DIR", c.busDir.toUtf8());
        c.runtimeDir.isEmpty() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", c.runtimeDir.toUtf8());
        EXPECT_EQ(WindowBusDirectory(), c.expected);
        EXPECT_TRUE(PrepareWindowBusFolder(c.expected).usable());
        EXPECT_TRUE(QFileInfo(c.expected).isDir());
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() + "/own").toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(WindowBusTest, SocketIsNamedBySha1OfTheTitle)
{
    EXPECT_EQ(WindowSocketPath("/d", "abc"), "/d/a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(WindowSocketPath("/d", QStringLiteral("Dovra山庄")).size(), 3 + 40);
}

TEST_F(WindowBusTest, PostedMessagesArriveInOrder)
{
    WindowListener lobby(dir.path(), QStringLiteral("Dovra山庄"), nullptr, Recorder());
    ASSERT_TRUE(lobby.Listen());
    WindowBus bus(dir.path());
    EXPECT_TRUE(bus.FindWindow(QStringLiteral("Dovra山庄")));
    EXPECT_TRUE(bus.PostMessage(QStringLiteral("Dovra山庄"), 0x16));
    EXPECT_TRUE(bus.PostMessage(QStringLiteral("Dovra山庄"), 0x303, -1, 7));
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0].message, 0x16u);
    EXPECT_EQ(received[1].message, 0x303u);
    EXPECT_EQ(received[1].wParam, -1);
    EXPECT_EQ(received[1].lParam, 7);
}

TEST_F(WindowBusTest, SeveralRecordsOnOneConnectionAreEachHandledAndSendsAnswered)
{
    WindowListener client(dir.path(), "Velmo", nullptr, Recorder(0x465));
    ASSERT_TRUE(client.Listen());
    QLocalSocket raw;
    raw.connectToServer(WindowSocketPath(dir.path(), "Velmo"));
    ASSERT_TRUE(raw.waitForConnected(2000));
    raw.write(Record(0x400, 0, 0, 0) + Record(0x465, 1, 3, 4));
    raw.flush();
    ASSERT_TRUE(PumpUntil([&] { return raw.bytesAvailable() >= 4; }));
    EXPECT_EQ(qFromLittleEndian<qint32>(raw.read(4).constData()), 0x465);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, 0x400u);
    EXPECT_EQ(received[1].wParam, 3);
}

TEST_F(WindowBusTest, SendWaitsForTheHandlersResult)
{
    WindowListener lobby(dir.path(), "lobby", nullptr, Recorder(42));
    ASSERT_TRUE(lobby.Listen());
    WindowBus bus(dir.path());
    auto answer = std::async(std::launch::async, [&] { return bus.SendMessage("lobby", kSysCommand, kScRestore); });
    ASSERT_TRUE(PumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), std::optional<std::int32_t>(42));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, kSysCommand);
}

TEST_F(WindowBusTest, MissingStaleAndSilentWindowsCountAsNotFound)
{
    WindowBus bus(dir.path(), 200);
    EXPECT_FALSE(bus.FindWindow("nobody"));
    EXPECT_FALSE(bus.PostMessage("nobody", 0x16));
    EXPECT_EQ(bus.SendMessage("nobody", 0x16), std::nullopt);

    int stale = SilentListener(WindowSocketPath(dir.path(), "stale"));
    ::close(stale); // the file stays, nobody listens
    EXPECT_TRUE(QFileInfo::exists(WindowSocketPath(dir.path(), "stale")));
    EXPECT_FALSE(bus.FindWindow("stale"));

    int silent = SilentListener(WindowSocketPath(dir.path(), "silent"));
    EXPECT_TRUE(bus.FindWindow("silent"));
    EXPECT_EQ(bus.SendMessage("silent", 0x465), std::nullopt);
    ::close(silent);

    // A full backlog lets no connection through: not found until the window takes one.
    int full = SilentListener(WindowSocketPath(dir.path(), "full"));
    std::vector<int> queued = FillBacklog(WindowSocketPath(dir.path(), "full"));
    EXPECT_FALSE(bus.FindWindow("full"));
    EXPECT_FALSE(bus.PostMessage("full", 0x16));
    int taken = ::accept(full, nullptr, nullptr);
    EXPECT_TRUE(bus.FindWindow("full"));
    for (int fd : queued)
        ::close(fd);
    ::close(taken);
    ::close(full);
}

TEST_F(WindowBusTest, NewOwnerReplacesAStaleSocketButNotALiveOne)
{
    ::close(SilentListener(WindowSocketPath(dir.path(), "title")));
    WindowListener first(dir.path(), "title", nullptr, Recorder());
    EXPECT_TRUE(first.Listen());
    WindowListener second(dir.path(), "title", nullptr, Recorder());
    EXPECT_FALSE(second.Listen());
    EXPECT_TRUE(WindowBus(dir.path()).FindWindow("title"));

    first.Stop();
    EXPECT_FALSE(WindowBus(dir.path()).FindWindow("title"));
    EXPECT_TRUE(second.Listen());
}

TEST_F(WindowBusTest, HeldConnectionsAndALackOfDescriptorsLeaveTheWindowReachable)
{
    const QString title = QStringLiteral("Velmo麻将");
    const QString path = WindowSocketPath(dir.path(), title);
    constexpr int kIdleMs = 100;
    WindowListener listener(dir.path(), title, nullptr, Recorder(), kIdleMs);
    ASSERT_TRUE(listener.Listen());
    std::vector<int> held = FillBacklog(path, 6);
    ASSERT_EQ(held.size(), 6u);
    ASSERT_EQ(::send(held[0], Record(0x465, 0, 0, 0).constData(), 8, MSG_NOSIGNAL), 8); // half a record
    {
        // The undefined-behaviour sanitizer checks an object's type on a member call and needs
        // descriptors to learn a type: it learns the listener's notifier here, while there are some.
        auto notifier = std::make_unique<QSocketNotifier>(held[0], QSocketNotifier::Read);
        notifier->setEnabled(false);
    }
    {
        // No descriptor to spare: the connections cannot be taken, and the window stays.
        DescriptorLimit limit(static_cast<rlim_t>(LowestFreeDescriptor()));
        PumpUntil([] { return false; }, 300);
        EXPECT_TRUE(listener.listening());
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    // Descriptors free again: the waiting connections are taken, and closed for bringing no whole
    // record.
    EXPECT_TRUE(PumpUntil([&] { return std::all_of(held.begin(), held.end(), PeerClosed); }));
    for (int fd : held)
        ::close(fd);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(WindowBus(dir.path()).PostMessage(title, 0x16));
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0].message, 0x16u);
}

TEST_F(WindowBusTest, SystemCommandsRestoreAndMinimiseTheWindow)
{
    QWidget window;
    window.show();
    WindowListener listener(dir.path(), "table", &window, Recorder());
    ASSERT_TRUE(listener.Listen());
    WindowBus bus(dir.path());

    bus.PostMessage("table", kSysCommand, kScMinimize);
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
    EXPECT_TRUE(window.isMinimized());
    bus.PostMessage("table", kSysCommand, kScRestore);
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }));
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(WindowBusTest, InstanceLockAdmitsOneCopyPerDirectory)
{
    QTemporaryDir other;
    auto first = std::make_unique<InstanceLock>(dir.path());
    InstanceLock second(dir.path());
    InstanceLock elsewhere(other.path());
    EXPECT_TRUE(first->TryAcquire());
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(elsewhere.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(WindowBusTest, TheInstanceLockIsNotTakenThroughALink)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/lock";
    ASSERT_TRUE(QFile::link(target, dir.path() + "/velmo-table.lock"));
    InstanceLock lock(dir.path());
    EXPECT_FALSE(lock.TryAcquire());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Another user's process reaches the socket here only because its folder and file are opened to
// others, as a folder left loose would be: the listener closes its connection before reading it.
TEST_F(WindowBusTest, AConnectionFromAnotherUsersProcessIsClosedUnread)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << "not root: only root can connect as another user";
    constexpr int kLongIdleMs = 60000; // only the listener's refusal can close the connection soon
    WindowListener listener(dir.path(), "table", nullptr, Recorder(), kLongIdleMs);
    ASSERT_TRUE(listener.Listen());
    const QString path = WindowSocketPath(dir.path(), "table");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);

    // Everything the child needs is made before the fork: after it, only system calls.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    const QByteArray record = Record(0x16, 0, 0, 0);
    const uid_t other = UnusedUserId();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(other) != 0 || ::setuid(other) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        // The listener may close the connection before the record is sent: closed all the same.
        if (::send(fd, record.constData(), static_cast<size_t>(record.size()), MSG_NOSIGNAL) != record.size())
            ::_exit(errno == EPIPE || errno == ECONNRESET ? 0 : 4);
        pollfd closed{fd, POLLIN, 0};
        if (::poll(&closed, 1, 10000) != 1)
            ::_exit(5); // still open
        char byte = 0;
        const ssize_t got = ::recv(fd, &byte, 1, 0);
        ::_exit(got == 0 || (got < 0 && errno == ECONNRESET) ? 0 : 6);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no other user, 3: no connection, 5: left open";
    EXPECT_TRUE(received.empty());

    EXPECT_TRUE(WindowBus(dir.path()).PostMessage("table", 0x16)); // the user's own still gets through
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 1; }));
}

// A listener removes only the socket file it bound, or a socket of the user's on which nobody
// listens: a window put in its place stays when it stops, and a file of another kind or another
// user's socket under its name stays and keeps the title from it.
TEST_F(WindowBusTest, AListenerRemovesOnlyItsOwnSocketOrAStaleOneOfTheUsers)
{
    const QString path = WindowSocketPath(dir.path(), "title");
    {
        WindowListener listener(dir.path(), "title", nullptr, Recorder());
        ASSERT_TRUE(listener.Listen());
        ASSERT_TRUE(QFile::remove(path));
        const int successor = SilentListener(path);
        listener.Stop();
        EXPECT_TRUE(WindowBus(dir.path(), 200).FindWindow("title"));
        ::close(successor);
    }
    ASSERT_TRUE(QFile::remove(path));

    struct Case {
        const char* name;
        std::function<bool()> lay;
        bool needsRoot;
    };
    const Case cases[] = {
        {"a plain file", [&] { QFile file(path); return file.open(QIODevice::WriteOnly); }, false},
        {"another user's stale socket",
         [&] {
             ::close(SilentListener(path));
             return ::chown(QFile::encodeName(path).constData(), UnusedUserId(), UnusedUserId()) == 0;
         },
         true},
    };
    bool skipped = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !RunningAsRoot()) {
            skipped = true;
            continue;
        }
        ASSERT_TRUE(c.lay());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
        WindowListener listener(dir.path(), "title", nullptr, Recorder());
        EXPECT_FALSE(listener.Listen());
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        ASSERT_TRUE(QFile::remove(path));
    }
    if (skipped)
        GTEST_SKIP() << "not root: only root can give a socket to another user";
}

// A flood holds at most a bounded number of connections at a time: connections that stay open
// past that number wait in the backlog, and are taken as the first ones close.
TEST_F(WindowBusTest, AFloodIsTakenABoundedNumberOfConnectionsAtATime)
{
    constexpr int kLongIdleMs = 60000;
    constexpr int kFlood = kWindowConnectionsAtOnce + 20;
    WindowListener listener(dir.path(), "table", nullptr, Recorder(), kLongIdleMs);
    ASSERT_TRUE(listener.Listen());
    std::vector<int> held = FillBacklog(WindowSocketPath(dir.path(), "table"), kFlood);
    ASSERT_EQ(held.size(), static_cast<size_t>(kFlood));
    const QByteArray record = Record(0x16, 0, 0, 0);
    for (int fd : held)
        ASSERT_EQ(::send(fd, record.constData(), 16, MSG_NOSIGNAL), 16);
    ASSERT_TRUE(PumpUntil([&] { return received.size() >= static_cast<size_t>(kWindowConnectionsAtOnce); }));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(received.size(), static_cast<size_t>(kWindowConnectionsAtOnce));

    for (int fd : held)
        ::close(fd);
    EXPECT_TRUE(PumpUntil([&] { return received.size() == static_cast<size_t>(kFlood); }));
}

// The handler may wait with events running (the client's waits for its server do): connections
// that close meanwhile are freed at the next pass of events, so a flood during the wait is taken
// whole, and the connections in memory stay within the bound held open, as many closed since the
// last pass, and the one whose message waits.
TEST_F(WindowBusTest, ConnectionsThatCloseDuringAWaitInTheHandlerAreFreedAtOnce)
{
    constexpr int kPosts = 8 * kWindowConnectionsAtOnce;
    int delivered = 0;
    size_t mostHeld = 0;
    WindowListener* listening = nullptr;
    WindowListener listener(dir.path(), "table", nullptr, [&](std::uint32_t message, std::int32_t, std::int32_t) {
        ++delivered;
        if (message == 1) {
            PumpUntil([&] {
                mostHeld = std::max(mostHeld, static_cast<size_t>(listening->findChildren<QLocalSocket*>().size()));
                return delivered == kPosts;
            }, 20000);
        }
        return 0;
    });
    listening = &listener;
    ASSERT_TRUE(listener.Listen());
    auto posts = std::async(std::launch::async, [&] {
        const WindowBus bus(dir.path());
        int sent = bus.PostMessage("table", 1) ? 1 : 0;
        for (int i = 1; i < kPosts; ++i)
            sent += bus.PostMessage("table", 0x16) ? 1 : 0;
        return sent;
    });
    ASSERT_TRUE(PumpUntil([&] { return delivered == kPosts; }, 25000)) << delivered;
    EXPECT_EQ(posts.get(), kPosts);
    EXPECT_LE(mostHeld, static_cast<size_t>(2 * kWindowConnectionsAtOnce + 1));
}
