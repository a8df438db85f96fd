#include "platform/WebTransfers.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/WebTransfer.h"

namespace {

// How long the carrier's thread waits when nothing happens; a transfer added or dropped, or the
// end, wakes it at once.
constexpr int kIdleWaitMs = 60000;

} // namespace

// The thread and libcurl's multi handle that carry the transfers. The owner's thread hands
// transfers to start and to drop over under the mutex and wakes the multi handle's wait; the
// thread alone touches the transfers once they are started.
struct WebTransfers::Carrier {
    explicit Carrier(WebTransfers& owner)
        : owner(owner)
    {
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }
    ~Carrier()
    {
        {
            const std::lock_guard lock(mutex);
            ending = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (const auto& [id, transfer] : running)
            curl_multi_remove_handle(multi, transfer->Handle());
        running.clear();
        curl_multi_cleanup(multi);
    }

    void Add(std::unique_ptr<WebTransfer> transfer)
    {
        {
            const std::lock_guard lock(mutex);
            starting.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    void Drop(Id transfer)
    {
        {
            const std::lock_guard lock(mutex);
            dropping.push_back(transfer);
        }
        curl_multi_wakeup(multi);
    }

    void Run()
    {
        for (;;) {
            std::vector<std::unique_ptr<WebTransfer>> started;
            std::vector<Id> dropped;
            {
                const std::lock_guard lock(mutex);
                if (ending)
                    return;
                started.swap(starting);
                dropped.swap(dropping);
            }
            for (std::unique_ptr<WebTransfer>& transfer : started) {
                curl_multi_add_handle(multi, transfer->Handle());
                running.emplace(transfer->Id(), std::move(transfer));
            }
            for (const Id id : dropped)
                End(id);
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                const WebTransfer& transfer = *WebTransfer::Of(message->easy_handle);
                const QUrl from = transfer.From();
                const std::optional<QByteArray> body = transfer.Body(message->data.result);
                const Id id = transfer.Id();
                // The owner outlives this thread, which it ends before it is destroyed: what is
                // queued to it then is dropped with it.
                QMetaObject::invokeMethod(
                    &owner, [owner = &owner, id, from, body] { owner->Arrive(id, from, body); },
                    Qt::QueuedConnection);
                End(id);
            }
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
    }

    void End(Id id)
    {
        const auto found = running.find(id);
        if (found == running.end())
            return;
        curl_multi_remove_handle(multi, found->second->Handle());
        running.erase(found);
    }

    WebTransfers& owner;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::unique_ptr<WebTransfer>> starting; // under the mutex
    std::vector<Id> dropping;                           // under the mutex
    bool ending = false;                                // under the mutex
    std::map<Id, std::unique_ptr<WebTransfer>> running; // the thread's own
    std::thread thread;
};

WebTransfers::WebTransfers(int timeoutMs, qint64 maxBodyBytes)
    : timeoutMs_(timeoutMs)
    , maxBodyBytes_(maxBodyBytes)
    , carrier_(std::make_unique<Carrier>(*this))
{
}

WebTransfers::~WebTransfers() = default;

WebTransfers::Id WebTransfers::Start(const QUrl& address, Arrived arrived)
{
    const Id id = ++last_;
    waiting_.emplace(id, std::move(arrived));
    carrier_->Add(std::make_unique<WebTransfer>(id, address, timeoutMs_, maxBodyBytes_));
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
