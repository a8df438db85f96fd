/*
 * Runs a window listener on a thread of its own that appends every message to a list under a
 * mutex. The constructor returns only once that listener has tried to take its title, and the
 * waits pump the client's events until enough messages, or a posted sentinel, have arrived.
 */
#include "FakeLobby.h"

#include <gtest/gtest.h>

#include "platform/EventPump.h"
#include "platform/WindowBus.h"

FakeLobby::FakeLobby(QString directory, QString title)
    : directory_(std::move(directory))
    , title_(std::move(title))
{
    start();
    // Blocks until run has set listening_, so the check below reads its settled value.
    started_.acquire();
    if (!listening_)
        ADD_FAILURE() << "the fake lobby could not take its title on the bus";
}

FakeLobby::~FakeLobby()
{
    quit();
    // quit ends exec, and wait joins the thread before any member is destroyed.
    wait();
}

void FakeLobby::run()
{
    WindowListener listener(directory_, title_, nullptr, [this](std::uint32_t message, std::int32_t wParam, std::int32_t) {
        std::lock_guard lock(mutex_);
        received_.push_back({message, wParam});
        return 0;
    });
    listening_ = listener.Listen();
    started_.release();
    exec();
}

std::vector<FakeLobby::Message> FakeLobby::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::uint32_t> FakeLobby::MessageNumbers() const
{
    std::vector<std::uint32_t> numbers;
    for (const Message& m : Received())
        numbers.push_back(m.message);
    return numbers;
}

// A wait returns as soon as its messages are there; the bound only matters on a machine so loaded
// (sanitizer builds running side by side) that a message takes seconds to cross the bus.
constexpr int kArrivalLimitMs = 15000;

bool FakeLobby::WaitForCount(size_t count) const
{
    return PumpUntil([&] { return Received().size() >= count; }, kArrivalLimitMs);
}

std::vector<std::uint32_t> FakeLobby::Settle()
{
    constexpr std::uint32_t kSentinel = 0xB0B0;
    // The sentinel goes behind whatever was posted before this call.
    WindowBus(directory_).PostMessage(title_, kSentinel);
    // The result is ignored: on a timeout the numbers are still returned.
    PumpUntil([&] {
        std::lock_guard lock(mutex_);
        return !received_.empty() && received_.back().message == kSentinel;
    }, kArrivalLimitMs);
    {
        std::lock_guard lock(mutex_);
        // Strips every sentinel, so none shows in Received.
        std::erase_if(received_, [](const Message& m) { return m.message == kSentinel; });
    }
    return MessageNumbers();
}
