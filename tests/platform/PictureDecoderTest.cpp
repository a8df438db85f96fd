#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "EventPump.h"
#include "platform/PictureDecoder.h"

namespace {

// Holds the decodes of the picture "held" until opened (at most 10 s); any other picture decodes
// at once to a 1x1 picture. Shared with the decoding threads, which may outlive a test.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int held = 0; // decodes of "held" still held

    void Open()
    {
        const std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};

PictureDecoder::Decode HeldBy(const std::shared_ptr<Gate>& gate)
{
    return [gate](const QByteArray& bytes, qint64) -> std::optional<DecodedPicture> {
        if (bytes == "held") {
            std::unique_lock lock(gate->mutex);
            ++gate->held;
            gate->opened.wait_for(lock, std::chrono::seconds(10), [&] { return gate->open; });
            --gate->held;
        }
        QImage one(1, 1, QImage::Format_ARGB32);
        one.fill(Qt::green);
        return DecodedPicture{one, {}, 4};
    };
}

class PictureDecoderTest : public ::testing::Test {
protected:
    // Opens the gate and waits until no given-up decode runs, as the next test expects.
    void TearDown() override
    {
        gate->Open();
        EXPECT_TRUE(PumpUntil([] { return PictureDecoder::GivenUpRunning() == 0; }));
    }

    int Held()
    {
        const std::lock_guard lock(gate->mutex);
        return gate->held;
    }

    PictureDecoder::Decoded Record()
    {
        return [this](const QUrl& address, const std::optional<DecodedPicture>& picture) {
            outcomes[address.path()] = picture.has_value();
            reportedAt[address.path()] = clock.elapsed();
        };
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::map<QString, bool> outcomes; // by path: decoded or not
    std::map<QString, qint64> reportedAt;
    QElapsedTimer clock;
};

QUrl Address(const char* path) { return QUrl(QStringLiteral("http://127.0.0.1") + QLatin1String(path)); }

TEST_F(PictureDecoderTest, ADecodeHeldPastTheGiveUpTimeIsDroppedAndTheOthersGoOn)
{
    constexpr int kGiveUpMs = 200;
    PictureDecoder decoder(Record(), kGiveUpMs, HeldBy(gate));
    clock.start();
    // Two held pictures take both threads; the others wait until they are given up.
    decoder.Add(Address("/held1"), "held", 100);
    decoder.Add(Address("/held2"), "held", 100);
    for (const char* path : {"/a", "/b", "/c"})
        decoder.Add(Address(path), "picture", 100);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 5; }));
    EXPECT_FALSE(outcomes["/held1"]);
    EXPECT_FALSE(outcomes["/held2"]);
    EXPECT_GE(reportedAt["/held1"], kGiveUpMs);
    for (const char* path : {"/a", "/b", "/c"})
        EXPECT_TRUE(outcomes[QLatin1String(path)]) << path;
    EXPECT_EQ(PictureDecoder::GivenUpRunning(), 2);

    // What a given-up decode makes once it ends is thrown away.
    gate->Open();
    ASSERT_TRUE(PumpUntil([] { return PictureDecoder::GivenUpRunning() == 0; }));
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(outcomes.size(), 5u);
}

TEST_F(PictureDecoderTest, WhileGivenUpDecodesStillRunNewPicturesAreRefused)
{
    PictureDecoder decoder(Record(), 50, HeldBy(gate));
    clock.start();
    for (int i = 0; i < PictureDecoder::kMaxGivenUp; ++i)
        decoder.Add(Address("/held"), "held", 100);
    ASSERT_TRUE(PumpUntil([] { return PictureDecoder::GivenUpRunning() == PictureDecoder::kMaxGivenUp; }));
    decoder.Add(Address("/refused"), "picture", 100);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.count(QStringLiteral("/refused")) == 1; }));
    EXPECT_FALSE(outcomes["/refused"]);

    gate->Open();
    ASSERT_TRUE(PumpUntil([] { return PictureDecoder::GivenUpRunning() == 0; }));
    decoder.Add(Address("/decoded"), "picture", 100);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.count(QStringLiteral("/decoded")) == 1; }));
    EXPECT_TRUE(outcomes["/decoded"]);
}

TEST_F(PictureDecoderTest, ADecoderClearedOrDestroyedWhileItsDecodesRunReportsNothingMore)
{
    auto decoder = std::make_unique<PictureDecoder>(Record(), 5000, HeldBy(gate));
    decoder->Add(Address("/held1"), "held", 100);
    decoder->Add(Address("/held2"), "held", 100);
    decoder->Add(Address("/waiting"), "picture", 100);
    ASSERT_TRUE(PumpUntil([&] { return Held() == 2; }));
    decoder->Clear();
    gate->Open();
    ASSERT_TRUE(PumpUntil([] { return PictureDecoder::GivenUpRunning() == 0; }));
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(outcomes.empty());

    // Destroyed with a decode's outcome posted back and not yet delivered.
    decoder->Add(Address("/quick"), "picture", 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    decoder.reset();
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(outcomes.empty());
}

} // namespace
