/*
 * Tests the hand-flow helpers directly, with no client: wall cursors from dice, tile-word
 * decoding, deal-seat order, hu-type priority, settlement amounts, GBK winner notes, reveal
 * grouping and storing the wall reveal into a TableState. Frames start all zero, and only the
 * bytes each helper reads are set.
 */
#include <gtest/gtest.h>

#include "dispatch/ClaimResult.h"
#include "dispatch/HandResultFrames.h"
#include "dispatch/HandSettlement.h"
#include "dispatch/HandStart.h"
#include "dispatch/RevealMessage.h"
#include "dispatch/TileMessages.h"
#include "model/TableState.h"
#include "platform/GbkText.h"

namespace {

TEST(WallCursorsFromDice, BreaksTheWallWhereTheDiceSay)
{
    struct Case {
        int dealer;
        std::array<int16_t, 4> dice;
        int front;
        int back;
    };
    // In each case the back cursor is the front minus 2. The last case shows the front wrapping
    // past the 112-place wall to 2.
    const Case cases[] = {
        {0, {3, 4, 2, 5}, 96, 94},
        {3, {6, 6, 6, 6}, 48, 46},
        {2, {1, 1, 6, 6}, 62, 60},
        {1, {1, 1, 1, 1}, 8, 6},  // (14 - 2) mod 4 = 0: the front stops at 8
        {0, {6, 5, 6, 6}, 2, 0},   // 114 wraps to 2, the back cursor to 0
    };
    for (const Case& c : cases) {
        const WallCursors cursors = WallCursorsFromDice(c.dealer, c.dice);
        EXPECT_EQ(cursors.WallFront, c.front) << c.dealer << " " << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3];
        EXPECT_EQ(cursors.WallBack, c.back);
    }
}

// Sweeps all 4 dealers with every value of the first three dice, the fourth fixed at 6. That is
// 864 rolls, and each must give an even front in 0-111 with the back two before it modulo 112, so
// a front of 0 has a back of 110.
TEST(WallCursorsFromDice, EveryRollGivesAnEvenFrontWithTheBackTwoBefore)
{
    for (int dealer = 0; dealer < 4; ++dealer) {
        for (int16_t a = 1; a <= 6; ++a) {
            for (int16_t b = 1; b <= 6; ++b) {
                for (int16_t c = 1; c <= 6; ++c) {
                    const WallCursors w = WallCursorsFromDice(dealer, {a, b, c, 6});
                    ASSERT_GE(w.WallFront, 0);
                    ASSERT_LT(w.WallFront, 112);
                    ASSERT_EQ(w.WallFront % 2, 0);
                    ASSERT_EQ((w.WallBack + 2) % 112, w.WallFront);
                }
            }
        }
    }
}

TEST(TileWords, DealWordsFoldTheHonourNumberIntoTheRank)
{
    struct Case {
        uint8_t high;
        uint8_t low;
        int16_t tile;
    };
    // Worked cases: high 3 with low 0x11 gives 0x13, and high 2 with low 0x16 gives 0x17. A rank
    // of 0x25 keeps its value, and high 5 folds nothing.
    const Case cases[] = {
        {0x03, 0x11, 0x13}, {0x01, 0x15, 0x15}, {0x02, 0x16, 0x17}, {0x02, 0x25, 0x25},
        {0x05, 0x11, 0x11}, {0x04, 0x11, 0x14}, {0x00, 0x48, 0x48}, {0x13, 0x11, 0x13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealTileOfWord(c.high, c.low), std::optional<int16_t>(c.tile)) << std::hex << int(c.high) << " " << int(c.low);
    // A high byte of 0x80 or more yields no tile at all.
    EXPECT_EQ(DealTileOfWord(0x80, 0x11), std::nullopt);
    EXPECT_EQ(DealTileOfWord(0xFF, 0x25), std::nullopt);
}

TEST(TileWords, OwnDrawFoldsOnlyHonourNumbersOneToFour)
{
    struct Case {
        int16_t word;
        int16_t tile;
    };
    // Only high bytes 1-4 fold, so 0x0211 becomes 0x12. Any other word, such as 0x0515, 0x0225 or
    // 0x8211, comes back whole with its high byte.
    const Case cases[] = {
        {0x0211, 0x12}, {0x0111, 0x11}, {0x0411, 0x14}, {0x0311, 0x13},
        {0x0515, 0x0515}, {0x0225, 0x0225}, {0x0011, 0x0011}, {static_cast<int16_t>(0x8211), static_cast<int16_t>(0x8211)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnDrawnTile(c.word), c.tile) << std::hex << c.word;
}

TEST(TileWords, DealRoundsServeTheSeatsInTurnOrder)
{
    // Seat bits cycle 1, 2, 4, 8 and wrap from 8 back to 1.
    EXPECT_EQ(NextDealSeat(1), 2);
    EXPECT_EQ(NextDealSeat(2), 4);
    EXPECT_EQ(NextDealSeat(4), 8);
    EXPECT_EQ(NextDealSeat(8), 1);
}

TEST(HuVoiceOfMask, PicksTheHuTypeByPriority)
{
    struct Case {
        uint16_t mask;
        int16_t voice;
    };
    // Bit 2048 wins over every other bit and gives 3. The pairs 32+1 and 2+16 give 8 and 7. Each
    // of bits 1, 16, 32768, 1024 and 256 gives its own type alone, while two of those together
    // give 9. A mask of 0 gives 10, but unlisted bits alone such as 4 give 0, and 4+256 shows
    // unlisted bits are ignored beside a listed one.
    const Case cases[] = {
        {0, 10},          {2048 + 1, 3},      {2048 + 32 + 2, 3}, {32 + 1, 8},  {2 + 16, 7},
        {1, 4},           {16, 6},            {32768, 1},         {1024, 2},    {256, 5},
        {1 + 16, 9},      {32768 + 1024, 9},  {256 + 1, 9},       {1 + 16 + 256, 9},
        {4, 0},           {4 + 8 + 64 + 128 + 512 + 4096 + 8192 + 16384, 0}, {4 + 256, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HuVoiceOfMask(c.mask), c.voice) << c.mask;
}

// The 8 amount bytes go to 16-23; the rest of the frame stays zero.
MessageFrame AmountFrame(std::array<uint8_t, 8> bytes)
{
    MessageFrame frame{};
    std::copy(bytes.begin(), bytes.end(), frame.begin() + 16);
    return frame;
}

TEST(SettlementAmount, ReadsTheLittleEndianTwosComplementAmount)
{
    struct Case {
        std::array<uint8_t, 8> bytes;
        int16_t signSwitch;
        double amount;
    };
    // A sign switch of 1 or 2 keeps the read sign and 0 reverses it. All eight bytes at 0xFF read
    // as -1, and 0x8000000000000000 reads as -2^63 held as a double.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, -1},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 1},
        {{0x00, 0x01, 0, 0, 0, 0, 0, 0}, 1, 256},
        {{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, -256},
        {{0x10, 0x27, 0, 0, 0, 0, 0, 0}, 2, 10000},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, 1, -9223372036854775808.0},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettlementAmount(AmountFrame(c.bytes), c.signSwitch), c.amount) << c.amount;
}

TEST(WinnerNoteOfFrame, DecodesGbkPairsUpToTheFirstZeroByte)
{
    MessageFrame frame{};
    // The two characters take 4 GBK bytes at 146-149, so 'A' at 150 follows them and the zero at
    // 151 ends the note.
    const QByteArray gbk = EncodeGbk(QStringLiteral("自摸"));
    ASSERT_EQ(gbk.size(), 4);
    std::copy(gbk.begin(), gbk.end(), frame.begin() + 146);
    frame[150] = 'A';
    frame[152] = 'B'; // after the zero byte that ends the note
    EXPECT_EQ(WinnerNoteOfFrame(frame), QStringLiteral("自摸A"));
    // Filling byte 151 removes the terminator, so the note runs on to 'B' at 152.
    frame[151] = 'C';
    EXPECT_EQ(WinnerNoteOfFrame(frame), QStringLiteral("自摸ACB"));

    // A lead byte at 165 takes byte 166 as its second byte.
    MessageFrame last{};
    // Nineteen 'x' bytes fill 146-164. The note field's last lead position is 165, but a pair
    // starting there still takes byte 166.
    std::fill(last.begin() + 146, last.begin() + 165, static_cast<uint8_t>('x'));
    last[165] = static_cast<uint8_t>(gbk[0]);
    last[166] = static_cast<uint8_t>(gbk[1]);
    EXPECT_EQ(WinnerNoteOfFrame(last), QString(19, QChar('x')) + QStringLiteral("自"));
}

// The tile count goes in byte 15, and each word is written high byte first from byte 16.
MessageFrame RevealFrame(int count, const std::vector<uint16_t>& words)
{
    MessageFrame frame{};
    frame[3] = 15;
    frame[15] = static_cast<uint8_t>(count);
    for (std::size_t j = 0; j < words.size(); ++j) {
        frame[16 + 2 * j] = static_cast<uint8_t>(words[j] >> 8);
        frame[17 + 2 * j] = static_cast<uint8_t>(words[j] & 255);
    }
    return frame;
}

using Group = std::array<int16_t, 4>;

TEST(RevealGroups, GroupsTheTilesFourAtATimeFirstTileLast)
{
    std::vector<uint16_t> words;
    for (uint16_t t = 0x21; t <= 0x29; ++t)
        words.push_back(t);
    for (uint16_t t = 0x41; t <= 0x44; ++t)
        words.push_back(t);
    MessageFrame thirteen = RevealFrame(13, words);
    // Thirteen tiles fill three full groups, each listed last tile first, and the thirteenth sits
    // alone in a zero-padded fourth group.
    EXPECT_EQ(RevealGroups(thirteen, {}), (std::vector<Group>{{0x24, 0x23, 0x22, 0x21},
                                                             {0x28, 0x27, 0x26, 0x25},
                                                             {0x43, 0x42, 0x41, 0x29},
                                                             {0, 0, 0, 0x44}}));
    MessageFrame four = RevealFrame(4, {0x11, 0x12, 0x13, 0x14});
    // Exactly four tiles give their group twice. A count of 0 returns only the default group
    // passed in.
    EXPECT_EQ(RevealGroups(four, {}), (std::vector<Group>{{0x14, 0x13, 0x12, 0x11}, {0x14, 0x13, 0x12, 0x11}}));
    MessageFrame six = RevealFrame(6, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36});
    EXPECT_EQ(RevealGroups(six, {}).back(), (Group{0, 0, 0x36, 0x35}));
    MessageFrame three = RevealFrame(3, {0x31, 0x32, 0x33});
    EXPECT_EQ(RevealGroups(three, {}), (std::vector<Group>{{0, 0x33, 0x32, 0x31}}));
    MessageFrame none = RevealFrame(0, {});
    EXPECT_EQ(RevealGroups(none, {1, 2, 3, 4}), (std::vector<Group>{{1, 2, 3, 4}}));
}

TEST(RevealGroups, FoldsHonourNumbersAndStaysInsideTheFrame)
{
    MessageFrame frame = RevealFrame(3, {0x0211, 0x0411, 0x0811});
    EXPECT_EQ(RevealGroups(frame, {}), (std::vector<Group>{{0, 0x0811, 0x0014, 0x0012}}));
    // RevealGroups rewrites the folded tile into the frame itself: 0x0211 becomes 0x0012 at bytes
    // 16-17.
    EXPECT_EQ(frame[16], 0);
    EXPECT_EQ(frame[17], 0x12);

    // A count past the frame's words reads no further than the last word before the token.
    MessageFrame huge = RevealFrame(255, {});
    const auto groups = RevealGroups(huge, {});
    // The 122 words before the token give 122 / 4 + 1 = 31 groups.
    EXPECT_EQ(groups.size(), 122u / 4 + 1);
    // A high byte of 128 or more is no failure: the tile counts by its low byte.
    MessageFrame high = RevealFrame(1, {0x8025});
    EXPECT_EQ(RevealGroups(high, {}).front()[3] & 255, 0x25);
}

TEST(StoreWallReveal, ListsTheWallTilesWithTheirImages)
{
    struct Case {
        int16_t back;
        int16_t second;
    };
    const Case cases[] = {{45, 42}, {110, 111}, {0, 1}, {1, 110}};
    // The second image depends on the back cursor, and a back of 1 wraps to 110. With only two
    // tiles, no front images are set.
    for (const Case& c : cases) {
        TableState table;
        table.WallBack = c.back;
        table.WallFront = 10;
        MessageFrame frame{};
        frame[16] = 0x11;
        frame[17] = 0x25;
        StoreWallReveal(table, frame);
        EXPECT_EQ(table.WallRevealCount, 2);
        EXPECT_EQ(table.WallRevealTiles, (std::array<int16_t, 5>{0x11, 0x25, 0, 0, 0}));
        EXPECT_EQ(table.WallRevealImages[0], c.back);
        EXPECT_EQ(table.WallRevealImages[1], c.second) << c.back;
        EXPECT_EQ(table.WallRevealImages[2], 0); // no front images below three tiles
    }
    TableState table;
    table.WallBack = 50;
    table.WallFront = 110;
    MessageFrame frame{};
    for (int k = 0; k < 5; ++k)
        frame[16 + k] = static_cast<uint8_t>(0x41 + k);
    StoreWallReveal(table, frame);
    EXPECT_EQ(table.WallRevealCount, 5);
    // Five tiles add the front cursor and the one after it (110, 111) as the third and fourth
    // images.
    EXPECT_EQ(table.WallRevealImages, (std::array<int16_t, 5>{50, 51, 110, 111, 0}));
}

} // namespace
