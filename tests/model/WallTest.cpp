/*
 * Checks the wall's geometry and cursors: how the front and back cursors step over the 112 images,
 * each seat's tile size and hand and river anchors at both scales, where single wall images are
 * placed, and the full back-to-front order of MJ_Image after ResetTableDisplay. Each test builds a
 * fresh HandTable and requires ResetTableDisplay to succeed before reading positions. The last
 * test lays the wall out twice to show that the order does not depend on an earlier layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TableFixture.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/Wall.h"

TEST(Wall, CursorsStepAlongTheWall)
{
    const struct {
        int from;
        int front;
        int back;
    } cases[] = {
        {0, 1, 1}, {1, 2, 110}, {110, 111, 111}, {111, 0, 108}, {57, 58, 54}, {56, 57, 57},
        {-1, 0, 108}, {200, 89, 89}, // out-of-range cursors are first taken mod 112
    };
    // The front cursor adds 1 and wraps 111 to 0. The back cursor adds 1 from an even index and
    // subtracts 3 from an odd one, modulo 112: 1 gives 110 and 57 gives 54. -1 acts as 111, and
    // 200 acts as 88, giving 89 for both cursors.
    for (const auto& c : cases) {
        EXPECT_EQ(NextWallFront(static_cast<int16_t>(c.from)), c.front) << c.from;
        EXPECT_EQ(NextWallBack(static_cast<int16_t>(c.from)), c.back) << c.from;
    }
}

TEST(Wall, TileSizesAndSeatAnchorsAtBothScales)
{
    const struct {
        float scale;
        int tileW[4];
        int tileH[4];
        int hand[4][2];
        int river[4][2];
    } cases[] = {
        {1.0f, {36, 48, 30, 48}, {50, 35, 36, 35}, {{19, 564}, {163, 192}, {842, 122}, {942, 560}},
         {{358, 438}, {287, 238}, {635, 238}, {758, 438}}},
        {kSmallScale, {28, 38, 23, 38}, {39, 27, 28, 27}, {{15, 441}, {127, 150}, {658, 95}, {736, 438}},
         {{280, 342}, {224, 186}, {496, 186}, {592, 342}}},
    };
    // Seats 1 and 3 share 48 × 35 tiles, seat 0 uses 36 × 50 and seat 2 uses 30 × 36.
    for (const auto& c : cases) {
        HandTable table(c.scale);
        ASSERT_TRUE(ResetTableDisplay(table.context));
        for (int s = 0; s < kSeatCount; ++s) {
            const SeatRecord& seat = table.state.SeatTable[s];
            EXPECT_EQ(table.state.TileW[s], c.tileW[s]) << c.scale << " seat " << s;
            EXPECT_EQ(table.state.TileH[s], c.tileH[s]) << c.scale << " seat " << s;
            EXPECT_EQ(QPoint(seat.HandX, seat.HandY), QPoint(c.hand[s][0], c.hand[s][1])) << c.scale << " seat " << s;
            EXPECT_EQ(QPoint(seat.NextDiscardX, seat.NextDiscardY), QPoint(c.river[s][0], c.river[s][1]))
                << c.scale << " seat " << s;
            // After the reset, each seat's discard row starts at its next-discard anchor.
            EXPECT_EQ(QPoint(seat.DiscardRowX, seat.DiscardRowY), QPoint(c.river[s][0], c.river[s][1]));
        }
    }
}

TEST(Wall, StacksStandOnTheirSides)
{
    const struct {
        float scale;
        int image;
        QRect place;
    } cases[] = {
        {1.0f, 0, {809, 476, 36, 50}},  {1.0f, 1, {809, 498, 36, 50}},   {1.0f, 2, {773, 476, 36, 50}},
        {1.0f, 26, {341, 476, 36, 50}}, {1.0f, 28, {164, 476, 48, 35}},  {1.0f, 29, {164, 496, 48, 35}},
        {1.0f, 30, {168, 461, 48, 35}}, {1.0f, 56, {236, 192, 30, 36}},  {1.0f, 57, {236, 208, 30, 36}},
        {1.0f, 58, {266, 192, 30, 36}}, {1.0f, 84, {748, 192, 48, 35}},  {1.0f, 85, {748, 212, 48, 35}},
        {1.0f, 111, {800, 407, 48, 35}},
        {kSmallScale, 0, {632, 372, 28, 39}}, {kSmallScale, 1, {632, 389, 28, 39}},
        {kSmallScale, 2, {604, 372, 28, 39}}, {kSmallScale, 30, {131, 360, 38, 27}},
        {kSmallScale, 86, {588, 162, 38, 27}},
    };
    // Images come in pairs on four sides. Images 0 and 1 share x 809, with 1 drawn 22 pixels
    // lower, and each following pair moves one tile width left, so image 26, the fourteenth pair,
    // sits at 809 − 13·36 = 341. Images 28, 56 and 84 begin the other sides with that side's tile
    // size.
    for (const auto& c : cases) {
        HandTable table(c.scale);
        ASSERT_TRUE(ResetTableDisplay(table.context));
        EXPECT_EQ(table.controls().MJ_Image[c.image]->geometry(), c.place) << c.scale << " image " << c.image;
    }
}

TEST(Wall, FinalDrawingOrder)
{
    HandTable table;
    ASSERT_TRUE(ResetTableDisplay(table.context));
    // Image indexes are sorted by stack position, so the order reads from back to front.
    std::vector<int> images(kTileImageCount);
    for (int i = 0; i < kTileImageCount; ++i)
        images[i] = i;
    std::sort(images.begin(), images.end(), [&](int a, int b) {
        return table.StackPosition(table.controls().MJ_Image[a]) < table.StackPosition(table.controls().MJ_Image[b]);
    });
    // From the back to the front.
    const std::vector<int> expected = {
        59, 57, 83, 27, 81, 25, 79, 23, 77, 21, 75, 19, 73, 17, 71, 15, 69, 13, 67, 11, 65, 9, 63, 7,
        61, 5, 3, 1, 56, 85, 84, 58, 87, 86, 4, 60, 89, 88, 6, 62, 91, 90, 8, 64, 93, 92, 10, 66,
        95, 94, 12, 68, 97, 96, 14, 70, 99, 98, 16, 72, 101, 100, 18, 74, 103, 102, 20, 76, 105, 104, 22, 78,
        107, 106, 24, 80, 109, 108, 26, 82, 111, 110, 0, 2, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44,
        43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28};
    EXPECT_EQ(images, expected);

    // Laying the wall out again for the next hand gives the same order.
    ASSERT_TRUE(ResetTableDisplay(table.context));
    // The sort starts from the already sorted order, so the check depends only on the new stack
    // positions.
    std::vector<int> again(images);
    std::sort(again.begin(), again.end(), [&](int a, int b) {
        return table.StackPosition(table.controls().MJ_Image[a]) < table.StackPosition(table.controls().MJ_Image[b]);
    });
    EXPECT_EQ(again, expected);
}
