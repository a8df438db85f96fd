#include "DispatchFixture.h"

#include <cstring>
#include <random>

#include "mainwindow/PropLinkState.h"

namespace {

bool IsSeatBitOrNone(std::uint8_t bit) { return bit == 0 || bit == 1 || bit == 2 || bit == 4 || bit == 8; }

} // namespace

// Random frames of every code, in player and spectator mode, with and without a running plug-in:
// the handlers check what they index with, so the run ends without a fault (the sanitizer build
// watches memory), and the seats keep seat bits the table can use.
TEST_F(DispatchTest, RandomFramesOfEveryCodeAreHandledSafely)
{
    std::mt19937 random(20261212);
    Plugin(kPropRunning);
    for (int round = 0; round < 1500; ++round) {
        MessageFrame frame{};
        for (int i = 0; i < kFrameSize; i += 4) {
            const std::uint32_t word = random();
            std::memcpy(frame.data() + i, &word, 4);
        }
        frame[3] = static_cast<std::uint8_t>(round % 2 == 0 ? random() % 100 : random());
        if (random() % 4 != 0)
            std::fill(frame.begin() + 16 + random() % 200, frame.begin() + 260, 0); // texts that end
        table().WatchMode = random() % 5 == 0;
        client->input->prop.Prop_GameDllState = static_cast<int16_t>(static_cast<int>(random() % 4) - 1);
        Dispatch(frame);
        for (const SeatRecord& seat : table().SeatTable)
            ASSERT_TRUE(IsSeatBitOrNone(seat.SeatBit)) << "code " << int(frame[3]);
    }
}
