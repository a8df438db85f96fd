#pragma once

#include <QString>
#include <QThread>

#include <cstdint>
#include <mutex>
#include <semaphore>
#include <vector>

// The lobby window on a private bus directory, listening on a thread of its own so that the
// client's sends (which wait for an answer) get one. Records every message it receives.
class FakeLobby final : public QThread {
public:
    struct Message {
        std::uint32_t message;
        std::int32_t wParam;
    };

    FakeLobby(QString directory, QString title);
    ~FakeLobby() override;

    std::vector<Message> Received() const;
    std::vector<std::uint32_t> MessageNumbers() const;
    // Runs the client's events until `count` messages have arrived (at most 15 seconds).
    bool WaitForCount(size_t count) const;
    // Waits until everything posted before this call has arrived, and returns the message numbers.
    std::vector<std::uint32_t> Settle();

protected:
    void run() override;

private:
    QString directory_;
    QString title_;
    mutable std::mutex mutex_;
    std::vector<Message> received_;
    std::binary_semaphore started_{0};
    bool listening_ = false;
};
