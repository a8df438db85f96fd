#pragma once

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A web server on loopback that answers as a broken or hostile one would, on a thread of its own,
// so that it sends whether or not the thread of the client under test runs. Each path it is told of
// answers with its head and then, for as long as the connection is open, either its endless part
// over and over, as fast as the client takes it, or nothing (a held path); a dripped path sends its
// bytes one at a time at an interval. Any other path is not found. For each path it counts the
// connections asked on it, those still open and the bytes sent on them.
class HostileWebServer {
public:
    HostileWebServer()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 64) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HostileWebServer()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
        for (const Connection& connection : connections_)
            close(connection.socket);
        close(listener_);
    }
    HostileWebServer(const HostileWebServer&) = delete;
    HostileWebServer& operator=(const HostileWebServer&) = delete;

    void Endless(const QByteArray& path, const QByteArray& head, const QByteArray& endless)
    {
        Tell(path, {head.toStdString(), endless.toStdString(), 0});
    }
    // Sends the response and closes the connection.
    void Answer(const QByteArray& path, const QByteArray& response) { Tell(path, {response.toStdString(), {}, -1}); }
    // Sends the head and keeps the connection open, sending nothing more.
    void Hold(const QByteArray& path, const QByteArray& head) { Tell(path, {head.toStdString(), {}, 0}); }
    void Drip(const QByteArray& path, const QByteArray& bytes, int everyMs)
    {
        Tell(path, {bytes.toStdString(), {}, everyMs});
    }

    QString Address(const QByteArray& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromLatin1(path));
    }
    quint16 Port() const { return port_; }

    int Asked(const QByteArray& path) const { return Count(path).asked; }
    int Open(const QByteArray& path) const { return Count(path).open; }
    qint64 Sent(const QByteArray& path) const { return Count(path).sent; }

private:
    struct Plan {
        std::string head;
        std::string endless; // sent over and over after the head, when not empty
        int dripMs;          // the head a byte at a time at this interval when above 0; -1: close after it
    };
    struct Counts {
        int asked = 0;
        int open = 0;
        qint64 sent = 0;
    };
    struct Connection {
        int socket;
        std::string request;
        std::string path;
        const Plan* plan = nullptr;
        std::size_t at = 0; // of the head sent
        std::chrono::steady_clock::time_point nextDrip;
        bool done = false;
    };

    void Tell(const QByteArray& path, Plan plan)
    {
        const std::lock_guard lock(mutex_);
        plans_[path.toStdString()] = std::make_unique<Plan>(std::move(plan));
    }
    Counts Count(const QByteArray& path) const
    {
        const std::lock_guard lock(mutex_);
        const auto found = counts_.find(path.toStdString());
        return found == counts_.end() ? Counts{} : found->second;
    }

    void Serve()
    {
        static const Plan notFound{"HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n", {}, -1};
        while (!stopping_) {
            std::vector<pollfd> polled{{listener_, POLLIN, 0}};
            for (const Connection& connection : connections_) {
                const bool writing = connection.plan && connection.plan->dripMs <= 0 &&
                                     (connection.at < connection.plan->head.size() || !connection.plan->endless.empty());
                polled.push_back({connection.socket, short(POLLIN | (writing ? POLLOUT : 0)), 0});
            }
            poll(polled.data(), polled.size(), 5);
            if (polled[0].revents & POLLIN) {
                const int accepted = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
                if (accepted >= 0)
                    connections_.push_back({accepted, {}, {}, nullptr, 0, {}, false});
            }
            // A connection accepted just now waits for the next pass.
            for (std::size_t i = 0; i + 1 < polled.size(); ++i)
                Step(connections_[i], polled[i + 1].revents, notFound);
            for (auto it = connections_.begin(); it != connections_.end();) {
                if (!it->done) {
                    ++it;
                    continue;
                }
                close(it->socket);
                if (!it->path.empty()) {
                    const std::lock_guard lock(mutex_);
                    --counts_[it->path].open;
                }
                it = connections_.erase(it);
            }
        }
    }

    void Step(Connection& connection, short events, const Plan& notFound)
    {
        if (events & (POLLIN | POLLHUP | POLLERR)) {
            char bytes[4096];
            const ssize_t read = recv(connection.socket, bytes, sizeof bytes, 0);
            if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                connection.done = true;
                return;
            }
            if (read > 0 && !connection.plan) {
                connection.request.append(bytes, std::size_t(read));
                if (connection.request.find("\r\n\r\n") != std::string::npos)
                    Begin(connection, notFound);
            }
        }
        if (!connection.plan)
            return;
        const Plan& plan = *connection.plan;
        if (plan.dripMs > 0) {
            const auto now = std::chrono::steady_clock::now();
            if (connection.at < plan.head.size() && now >= connection.nextDrip) {
                Send(connection, plan.head.data() + connection.at, 1);
                connection.nextDrip = now + std::chrono::milliseconds(plan.dripMs);
            }
            return;
        }
        if (connection.at < plan.head.size()) {
            Send(connection, plan.head.data() + connection.at, plan.head.size() - connection.at);
            if (connection.at == plan.head.size() && plan.dripMs < 0)
                connection.done = true;
            return;
        }
        if (!plan.endless.empty() && (events & POLLOUT)) {
            // A batch of the endless part at a time; what the socket takes of it is what counts.
            if (endlessBatch_.first != &plan) {
                endlessBatch_ = {&plan, {}};
                while (endlessBatch_.second.size() < 64 * 1024)
                    endlessBatch_.second += plan.endless;
            }
            const ssize_t sent = send(connection.socket, endlessBatch_.second.data(), endlessBatch_.second.size(),
                                      MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                connection.done = true;
            else if (sent > 0)
                Counted(connection, sent);
        }
    }

    void Begin(Connection& connection, const Plan& notFound)
    {
        const std::size_t start = connection.request.find(' ') + 1;
        connection.path = connection.request.substr(start, connection.request.find(' ', start) - start);
        const std::lock_guard lock(mutex_);
        const auto found = plans_.find(connection.path);
        connection.plan = found == plans_.end() ? &notFound : found->second.get();
        ++counts_[connection.path].asked;
        ++counts_[connection.path].open;
    }

    void Send(Connection& connection, const char* bytes, std::size_t size)
    {
        const ssize_t sent = send(connection.socket, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            connection.done = true;
            return;
        }
        if (sent > 0) {
            connection.at += std::size_t(sent);
            Counted(connection, sent);
        }
    }

    void Counted(const Connection& connection, ssize_t sent)
    {
        const std::lock_guard lock(mutex_);
        counts_[connection.path].sent += sent;
    }

    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Plan>> plans_;
    std::map<std::string, Counts> counts_;
    std::vector<Connection> connections_;                         // the server thread's own
    std::pair<const Plan*, std::string> endlessBatch_{nullptr, {}}; // the server thread's own
};
