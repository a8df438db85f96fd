/*
 * Drives ReadMessage with 300000 frames: a quarter fully random, a quarter random but with a
 * header code the reader branches on, and half taken from well-formed seeds with one to twelve
 * bytes overwritten. Before each read the loop varies the own seat bit, the main window state and
 * the plugin state, and every thousandth frame it clears the seat names, so the reader's branches
 * meet many combinations. After each frame it checks four things: the reader consumed exactly one
 * frame, it left the packet as received, the decoded seat stayed within 0..15, and ParseUserInfo
 * still yields an avatar.
 */
#include "NetFixture.h"

#include <cstring>
#include <random>

#include "net/ReadMessage.h"
#include "platform/GbkText.h"
#include "support/QuietSeams.h"

namespace {

// Chat and sound seams that answer every quick phrase and switch every path on, without recording.
struct OpenChat final : QuietChatSeam {
    // Numbers 1 to 5 of any list give a non-empty phrase, so the quick-phrase bubble and voice
    // paths run; any other number gives an empty string.
    QString QuickPhrase(int list, int number) override
    {
        return number >= 1 && number <= 5 ? QStringLiteral("phrase %1-%2").arg(list).arg(number) : QString();
    }
};
struct OpenSound final : QuietSoundSeam {
    bool SoundOn() override { return true; }
};

// Well-formed frames of the kinds the reader looks into, to be mutated.
std::vector<MessageFrame> SeedFrames()
{
    std::vector<MessageFrame> seeds;
    auto add = [&](std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
        MessageFrame frame{};
        for (auto [index, value] : bytes)
            frame[index] = value;
        seeds.push_back(frame);
    };
    add({{3, 3}, {6, 4}, {16, 'a'}, {17, 'b'}});
    add({{3, 5}, {8, 0xFF}, {9, 0xFE}});
    add({{3, 7}, {9, 128}, {14, 1}, {15, 2}, {16, 1}});
    add({{3, 17}, {8, 0x80}});
    add({{3, 19}, {6, 2}, {9, 2}, {15, 3}, {16, 0xC2}, {17, 0xE9}, {18, 'x'}});
    add({{3, 19}, {6, 8}, {236, 0}, {237, 0}, {238, 1}, {239, 0x10}});
    add({{3, 20}, {16, 0xC4}, {17, 0xE3}, {48, 'm'}, {152, 0xFF}, {155, 0x80}});
    MessageFrame chat{};
    chat[3] = 19;
    chat[6] = 1;
    QByteArray text = EncodeGbk(QString(100, QChar(0x9EBB)));
    std::copy(text.cbegin(), text.cend(), chat.begin() + 16);
    seeds.push_back(chat);
    return seeds;
}

// Writes one 32-bit word per step, so kFrameSize must be a multiple of 4 or the last copy would
// run past the frame.
void FillRandom(MessageFrame& frame, std::mt19937& random)
{
    for (int i = 0; i < kFrameSize; i += 4) {
        const std::uint32_t word = random();
        std::memcpy(frame.data() + i, &word, 4);
    }
}

class ReadMessageFuzzTest : public NetTest {};

} // namespace

TEST_F(ReadMessageFuzzTest, RandomAndMutatedFramesKeepTheRingAligned)
{
    OpenChat chat;
    OpenSound sound;
    linkSeams.chat = &chat;
    linkSeams.sound = &sound;
    table.BubblesEnabled = true;
    link->PlayerInfo[0].Nickname = QStringLiteral("x");

    const std::vector<MessageFrame> seeds = SeedFrames();
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byteValue(0, 255);
    std::uniform_int_distribution<int> position(0, kFrameSize - 1);
    const std::uint8_t interestingCodes[] = {3, 5, 7, 15, 17, 19, 20, 29};

    constexpr int kFrames = 300000;
    for (int n = 0; n < kFrames; ++n) {
        MessageFrame frame{};
        switch (n % 4) {
        case 0: // entirely random
            FillRandom(frame, random);
            break;
        case 1: // random with a code the reader looks into
            FillRandom(frame, random);
            frame[3] = interestingCodes[random() % std::size(interestingCodes)];
            break;
        default: { // a seed with a few bytes changed
            frame = seeds[random() % seeds.size()];
            int changes = 1 + static_cast<int>(random() % 12);
            for (int i = 0; i < changes; ++i)
                frame[position(random)] = static_cast<std::uint8_t>(byteValue(random));
            break;
        }
        }
        // Byte 271 of the frame becomes the own seat bit, so whether a chat line counts as the
        // player's own also follows the fuzzed bytes.
        table.SeatTable[0].SeatBit = frame[271];
        seams.mainWindowNormal = (n & 8) != 0;
        // Gives -1, 0, 1 for n = 0, 1, 2, so the plugin state changes on every frame.
        seams.gameDllState = n % 3 - 1;
        // Name frames append to the seat names; clearing them every 1000 frames keeps each string
        // bounded, which the check after the loop relies on.
        if (n % 1000 == 0)
            table.SeatNames = {};

        Receive(frame);
        const int32_t before = link->RecvRing.read;
        ReadMessage(net);
        // The ring holds 128 frames, so a read that starts at 127 * kFrameSize is expected to end
        // at 0.
        ASSERT_EQ(link->RecvRing.read, (before + kFrameSize) % ByteRing::kSize) << "frame " << n;
        ASSERT_EQ(link->RecvRing.Unread(), 0) << "frame " << n;
        ASSERT_EQ(link->Packet, frame);
        ASSERT_LE(link->info.seat, 15);
        PlayerRecord record;
        ParseUserInfo(record, link->Packet);
        ASSERT_FALSE(record.Avatar.isEmpty());
    }
    // A name frame adds at most 16 characters, and at most 1000 frames pass between clears, which
    // gives the 16000 bound.
    for (const QString& names : table.SeatNames)
        EXPECT_LE(names.size(), 1000 * 16);
}
