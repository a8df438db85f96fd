#include "platform/WebTransfers.h"

#include <pthread.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/CurlLibrary.h"
#include "platform/WebTransfer.h"

namespace {

// How long the carrier's thread waits when nothing happens; a transfer added or dropped, or the
// end, wakes it at once.
constexpr int kIdleWaitMs = 60000;

// A transfer asked for, made on the carrier's thread.
struct Request {
    WebTransfers::Id id;
    QUrl address;
    int timeoutMs;
    qint64 maxBodyBytes;
};

} // namespace

// The thread and libcurl's multi handle that carry the transfers. The owner's thread hands
// transfers to start and to drop over under the mutex and wakes the multi handle's wait; the
// thread alone opens libcurl and touches the transfers.
struct WebTransfers::Carrier {
    Carrier(WebTransfers& owner, const QString& library)
        : owner(owner)
        , library(library)
    {
        thread = std::thread([this] { Run(); });
    }
    ~Carrier()
    {
        {
            const std::lock_guard lock(mutex);
            ending = true;
            Wake();
        }
        thread.join();
    }

    void Add(Request request)
    {
        const std::lock_guard lock(mutex);
        if (unavailable) {
            Report(request.id, request.address, std::nullopt);
            return;
        }
        starting.push_back(std::move(request));
        Wake();
    }

    void Drop(Id transfer)
    {
        const std::lock_guard lock(mutex);
        if (unavailable)
            return;
        dropping.push_back(transfer);
        Wake();
    }

    // Under the mutex. Before the multi handle is made the thread has yet to look at what is asked.
    void Wake()
    {
        if (multi != nullptr)
            curl->multi_wakeup(multi);
    }

    // The outcome goes to the owner's thread. The owner outlives this thread, which it ends before
    // it is destroyed: what is queued to it then is dropped with it.
    void Report(Id id, const QUrl& from, const std::optional<QByteArray>& body)
    {
        QMetaObject::invokeMethod(
            &owner, [owner = &owner, id, from, body] { owner->Arrive(id, from, body); }, Qt::QueuedConnection);
    }

    void Run()
    {
        pthread_setname_np(pthread_self(), "web transfers");
        QString error;
        if (!Open(error)) {
            qWarning("web pages are not loaded: %s", qPrintable(error));
            const std::lock_guard lock(mutex);
            unavailable = true;
            for (const Request& request : starting)
                Report(request.id, request.address, std::nullopt);
            starting.clear();
            dropping.clear();
            return;
        }
        Carry();
        for (const auto& [id, transfer] : running)
            curl->multi_remove_handle(multi, transfer->Handle());
        running.clear();
        const std::lock_guard lock(mutex);
        curl->multi_cleanup(multi);
        multi = nullptr;
    }

    bool Open(QString& error)
    {
        std::optional<CurlLibrary> opened = CurlLibrary::Load(library, error);
        if (!opened)
            return false;
        const std::lock_guard lock(mutex);
        curl = std::move(opened);
        multi = curl->multi_init();
        if (multi == nullptr)
            error = QStringLiteral("libcurl made no multi handle");
        return multi != nullptr;
    }

    void Carry()
    {
        for (;;) {
            std::vector<Request> started;
            std::vector<Id> dropped;
            {
                const std::lock_guard lock(mutex);
                if (ending)
                    return;
                started.swap(starting);
                dropped.swap(dropping);
            }
            for (const Request& request : started)
                Begin(request);
            for (const Id id : dropped)
                End(id);
            int active = 0;
            curl->multi_perform(multi, &active);
            int left = 0;
            while (const CURLMsg* message = curl->multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                const WebTransfer& transfer = *WebTransfer::Of(*curl, message->easy_handle);
                Report(transfer.Id(), transfer.From(), transfer.Body(message->data.result));
                End(transfer.Id());
            }
            curl->multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
    }

    void Begin(const Request& request)
    {
        auto transfer =
            std::make_unique<WebTransfer>(*curl, request.id, request.address, request.timeoutMs, request.maxBodyBytes);
        if (curl->multi_add_handle(multi, transfer->Handle()) != CURLM_OK) {
            Report(request.id, request.address, std::nullopt);
            return;
        }
        running.emplace(request.id, std::move(transfer));
    }

    void End(Id id)
    {
        const auto found = running.find(id);
        if (found == running.end())
            return;
        curl->multi_remove_handle(multi, found->second->Handle());
        running.erase(found);
    }

    WebTransfers& owner;
    const QString library;
    std::mutex mutex;
    std::optional<CurlLibrary> curl;                    // set once, under the mutex
    CURLM* multi = nullptr;                             // under the mutex while it changes
    std::vector<Request> starting;                      // under the mutex
    std::vector<Id> dropping;                           // under the mutex
    bool ending = false;                                // under the mutex
    bool unavailable = false;                           // under the mutex: libcurl could not be opened
    std::map<Id, std::unique_ptr<WebTransfer>> running; // the thread's own
    std::thread thread;
};

WebTransfers::WebTransfers()
    : WebTransfers(QLatin1String(CurlLibrary::kFile))
{
}

WebTransfers::WebTransfers(QString library)
    : library_(std::move(library))
{
}

WebTransfers::~WebTransfers() = default;

WebTransfers::Id WebTransfers::Start(const QUrl& address, int timeoutMs, qint64 maxBodyBytes, Arrived arrived)
{
    const Id id = ++last_;
    waiting_.emplace(id, std::move(arrived));
    if (!carrier_)
        carrier_ = std::make_unique<Carrier>(*this, library_);
    carrier_->Add(Request{id, address, timeoutMs, maxBodyBytes});
    return id;
}

void WebTransfers::Drop(Id transfer)
{
    if (waiting_.erase(transfer))
        carrier_->Drop(transfer);
}

void WebTransfers::Arrive(Id transfer, const QUrl& from, const std::optional<QByteArray>& body)
{
    const auto found = waiting_.find(transfer);
    if (found == waiting_.end())
        return;
    const Arrived arrived = std::move(found->second);
    waiting_.erase(found);
    arrived(from, body);
}
