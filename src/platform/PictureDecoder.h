#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/PagePicture.h"

// Decodes a page's pictures away from the window's thread, each on a thread of its own and at most
// kMaxRunning at once; the outcome of each comes back on the window's thread, from the event loop.
// A decode that runs past the give-up time is given up: its picture is reported as failed then,
// and what its thread makes, whenever it ends, is thrown away. The threads are detached, so that
// ending the program never waits for one. While kMaxGivenUp given-up decodes still run in the
// program, holding what they have decoded so far, the pictures that come are refused instead.
class PictureDecoder final : public QObject {
    Q_OBJECT

public:
    using Decode = std::function<std::optional<DecodedPicture>(const QByteArray& bytes, qint64 budget)>;
    using Decoded = std::function<void(const QUrl& address, const std::optional<DecodedPicture>& picture)>;

    // Each picture's outcome goes to `decoded`; `decode` is what runs on the threads.
    explicit PictureDecoder(Decoded decoded, int giveUpMs = kGiveUpMs, Decode decode = PagePicture::Decode);
    ~PictureDecoder() override;

    // Decodes the picture when its turn comes, if its decoded frames fit in the budget (in bytes).
    void Add(const QUrl& address, const QByteArray& bytes, qint64 budget);
    // Forgets the pictures waiting and decoding; none of them is reported.
    void Clear();

    // The given-up decodes of the whole program that still run.
    static int GivenUpRunning();

    static constexpr int kGiveUpMs = 1000;
    static constexpr std::size_t kMaxRunning = 2;
    // A given-up decode holds up to a few times what a picture of PagePicture::kMaxReadPixels takes.
    static constexpr int kMaxGivenUp = 4;

private:
    struct Job;
    struct Waiting {
        QUrl address;
        QByteArray bytes;
        qint64 budget;
    };

    void StartWaiting();
    void Start(const Waiting& picture);
    // Reports the picture as failed from the event loop, unless Clear() comes first.
    void Refuse(const QUrl& address);
    void Finish(const std::shared_ptr<Job>& job, const std::optional<DecodedPicture>& picture);
    void GiveUp(const std::shared_ptr<Job>& job);
    // Takes the job off those running; false when it no longer was (given up or cleared).
    bool TakeRunning(const std::shared_ptr<Job>& job);

    const Decoded decoded_;
    const int giveUpMs_;
    const Decode decode_;
    std::deque<Waiting> waiting_;
    std::vector<std::shared_ptr<Job>> running_;
    quint64 clears_ = 0;
};
