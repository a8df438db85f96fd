/*
 * Checks the tile-code helpers on fixed inputs: the highest set bit of a byte, a bounded power of
 * two, seat positions relative to the local seat, and the picture chosen for a tile code in a
 * given view. It also checks the resource id tables built at scale 1 and at 0.78125, including
 * which toolbar entries switch to the small set.
 */
#include <gtest/gtest.h>

#include "model/ResourceIds.h"
#include "model/TileCodes.h"

TEST(TileCodes, BitIndexIsTheHighestSetBitOfAnyByte)
{
    const struct {
        int value;
        int index;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {8, 3}, {15, 3}, {16, 4}, {127, 6}, {128, 7}, {255, 7}};
    // Both 0 and 1 give index 0, so the result alone cannot tell an empty byte from bit 0.
    for (const auto& c : cases)
        EXPECT_EQ(BitIndex(static_cast<uint8_t>(c.value)), c.index) << c.value;
}

TEST(TileCodes, PowerOfTwoIsSafeForAnyNumber)
{
    const struct {
        int n;
        int power;
    } cases[] = {{-2, 1}, {0, 1}, {1, 2}, {3, 8}, {14, 16384}, {15, 0}, {40, 0}};
    // A negative n gives 1, as n = 0 does, and any n from 15 up gives 0, so 14 (16384) is the
    // largest result.
    for (const auto& c : cases)
        EXPECT_EQ(PowerOfTwo(c.n), c.power) << c.n;
}

TEST(TileCodes, RelativeSeatsSeenFromTheLocalSeat)
{
    const struct {
        uint8_t local;
        uint8_t other;
        int relative;
    } cases[] = {{2, 2, 0}, {2, 1, 1}, {2, 8, 2}, {2, 4, 3}, {1, 1, 0}, {1, 8, 1}, {1, 2, 3}, {8, 1, 3}};
    // Seats are the single bits 1, 2, 4 and 8. From local 2, seats 1, 8 and 4 sit at relative 1, 2
    // and 3; from local 1, seats 8, 4 and 2 do, which is the same cycle.
    for (const auto& c : cases)
        EXPECT_EQ(RelativeSeat(c.local, c.other), c.relative) << int(c.local) << " sees " << int(c.other);
}

TEST(TileCodes, SuitRankAndPictureIgnoreTheFlagBits)
{
    const struct {
        int code;
        int view;
        int picture;
    } cases[] = {
        {0x4015, 0, 4},   // red dragon with a flag, lying at the local seat
        {0x4015, 4, 148}, // ... and standing in the local hand
        {0x85, 2, 103},   // five of dots in the opposite river (resource 304)
        {0x11, 1, 36},    // East, left seat
        {0x89, 3, 143},   // nine of dots, right seat
        {0x2041, 4, 162}, // one of characters carrying a claim flag
    };
    // The first two cases share a code and differ only in view, so the view alone changes the
    // picture from 4 to 148.
    for (const auto& c : cases)
        EXPECT_EQ(TilePicture(c.view, c.code), c.picture) << std::hex << c.code << " view " << c.view;
    // SuitBit and Rank ignore the 0x4000 bit set in this code.
    EXPECT_EQ(SuitBit(0x4015), 1);
    EXPECT_EQ(Rank(0x4015), 5);
    EXPECT_EQ(StandingBackPicture(0), 7);
    EXPECT_EQ(LyingBackPicture(3), 116);
}

TEST(ResourceIds, TablesAtBothScales)
{
    ResourceIdTables full;
    InitResourceIds(full, 1.0f);
    ResourceIdTables small;
    InitResourceIds(small, 0.78125f);

    // The toolbar takes the small set below scale 1, except the chat button's pair.
    const struct {
        int entry;
        int fullId;
        int smallId;
    } buttons[] = {{0, 101, 101}, {1, 102, 102}, {2, 103, 381}, {19, 120, 398}};
    // Entries 0 and 1 keep 101 and 102 at both scales, while entry 2 becomes 381 and entry 19
    // becomes 398 at the small scale.
    for (const auto& b : buttons) {
        EXPECT_EQ(full.ButtonPics[b.entry], b.fullId) << b.entry;
        EXPECT_EQ(small.ButtonPics[b.entry], b.smallId) << b.entry;
    }

    const struct {
        const char* table;
        int id;
        int expected;
    } ids[] = {
        {"TilePics(0)", full.TilePics[0], 201},       {"TilePics(179)", full.TilePics[179], 380},
        {"OperationPics(5)", full.OperationPics[5], 146}, {"DicePics(15)", full.DicePics[15], 176},
        {"ActionWordPics(7)", full.ActionWordPics[7], 190}, {"CoverButtonPics(3)", full.CoverButtonPics[3], 414},
        {"FollowBubblePics(2)", full.FollowBubblePics[2], 420}, {"AvatarPics(9)", full.AvatarPics[9], 200},
        {"AvatarPics(10)", full.AvatarPics[10], 401},  {"AvatarPics(19)", full.AvatarPics[19], 410},
        {"DialogButtonPics(7)", full.DialogButtonPics[7], 137}, {"CompassPics(3)", full.CompassPics[3], 129},
        {"SmallDicePics(5)", full.SmallDicePics[5], 605},
    };
    // TilePics entries 0 and 179 are 201 and 380, while AvatarPics jumps from 200 at entry 9 to
    // 401 at entry 10.
    for (const auto& c : ids)
        EXPECT_EQ(c.id, c.expected) << c.table;
}
