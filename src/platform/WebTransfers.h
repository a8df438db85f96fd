#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// The program's web transfers (WebTransfer: each bounded in time, bytes and redirects), for every
// web panel, carried on one thread that waits on all of them at once, so that none holds the
// window's thread and a transfer dropped ends at once. The thread starts with the first transfer
// and first opens libcurl (CurlLibrary), so that nothing of it is loaded before a page is asked
// for; when the library cannot be opened, the reason is logged once and every transfer fails.
// Each outcome comes back on the thread that made this object, from its event loop, unless the
// transfer is dropped first; destroying the object drops every transfer and ends its thread.
class WebTransfers final : public QObject {
public:
    using Id = quint64;
    // The address the answer came from (after redirects) and the body received, none when the
    // transfer failed.
    using Arrived = std::function<void(const QUrl& from, const std::optional<QByteArray>& body)>;

    // Opens libcurl by its run-time name, or the library file named.
    WebTransfers();
    explicit WebTransfers(QString library);
    ~WebTransfers() override;

    // The transfer is given up after timeoutMs or past a body of maxBodyBytes.
    Id Start(const QUrl& address, int timeoutMs, qint64 maxBodyBytes, Arrived arrived);
    // Ends the transfer if it still runs; its outcome is not reported.
    void Drop(Id transfer);

private:
    struct Carrier;

    void Arrive(Id transfer, const QUrl& from, const std::optional<QByteArray>& body);

    const QString library_;
    Id last_ = 0;
    std::map<Id, Arrived> waiting_;
    std::unique_ptr<Carrier> carrier_; // from the first transfer
};
