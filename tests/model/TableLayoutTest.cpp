/*
 * Checks where the table layout puts each named control at scale 1 and at the small scale, which
 * controls it leaves shown or hidden, how they are stacked and which resource picture each holds.
 * Each test builds a LaidOutTable, reads its controls through controls() and its flags through
 * state, and compares them with fixed numbers. One list of Placement entries feeds both scale
 * tests through ExpectPlacements, while the other tests look at single controls. In StackPosition,
 * a larger value means nearer the front.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>
#include <vector>

#include "TableFixture.h"
#include "model/ImageControl.h"
#include "platform/SongFont.h"
#include "support/ShownToolTip.h"

namespace {

// One expected placement: a label for failure messages, a getter that picks the control out of a
// laid-out table, and its rectangle at each scale. Small values are not always the full ones
// scaled. AnNiu(0)'s left edge, 573 × 0.78125 = 447.66, is listed as 448, yet many sizes, such as
// OK's 45 × 61, are the same at both scales.
struct Placement {
    const char* name;
    std::function<QWidget*(TableControls&)> control;
    QRect full;  // at scale 1
    QRect small; // at scale 0.78125, each value rounded half to even
};

// Widths and heights of -1 are not checked (the layout's own label sizes).
std::vector<Placement> Placements()
{
    // The list is built anew on each call, and its lambdas capture nothing, so it holds no
    // reference to any table and serves every fresh table.
    return {
        {"AnNiu(0)", [](TableControls& c) { return c.AnNiu[0]; }, {573, 730, 48, 30}, {448, 570, 48, 30}},
        {"AnNiu(1)", [](TableControls& c) { return c.AnNiu[1]; }, {648, 699, 55, 31}, {506, 546, 43, 24}},
        {"AnNiu(2)", [](TableControls& c) { return c.AnNiu[2]; }, {718, 699, 55, 31}, {561, 546, 43, 24}},
        {"AnNiu(4)", [](TableControls& c) { return c.AnNiu[4]; }, {858, 699, 55, 31}, {670, 546, 43, 24}},
        {"AnNiu(5)", [](TableControls& c) { return c.AnNiu[5]; }, {648, 731, 55, 31}, {506, 571, 43, 24}},
        {"AnNiu(8)", [](TableControls& c) { return c.AnNiu[8]; }, {858, 731, 55, 31}, {670, 571, 43, 24}},
        {"Bank", [](TableControls& c) { return c.Bank; }, {699, 658, 54, 29}, {546, 514, 42, 23}},
        {"Dovra", [](TableControls& c) { return c.Dovra; }, {870, 100, 100, 105}, {680, 78, 100, 105}},
        {"DV_Image", [](TableControls& c) { return c.DV_Image; }, {890, 159, 36, 56}, {700, 137, 36, 56}},
        {"Tou(0)", [](TableControls& c) { return c.Tou[0]; }, {10, 668, 85, 90}, {8, 522, 66, 70}},
        {"Tou(1)", [](TableControls& c) { return c.Tou[1]; }, {7, 15, 70, 62}, {5, 12, 55, 48}},
        {"Tou(3)", [](TableControls& c) { return c.Tou[3]; }, {693, 15, 70, 62}, {541, 12, 55, 48}},
        {"OK(0)", [](TableControls& c) { return c.OK[0]; }, {460, 610, 45, 61}, {359, 477, 45, 61}},
        {"OK(2)", [](TableControls& c) { return c.OK[2]; }, {460, 88, 45, 61}, {359, 69, 45, 61}},
        {"OK(3)", [](TableControls& c) { return c.OK[3]; }, {900, 280, 45, 61}, {703, 219, 45, 61}},
        {"imgKoupai(0)", [](TableControls& c) { return c.imgKoupai[0]; }, {450, 500, 55, 31}, {352, 391, 55, 31}},
        {"imgKoupai(1)", [](TableControls& c) { return c.imgKoupai[1]; }, {545, 500, 55, 31}, {438, 391, 55, 31}},
        {"Nid(0)", [](TableControls& c) { return c.Nid[0]; }, {181, 700, 161, 25}, {141, 547, 161, 25}},
        {"Nid(2)", [](TableControls& c) { return c.Nid[2]; }, {509, 15, 161, 25}, {398, 12, 161, 25}},
        {"Cash(3)", [](TableControls& c) { return c.Cash[3]; }, {852, 40, 161, 17}, {666, 31, 161, 17}},
        {"Level(1)", [](TableControls& c) { return c.Level[1]; }, {165, 64, 161, 17}, {129, 50, 161, 17}},
        {"Location", [](TableControls& c) { return c.Location; }, {760, 668, 161, 25}, {594, 522, 161, 25}},
        {"imgword1", [](TableControls& c) { return c.imgword1; }, {640, 659, 57, 13}, {500, 515, 45, 10}},
        {"imgword2", [](TableControls& c) { return c.imgword2; }, {640, 675, 57, 13}, {500, 527, 45, 10}},
        {"imgLocation", [](TableControls& c) { return c.imgLocation; }, {632, 654, 394, 39}, {494, 511, 308, 30}},
        {"Operation(0)", [](TableControls& c) { return c.Operation[0]; }, {358, 461, 50, 71}, {280, 360, 39, 55}},
        {"Operation(1)", [](TableControls& c) { return c.Operation[1]; }, {408, 461, 50, 71}, {319, 360, 39, 55}},
        {"Operation(4)", [](TableControls& c) { return c.Operation[4]; }, {558, 461, 50, 71}, {436, 360, 39, 55}},
        {"Sysmsg(0)", [](TableControls& c) { return c.Sysmsg[0]; }, {312, 696, 281, 13}, {244, 542, 220, 12}},
        {"Sysmsg(1)", [](TableControls& c) { return c.Sysmsg[1]; }, {312, 709, 281, 13}, {244, 554, 220, 12}},
        {"Lbchat", [](TableControls& c) { return c.Lbchat; }, {594, 694, 25, 33}, {464, 542, 20, 26}},
        {"Chat", [](TableControls& c) { return c.Chat; }, {318, 729, 244, 18}, {248, 570, 191, 14}},
        {"Bird", [](TableControls& c) { return c.Bird; }, {936, 680, 82, 80}, {731, 531, 64, 62}},
        {"WebBrowser1", [](TableControls& c) { return c.WebBrowser1; }, {938, 682, 82, 80}, {733, 533, 64, 62}},
        {"imgBeishu", [](TableControls& c) { return c.imgBeishu; }, {4, 585, -1, -1}, {3, 457, -1, -1}},
        {"lblDifen", [](TableControls& c) { return c.lblDifen; }, {56, 586, -1, -1}, {52, 458, -1, -1}},
        {"Imgwealth", [](TableControls& c) { return c.Imgwealth; }, {4, 617, -1, -1}, {3, 482, -1, -1}},
        {"lbwealth", [](TableControls& c) { return c.lbwealth; }, {56, 617, -1, -1}, {52, 482, -1, -1}},
        {"imgsezi(0)", [](TableControls& c) { return c.imgsezi[0]; }, {18, 559, 24, 24}, {14, 432, 24, 24}},
        {"imgsezi(1)", [](TableControls& c) { return c.imgsezi[1]; }, {48, 559, 24, 24}, {40, 432, 24, 24}},
        {"lbfont(0)", [](TableControls& c) { return c.lbfont[0]; }, {424, 280, 179, 27}, {321, 219, 179, 27}},
        {"lbfont(2)", [](TableControls& c) { return c.lbfont[2]; }, {424, 344, 179, 27}, {321, 269, 179, 27}},
        {"Time_Img", [](TableControls& c) { return c.Time_Img; }, {870, 205, 81, 38}, {680, 183, 63, 30}},
        {"Number", [](TableControls& c) { return c.Number; }, {918, 210, 24, 24}, {719, 187, 19, 19}},
    };
}

// Builds one table at the given scale and compares each control's geometry with the full or small
// rectangle picked by the flag. The scale and the flag are passed separately, so each call must
// pair them to match.
void ExpectPlacements(float scale, bool small)
{
    LaidOutTable table(scale);
    for (const Placement& p : Placements()) {
        const QRect expected = small ? p.small : p.full;
        // Qt geometry is relative to the parent widget, so these are positions inside the table
        // window.
        const QRect actual = p.control(table.controls())->geometry();
        EXPECT_EQ(actual.topLeft(), expected.topLeft()) << p.name;
        // A width of -1 marks a size that is not checked. Only the width is tested, so the paired
        // -1 height is never read on its own.
        if (expected.width() >= 0) {
            EXPECT_EQ(actual.size(), expected.size()) << p.name;
        }
    }
}

// isHidden reflects only the widget's own hide state, so a control counts as shown even if its
// window has never been put on screen.
bool Shown(const QWidget* widget)
{
    return !widget->isHidden();
}

} // namespace

TEST(TableLayout, PlacesEveryControlAtFullScale)
{
    ExpectPlacements(1.0f, false);
}

TEST(TableLayout, PlacesEveryControlAtTheSmallScaleRoundingHalfToEven)
{
    ExpectPlacements(kSmallScale, true);
}

TEST(TableLayout, LeavesTheStartButtonLatchedAndTheRightControlsShown)
{
    LaidOutTable table;
    TableControls& c = table.controls();
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        // After layout only index 2 stays latched, and no button is left in hover state.
        EXPECT_EQ(table.state.ButtonLatch[i], i == 2) << i;
        EXPECT_FALSE(table.state.ButtonHover[i]) << i;
        EXPECT_TRUE(Shown(c.AnNiu[i])) << i;
    }
    EXPECT_TRUE(table.state.TableUpdateIdle);
    EXPECT_FALSE(table.state.SeatDrawPending);
    EXPECT_FALSE(table.state.HandRunning);
    for (int i = 0; i < kSeatCount; ++i) {
        // Every seat shows its Tou, Nid, Cash and Level controls, while every OK control stays
        // hidden.
        EXPECT_TRUE(Shown(c.Tou[i]) && Shown(c.Nid[i]) && Shown(c.Cash[i]) && Shown(c.Level[i])) << i;
        EXPECT_FALSE(Shown(c.OK[i])) << i;
    }
    // The class name is streamed on failure because these controls carry no label of their own.
    for (QWidget* hidden : std::initializer_list<QWidget*>{c.Dovra, c.DV_Image, c.imgKoupai[0], c.imgKoupai[1],
                                                            c.ZhiNan, c.WebBrowser1, c.lblDifen, c.lbwealth})
        EXPECT_FALSE(Shown(hidden)) << hidden->metaObject()->className();
    EXPECT_TRUE(Shown(c.Bank) && Shown(c.Bird) && Shown(c.Chat) && Shown(c.Sysmsg[0]) && Shown(c.Sysmsg[1]));
    // The chat box, made after the rest of the window layout, lies right over the chat label and
    // under the advert.
    EXPECT_EQ(table.StackPosition(c.Chat), table.StackPosition(c.Lbchat) + 1);
    EXPECT_LT(table.StackPosition(c.Chat), table.StackPosition(c.Bird));
    EXPECT_EQ(ShownToolTip(*c.Bank), QStringLiteral("单击打开您的道具仓库"));

    // Toolbar pictures: the first of each pair, skipping the latched start button's pair.
    const int expectedPictures[] = {101, 103, 105, 109, 111, 113, 115, 117, 119};
    // AnNiu[i] must show expectedPictures[i], so the array needs an entry for every toolbar index.
    for (int i = 0; i < kToolbarButtonCount; ++i)
        EXPECT_EQ(c.AnNiu[i]->PictureId(), expectedPictures[i]) << i;
    EXPECT_EQ(c.imgKoupai[0]->PictureId(), 411);
    EXPECT_EQ(c.imgKoupai[1]->PictureId(), 413);
}

TEST(TableLayout, SmallTableUsesSmallButtonsAndSmallerSeatFonts)
{
    LaidOutTable full;
    LaidOutTable small(kSmallScale);
    // AnNiu[0] keeps 101 at the small scale, like ResourceIds entries 0 and 1, which keep their
    // full ids, while AnNiu[1] moves into the small set at 381.
    EXPECT_EQ(small.controls().AnNiu[0]->PictureId(), 101);
    EXPECT_EQ(small.controls().AnNiu[1]->PictureId(), 381);
    EXPECT_EQ(small.controls().AnNiu[8]->PictureId(), 397);
    for (int i = 0; i < kSeatCount; ++i) {
        EXPECT_EQ(small.controls().Level[i]->font().pixelSize(), FontPixels(8.0)) << i;
        // Seat 0's Cash font keeps its full-scale size; only the other seats drop to 8.
        EXPECT_EQ(small.controls().Cash[i]->font().pixelSize(), i == 0 ? full.controls().Cash[0]->font().pixelSize() : FontPixels(8)) << i;
        // Nid fonts are the same at both scales.
        EXPECT_EQ(small.controls().Nid[i]->font().pixelSize(), full.controls().Nid[i]->font().pixelSize()) << i;
    }
    EXPECT_EQ(small.controls().Number->font().pixelSize(), FontPixels(12.0));
    EXPECT_EQ(full.controls().Number->font().pixelSize(), FontPixels(18.0));
}

TEST(TableLayout, MissingPicturesKeepTheSizesSetBefore)
{
    LaidOutTable table(1.0f, [](int) { return QPixmap(); });
    TableControls& c = table.controls();
    // The picture source returns a null pixmap for every id, so these sizes are the ones the
    // layout set before loading; AnNiu[0] and AnNiu[3] differ in width, 50 against 60.
    EXPECT_EQ(c.AnNiu[0]->size(), QSize(50, 30));
    EXPECT_EQ(c.AnNiu[3]->size(), QSize(60, 30));
    EXPECT_EQ(c.imgKoupai[0]->width(), 87);
    EXPECT_EQ(c.imgKoupai[1]->x(), 577);
    EXPECT_FALSE(c.Operation[0]->HasPicture());
}

TEST(TableControlArrays, ClaimButtonsAndTilePoolAndDiceStore)
{
    LaidOutTable table;
    TableControls& c = table.controls();
    // Operation pictures step by three, 141 + 3·b.
    const int normalPictures[] = {141, 144, 147, 150, 153};
    for (int b = 0; b < 5; ++b) {
        EXPECT_FALSE(c.Operation[b]->isEnabled()) << b;
        EXPECT_FALSE(Shown(c.Operation[b])) << b;
        EXPECT_EQ(c.Operation[b]->PictureId(), normalPictures[b]) << b;
    }
    // SZ_Image[k] holds 161 + k, the same run as DicePics, whose entry 15 is 176 in the
    // ResourceIds test.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(c.SZ_Image[k]->PictureId(), 161 + k) << k;

    // The pool lies in front of every control placed before it: 0 in front, then 111 down to 1.
    for (int i = 0; i < kTileImageCount; ++i) {
        // ASSERT stops the test before a null entry is dereferenced by the next two checks.
        ASSERT_NE(c.MJ_Image[i], nullptr) << i;
        EXPECT_FALSE(Shown(c.MJ_Image[i])) << i;
        EXPECT_TRUE(c.MJ_Image[i]->Stretch()) << i;
    }
    // Image 0 is checked against 111 on its own, because the loop below starts at 2 and orders
    // only 1 through 111.
    EXPECT_GT(table.StackPosition(c.MJ_Image[0]), table.StackPosition(c.MJ_Image[111]));
    for (int i = 2; i < kTileImageCount; ++i)
        EXPECT_GT(table.StackPosition(c.MJ_Image[i]), table.StackPosition(c.MJ_Image[i - 1])) << i;
    // Image 1 is the backmost pool image, so checking it alone puts the whole pool in front of
    // Bank and AnNiu[8].
    EXPECT_GT(table.StackPosition(c.MJ_Image[1]), table.StackPosition(c.Bank));
    EXPECT_GT(table.StackPosition(c.MJ_Image[1]), table.StackPosition(c.AnNiu[8]));

    // Wealth factors start at zero for every seat.
    for (int s = 0; s < kSeatCount; ++s)
        EXPECT_EQ(table.state.WealthFactor[s], 0);
    EXPECT_FALSE(table.state.CountdownSuppress);
}
