#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// The web transfers of one owner (WebTransfer: each bounded in time, bytes and redirects), carried
// on a thread of their own that waits on all of them at once, so that none holds the window's
// thread and a transfer dropped ends at once. Each outcome comes back on the thread that made this
// object, from its event loop, unless the transfer is dropped first; destroying the object drops
// every transfer and ends its thread.
class WebTransfers final : public QObject {
public:
    using Id = quint64;
    // The address the answer came from (after redirects) and the body received, none when the
    // transfer failed.
    using Arrived = std::function<void(const QUrl& from, const std::optional<QByteArray>& body)>;

    // Each transfer is given up after timeoutMs or past a body of maxBodyBytes.
    WebTransfers(int timeoutMs, qint64 maxBodyBytes);
    ~WebTransfers() override;

    Id Start(const QUrl& address, Arrived arrived);
    // Ends the transfer if it still runs; its outcome is not reported.
    void Drop(Id transfer);

private:
    struct Carrier;

    void Arrive(Id transfer, const QUrl& from, const std::optional<QByteArray>& body);

    const int timeoutMs_;
    const qint64 maxBodyBytes_;
    Id last_ = 0;
    std::map<Id, Arrived> waiting_;
    std::unique_ptr<Carrier> carrier_;
};
