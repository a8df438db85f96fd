/*
 * Tests the two reset steps between hands. ResetHandState empties the tiles, the claim buttons and
 * the lists kept for each hand. ResetTableDisplay hides the table's transient controls and clears
 * result flags but keeps tile data. ShowMidHand fills a table with tile pictures, shown controls
 * and nonzero state so each reset's effect can be seen. A table that was not laid out makes both
 * resets return false and leaves its state as it was.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "TableFixture.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"

namespace {

// A table in the middle of a hand: tiles and transient controls shown, lists filled.
void ShowMidHand(HandTable& table)
{
    TableControls& c = table.controls();
    TableState& s = table.state;
    for (int i = 0; i < kTileImageCount; ++i)
        SetTilePicture(c, table.ids, i, 150);
    for (ImageControl* button : c.Operation) {
        button->setEnabled(true);
        button->show();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{c.Time_Img, c.Number, c.ZhiNan, c.Host, c.Zhuang, c.Words,
                                                      c.Speak[1], c.Chi[5], c.Gang[4], c.DV_Image, c.lblDifen,
                                                      c.imgsezi[0], c.imgBeishu, c.lbfont[2], c.lbwealth, c.Imgwealth})
        w->show();
    c.Zhuang->setText(QStringLiteral("东"));
    c.lblDifen->setText(QStringLiteral("4"));
    c.lbwealth->setText(QStringLiteral("10"));
    // Bank starts hidden so the display reset can be seen showing it.
    c.Bank->hide();
    s.LastDiscardImage = 7;
    s.BlinkPrevImage = 7;
    // The slot holds a tile and image index 33; the hand reset must clear the tile but keep the
    // index.
    s.SeatTable[2].Slots[20] = TileSlot{kSlotConcealed, 0x89, 33};
    s.FlaggedTiles[3][20] = 0x815;
    s.FlaggedCounts[3] = 1;
    s.KongTiles[15] = 0x21;
    s.KongKinds[15][3] = 2;
    s.KongCount = 3;
    s.SeatNames[1] = QStringLiteral("someone");
    s.BaoHu = true;
    s.BaoHuSeat = 2;
    s.prop = PropResultFlags{true, 1, true, true};
}

bool Shown(const QWidget* widget)
{
    return !widget->isHidden();
}

} // namespace

TEST(HandReset, HandStateEmptiesTilesAndDisablesClaimButtons)
{
    HandTable table;
    ShowMidHand(table);
    ASSERT_TRUE(ResetHandState(table.context));
    TableControls& c = table.controls();
    for (int i = 0; i < kTileImageCount; ++i) {
        EXPECT_FALSE(Shown(c.MJ_Image[i])) << i;
        EXPECT_FALSE(c.MJ_Image[i]->HasPicture()) << i;
    }
    for (ImageControl* button : c.Operation)
        EXPECT_FALSE(Shown(button) || button->isEnabled());
    const TableState& s = table.state;
    EXPECT_EQ(s.LastDiscardImage, -1);
    EXPECT_EQ(s.BlinkPrevImage, -1);
    EXPECT_EQ(s.SeatTable[2].Slots[20].Tile, 0);
    EXPECT_EQ(s.SeatTable[2].Slots[20].ImageIndex, 33) << "slot images are the round reset's";
    EXPECT_EQ(s.FlaggedTiles[3][20], 0);
    EXPECT_EQ(s.FlaggedCounts[3], 0);
    EXPECT_EQ(s.KongTiles[15], 0);
    EXPECT_EQ(s.KongKinds[15][3], 0);
    EXPECT_EQ(s.KongCount, 0);
    EXPECT_TRUE(s.SeatNames[1].isEmpty());
    // ResetHandState sets TileW[1] to 48 at the fixture's default scale.
    EXPECT_EQ(s.TileW[1], 48);
    EXPECT_FALSE(Shown(c.DV_Image));
    EXPECT_TRUE(c.Zhuang->text().isEmpty());
}

TEST(HandReset, SpectatorKeepsTheDealerWind)
{
    HandTable table;
    ShowMidHand(table);
    // In watch mode the hand reset leaves the dealer's wind text in Zhuang.
    table.state.WatchMode = true;
    ASSERT_TRUE(ResetHandState(table.context));
    EXPECT_EQ(table.controls().Zhuang->text(), QStringLiteral("东"));
}

TEST(HandReset, TableDisplayHidesEverythingButForgetsNothing)
{
    HandTable table;
    ShowMidHand(table);
    ASSERT_TRUE(ResetTableDisplay(table.context));
    TableControls& c = table.controls();
    for (int i = 0; i < kTileImageCount; ++i) {
        EXPECT_FALSE(Shown(c.MJ_Image[i])) << i;
        // Tiles are hidden but keep the picture ShowMidHand gave them.
        EXPECT_EQ(c.MJ_Image[i]->PictureId(), 201 + 150) << i;
    }
    for (ImageControl* button : c.Operation) {
        EXPECT_FALSE(Shown(button));
        EXPECT_TRUE(button->isEnabled()) << "the enabled state is left alone";
    }
    for (QWidget* w : std::initializer_list<QWidget*>{c.Time_Img, c.Number, c.ZhiNan, c.Host, c.Zhuang, c.Words,
                                                      c.Speak[1], c.Chi[5], c.Gang[4], c.lblDifen, c.imgsezi[0],
                                                      c.imgBeishu, c.lbfont[2], c.lbwealth, c.Imgwealth})
        EXPECT_FALSE(Shown(w)) << w->metaObject()->className();
    // The base-score and wealth labels go back to "1".
    EXPECT_EQ(c.lblDifen->text(), QStringLiteral("1"));
    EXPECT_EQ(c.lbwealth->text(), QStringLiteral("1"));
    EXPECT_TRUE(Shown(c.Bank));
    EXPECT_EQ(table.StackPosition(c.Bank), static_cast<int>(c.Pic1->children().size()) - 1) << "the warehouse is on top";
    // The display reset asks the chat hook to hide exactly once.
    EXPECT_EQ(table.hooks.chatHides, 1);

    const TableState& s = table.state;
    EXPECT_EQ(s.SeatTable[2].Slots[20].Tile, 0x89);
    EXPECT_FALSE(s.BaoHu);
    EXPECT_EQ(s.BaoHuSeat, 0);
    EXPECT_FALSE(s.prop.PropExitAtEnd || s.prop.UsePropResult || s.prop.PropsHidden);
    EXPECT_EQ(s.prop.PropAfterResult, 0);
}

TEST(HandReset, WealthDoubleDisplaySurvivesTheReset)
{
    HandTable table;
    ShowMidHand(table);
    // With WealthDouble set, the wealth label keeps its text and both wealth controls stay shown.
    table.state.WealthDouble = true;
    ASSERT_TRUE(ResetTableDisplay(table.context));
    EXPECT_EQ(table.controls().lbwealth->text(), QStringLiteral("10"));
    EXPECT_TRUE(Shown(table.controls().lbwealth));
    EXPECT_TRUE(Shown(table.controls().Imgwealth));
}

TEST(HandReset, RefusesATableThatWasNotLaidOut)
{
    // Layout::Skip builds a table without its layout, so both resets refuse; LastDiscardImage
    // still reading 5 proves nothing was touched.
    HandTable table(1.0f, FakeResourcePicture, Layout::Skip);
    table.state.LastDiscardImage = 5;
    EXPECT_FALSE(ResetHandState(table.context));
    EXPECT_FALSE(ResetTableDisplay(table.context));
    EXPECT_EQ(table.state.LastDiscardImage, 5);
}
