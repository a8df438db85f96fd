/*
 * Runs picture decodes on detached threads, at most kMaxRunning at once, and queues the rest. It
 * reports each outcome through the decoded_ callback from the event loop. Each running decode
 * shares a Job with its thread. Finish and GiveUp both race to take a job through TakeRunning, and
 * only the winner reports. Abandoning a job under its mutex hands the thread's end over to the
 * program-wide count of given-up threads. That count makes StartWaiting refuse new pictures while
 * too many abandoned threads still run. Clear bumps clears_ so that refusals queued before it are
 * dropped.
 */
#include "platform/PictureDecoder.h"

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The count goes up in Abandon when a thread has not ended yet, and down when such a thread later
// finds no receiver. The job's mutex orders the two, so each abandoned thread is counted once.
std::atomic<int> givenUpRunning{0};

} // namespace

// What a decode's thread shares with the decoder; the thread reports to the receiver, if it still
// has one when it ends.
struct PictureDecoder::Job {
    QUrl address;
    std::mutex mutex;
    PictureDecoder* receiver = nullptr;
    bool ended = false;

    // Leaves the thread, if it still runs, to end on its own as a given-up decode.
    void Abandon()
    {
        // Under the lock, either the thread has already ended and nothing is counted, or it will
        // see the null receiver and uncount itself.
        const std::lock_guard lock(mutex);
        receiver = nullptr;
        if (!ended)
            ++givenUpRunning;
    }
};

PictureDecoder::PictureDecoder(Decoded decoded, int giveUpMs, Decode decode)
    : decoded_(std::move(decoded))
    , giveUpMs_(giveUpMs)
    , decode_(std::move(decode))
{
}

PictureDecoder::~PictureDecoder() { Clear(); }

int PictureDecoder::GivenUpRunning() { return givenUpRunning; }

void PictureDecoder::Add(const QUrl& address, const QByteArray& bytes, qint64 budget)
{
    waiting_.push_back({address, bytes, budget});
    StartWaiting();
}

void PictureDecoder::Clear()
{
    // A refusal posted before this point carries the old count and is dropped when it runs.
    ++clears_;
    waiting_.clear();
    for (const std::shared_ptr<Job>& job : running_)
        job->Abandon();
    // Finish calls already queued for these jobs then fail TakeRunning and report nothing.
    running_.clear();
}

void PictureDecoder::StartWaiting()
{
    while (!waiting_.empty() && running_.size() < kMaxRunning) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        // A refused picture takes no running slot, so the loop goes on to the next one waiting.
        if (givenUpRunning >= kMaxGivenUp)
            Refuse(next.address);
        else
            Start(next);
    }
}

void PictureDecoder::Start(const Waiting& picture)
{
    auto job = std::make_shared<Job>();
    job->address = picture.address;
    job->receiver = this;
    try {
        // The thread gets its own copies of the decode function, bytes and budget, and shares only
        // the job, which the shared pointer keeps alive for both sides.
        std::thread([job, decode = decode_, bytes = picture.bytes, budget = picture.budget] {
            const std::optional<DecodedPicture> decoded = decode(bytes, budget);
            const std::lock_guard lock(job->mutex);
            job->ended = true;
            PictureDecoder* receiver = job->receiver;
            if (!receiver) {
                --givenUpRunning;
                return;
            }
            // The receiver is the context of the queued call, so if the decoder is destroyed
            // before the call runs, Qt drops it.
            QMetaObject::invokeMethod(
                receiver, [receiver, job, decoded] { receiver->Finish(job, decoded); }, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the picture is not decoded.
        Refuse(picture.address);
        return;
    }
    running_.push_back(job);
    // The timer has this decoder as its context, so it does not fire after the decoder is gone.
    QTimer::singleShot(giveUpMs_, this, [this, job] { GiveUp(job); });
}

void PictureDecoder::Refuse(const QUrl& address)
{
    QMetaObject::invokeMethod(
        this,
        [this, address, clears = clears_] {
            // A Clear after the refusal was posted means the picture is no longer wanted.
            if (clears == clears_)
                decoded_(address, std::nullopt);
        },
        Qt::QueuedConnection);
}

void PictureDecoder::Finish(const std::shared_ptr<Job>& job, const std::optional<DecodedPicture>& picture)
{
    // Whichever of Finish and GiveUp takes the job first reports it; the other finds it gone and
    // returns.
    if (!TakeRunning(job))
        return;
    // The report comes last: what it sets off may clear or destroy the decoder.
    StartWaiting();
    decoded_(job->address, picture);
}

void PictureDecoder::GiveUp(const std::shared_ptr<Job>& job)
{
    if (!TakeRunning(job))
        return;
    // The job has already left running_, so StartWaiting can fill its slot even though its thread
    // may still run.
    job->Abandon();
    StartWaiting();
    decoded_(job->address, std::nullopt);
}

bool PictureDecoder::TakeRunning(const std::shared_ptr<Job>& job)
{
    const auto found = std::find(running_.begin(), running_.end(), job);
    if (found == running_.end())
        return false;
    running_.erase(found);
    return true;
}
