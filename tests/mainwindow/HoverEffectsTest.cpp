/*
 * Checks what pointer moves do in the table window. Over the table surface they reset the toolbar
 * pictures, hide the player card and lower a raised hand tile. Over the multiplier labels they set
 * tool tips. Over a seat's avatar, cash or level they show that player's card at a place set by
 * the seat and the scale. The fixture puts the table online. Raise lifts a tile by the same 10
 * pixels that pointing does, so a test can start from a raised tile without a pointer move.
 */
#include "InputFixture.h"

#include <QLabel>

#include "mainwindow/HoverEffects.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "support/ShownToolTip.h"

namespace {

class HoverEffectsTest : public InputTest {
protected:
    explicit HoverEffectsTest(float scale = 1.0f) : InputTest(scale) { table().Online = true; }

    ImageControl* Tile(int image) { return controls().MJ_Image[image]; }
    void Raise(int image) { Tile(image)->move(Tile(image)->x(), kHandY - 10); }
    void MoveOverTable(QPoint at) { MoveOver(controls().Pic1, at); }
    PlayerRecord& Player(int seat) { return link->PlayerInfo[seat]; }
};

TEST_F(HoverEffectsTest, TableSurfacePutsTheToolbarPicturesBack)
{
    const struct {
        int16_t handNo;
        bool startEnabled;
        int startPicture;
    } cases[] = {{0, true, 4}, {1, true, 6}, {0, false, 6}};
    for (const auto& c : cases) {
        table().HandNo = c.handNo;
        table().StartEnabled = c.startEnabled;
        for (int i = 0; i < 9; ++i) {
            table().ButtonHover[i] = true;
            controls().AnNiu[i]->ClearPicture();
        }
        MoveOverTable({20, 20});
        for (int i = 0; i < 9; ++i) {
            // The other buttons map to pictures as follows: button 0 to 0, button 1 to 2, button 3
            // to 8, button 8 to 18.
            const int normal = i == 2 ? c.startPicture : (i < 2 ? 2 * i : 2 * i + 2);
            EXPECT_FALSE(table().ButtonHover[i]);
            EXPECT_EQ(controls().AnNiu[i]->PictureId(), hand.ids.ButtonPics[normal]) << i;
        }
    }
}

TEST_F(HoverEffectsTest, RaisedTileStaysWhileThePointerIsOnItOrTheStripBelow)
{
    DealLocalHand({0x81, 0x82, 0x83, 0x84});
    table().ButtonLatch[2] = true;
    Raise(1); // slot 5, x 340-388, y 590-668
    // The raised tile covers y 590 to 668, and the strip below it runs to 678, its resting bottom.
    // Both 620 and 674 keep the tile up.
    const QPoint staying[] = {{360, 620}, {360, 674}};
    for (const QPoint at : staying) {
        MoveOverTable(at);
        EXPECT_EQ(Tile(1)->y(), kHandY - 10) << at.x() << "," << at.y();
    }
    // 680 lies below 678, so the tile comes down.
    MoveOverTable({360, 680}); // below the strip the raising uncovered
    EXPECT_EQ(Tile(1)->y(), kHandY);
    EXPECT_EQ(Tile(1)->x(), kHandX + 5 * 48);
}

TEST_F(HoverEffectsTest, OnlyTheFirstRaisedTileOffThePointerComesDownPerMove)
{
    DealLocalHand({0x81, 0x82, 0x83, 0x84});
    table().ButtonLatch[2] = true;
    Raise(0);
    Raise(2);
    MoveOverTable({20, 20});
    EXPECT_EQ(Tile(0)->y(), kHandY);
    // Tile 0 comes down first. Tile 2 waits for a later move.
    EXPECT_EQ(Tile(2)->y(), kHandY - 10);
}

TEST_F(HoverEffectsTest, NoTileComesDownForASpectatorOrWhileStartingIsOpen)
{
    for (const bool watching : {true, false}) {
        DealLocalHand({0x81, 0x82});
        table().WatchMode = watching;
        // The loop covers a spectator with the latch set, and a player with the latch not set.
        table().ButtonLatch[2] = watching;
        Raise(0);
        MoveOverTable({20, 20});
        EXPECT_EQ(Tile(0)->y(), kHandY - 10);
    }
}

TEST_F(HoverEffectsTest, AnOverlongHandIsScannedWithinItsSlotsAndKeepsItsCount)
{
    DealLocalHand({0x81, 0x82, 0x83, 0x84});
    table().ButtonLatch[2] = true;
    // The hand runs from slot 18 for nine slots, and slot 20 is given image 3. The scan finds
    // image 3 there and lowers it without changing the count.
    table().SeatTable[0].HandStart = 18;
    table().SeatTable[0].HandCount = 9;
    table().SeatTable[0].Slots[20].ImageIndex = 3;
    Raise(3);
    MoveOverTable({20, 20});
    EXPECT_EQ(Tile(3)->y(), kHandY);
    EXPECT_EQ(table().SeatTable[0].HandCount, 9);
}

TEST_F(HoverEffectsTest, TableSurfaceHidesTheCardAndPutsTheWarehouseButtonBack)
{
    seams.Window(seams.information, {220, 330})->show();
    input.state.BankHover = true;
    controls().Bank->ClearPicture();
    MoveOverTable({20, 20});
    EXPECT_FALSE(seams.information->isVisible());
    EXPECT_FALSE(input.state.BankHover);
    EXPECT_EQ(controls().Bank->PictureId(), 450);
}

TEST_F(HoverEffectsTest, MultiplierTipsTellTheDoublingInForce)
{
    controls().lblDifen->setText(QStringLiteral("4"));
    controls().lbwealth->setText(QStringLiteral("20"));
    table().DiceDouble = false;
    table().WealthDouble = true;
    MoveOver(controls().imgBeishu);
    MoveOver(controls().lbwealth);
    // Dice doubling is off, so imgBeishu gets no tip. The wealth tip takes its factor, 20, from
    // lbwealth's text.
    EXPECT_TRUE(controls().imgBeishu->toolTip().isEmpty()) << "no doubling, no tip";
    EXPECT_EQ(ShownToolTip(*controls().Imgwealth), QStringLiteral("财富加倍 ×20"));
    EXPECT_EQ(ShownToolTip(*controls().lbwealth), QStringLiteral("财富加倍 ×20"));

    table().DiceDouble = true;
    MoveOver(controls().lblDifen);
    // The dice tip takes its factor, 4, from lblDifen's text.
    EXPECT_EQ(ShownToolTip(*controls().imgBeishu), QStringLiteral("骰子加倍 ×4"));
}

TEST_F(HoverEffectsTest, AvatarShowsThePlayersCardAtTheSeat)
{
    Player(2).Nickname = QStringLiteral("小红");
    Player(2).Sex = 0;
    Player(2).Residence = QStringLiteral("杭州");
    Player(2).Points = 1500.0;
    Player(2).Credit = 12.5;
    Player(2).Logins = 30;
    Player(2).Drops = 1;
    Player(2).Wins = 17;
    Player(2).Losses = 12;
    MoveOver(controls().Nid[2]);
    ASSERT_TRUE(seams.information && seams.information->isVisible());
    // Sex 0 is shown as 女, and 1500.0 points are shown as 1500, with no decimals.
    EXPECT_EQ(seams.card, (std::array<QString, 9>{QStringLiteral("小红"), QStringLiteral("女"), QStringLiteral("杭州"),
                                                  QStringLiteral("1500"), QStringLiteral("12.5"), QStringLiteral("30"),
                                                  QStringLiteral("1"), QStringLiteral("17"), QStringLiteral("12")}));
    // The main window's frame: (100, 50) with Pic1 at (0, 0), 1024 x 768.
    EXPECT_EQ(seams.information->pos(), QPoint(100 + 1024 / 3, 50 + 84)) << "a third across, 0.11 down";
}

TEST_F(HoverEffectsTest, CardPlaces)
{
    const struct {
        int seat;
        QPoint place;
    } cases[] = {{0, {100, 50 + 323}}, {1, {100, 50 + 84}}, {3, {100 + 682, 50 + 84}}};
    for (const auto& c : cases) {
        // The card is dropped so that each case creates it anew and its first position is read.
        seams.information.reset();
        Player(c.seat).Nickname = QStringLiteral("甲");
        MoveOver(controls().Tou[c.seat]);
        ASSERT_TRUE(seams.information);
        EXPECT_EQ(seams.information->pos(), c.place) << c.seat;
    }
}

TEST_F(HoverEffectsTest, CardNeedsAPlayerAndKeepsTheFirstSeatWhileUp)
{
    MoveOver(controls().Tou[1]);
    EXPECT_FALSE(seams.information && seams.information->isVisible()) << "an empty seat shows no card";

    Player(1).Nickname = QStringLiteral("甲");
    Player(3).Nickname = QStringLiteral("乙");
    MoveOver(controls().Tou[1]);
    MoveOver(controls().Cash[3]);
    // The card stays with seat 1 while it is up. The move over seat 3's cash does not refill it.
    EXPECT_EQ(seams.card[0], QStringLiteral("甲"));
}

class SmallTableCardTest : public HoverEffectsTest {
protected:
    SmallTableCardTest() : HoverEffectsTest(kSmallScale) {}
};

TEST_F(SmallTableCardTest, LocalPlayersCardSitsHigher)
{
    Player(0).Nickname = QStringLiteral("甲");
    MoveOver(controls().Level[0]);
    ASSERT_TRUE(seams.information);
    // At the small scale the local player's card sits 0.3 of Pic1's height below the frame's top.
    EXPECT_EQ(seams.information->y(), 50 + qRound(0.3 * controls().Pic1->height()));
}

} // namespace
