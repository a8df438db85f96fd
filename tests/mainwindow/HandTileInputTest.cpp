/*
 * Checks how the table reacts to input on the local hand's tile images: presses, right clicks,
 * pointer moves and clicks on the table surface. InputTest's helpers deal the hand, open a prompt
 * and read the frames queued on the link. The checks cover the queued frames (a pass with code 7,
 * a discard with code 2), the seat's slots and hand count, tile geometry, and the prompt fields
 * Oper_Mode, CanDiscard, ActionSent and Countdown. Looping cases clear link->SendRing first, so
 * Queued holds only that case's frames. SmallTableDiscardTest repeats a discard at kSmallScale to
 * check the sizes.
 */
#include "InputFixture.h"

#include <QLabel>

#include "mainwindow/HandTileInput.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"
#include "net/frmExit.h"

namespace {

// Fourteen tiles in display order: dots 1-9, characters 1-5.
const std::vector<int16_t> kFourteen = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
                                        0x41, 0x42, 0x43, 0x44, 0x45};
// This is the fourteen-tile hand without its last tile. Tests use it where no discard is due.
const std::vector<int16_t> kThirteen(kFourteen.begin(), kFourteen.end() - 1);

class HandTileInputTest : public InputTest {
protected:
    explicit HandTileInputTest(float scale = 1.0f) : InputTest(scale) {}

    // Image indexes follow hand order: image 0 sits in slot 4, so image i sits in slot 4 + i.
    ImageControl* Tile(int image) { return controls().MJ_Image[image]; }
    // A tile of another seat's river: an image outside the local hand.
    ImageControl* RiverTile()
    {
        // Image 100 is moved and shown at (300, 300), away from the hand row, so a press on it is
        // a press on a tile outside the local hand.
        ImageControl* tile = Tile(100);
        tile->setGeometry(300, 300, 36, 50);
        tile->show();
        return tile;
    }
    // Returns true when every claim button is hidden, and also when there are none.
    bool ClaimButtonsHidden()
    {
        for (ImageControl* button : controls().Operation)
            if (!button->isHidden())
                return false;
        return true;
    }
};

TEST_F(HandTileInputTest, DiscardOnOwnTurnPassesFirstThenMovesTheTileToTheCentre)
{
    DealLocalHand(kFourteen);
    OpenPrompt();
    Press(Tile(0)); // the first concealed tile, slot 4

    const std::vector<MessageFrame> frames = Queued();
    // The prompt was not answered yet (ActionSent is false), so a pass goes out before the
    // discard.
    ASSERT_EQ(frames.size(), 2u);
    const MessageHeader pass = Header(frames[0]);
    EXPECT_EQ(pass.code, 7);
    EXPECT_EQ(pass.seat, kLocalSeatBit);
    EXPECT_EQ(pass.value, (std::array<int16_t, 4>{1, 0, 0, 0}));
    const MessageHeader discard = Header(frames[1]);
    EXPECT_EQ(discard.code, 2);
    EXPECT_EQ(discard.seat, kLocalSeatBit);
    // Tile 0x81 with bit 14 added: 0x81 | 0x4000 = 0x4081.
    EXPECT_EQ(discard.value, (std::array<int16_t, 4>{0, 0, 0, 0x4081}));

    // The tile lies face up in the middle of the 1024x768 table: (1024 - 48) / 2, (768 - 78) / 2.
    EXPECT_EQ(Tile(0)->geometry(), QRect(488, 345, 36, 50));
    // The centred image shows the face-up picture that TilePicture gives for seat 0 and tile 0x81.
    EXPECT_EQ(Tile(0)->PictureId(), hand.ids.TilePics[TilePicture(0, 0x81)]);
    EXPECT_EQ(table().LastDiscardImage, 0);
    EXPECT_EQ(table().LastDiscarder, 0);

    // The hand closes up: slots 4-16 hold what slots 5-17 held, at HandX + slot x 48.
    const SeatRecord& seat = table().SeatTable[0];
    EXPECT_EQ(seat.HandCount, 13);
    for (int k = 4; k <= 16; ++k) {
        // Slot k now holds kFourteen[k - 3]. For example, slot 4 holds 0x82 at x = kHandX + 192.
        EXPECT_EQ(seat.Slots[k].Tile, kFourteen[k - 3]) << "slot " << k;
        EXPECT_EQ(Tile(seat.Slots[k].ImageIndex)->pos(), QPoint(kHandX + k * 48, kHandY)) << "slot " << k;
    }
    // The slot size stays 48 x 78 even though the centred image is 36 x 50.
    EXPECT_EQ(table().TileW[0], 48);
    EXPECT_EQ(table().TileH[0], 78);

    EXPECT_EQ(table().Oper_Mode, 2);
    EXPECT_FALSE(table().CanDiscard);
    EXPECT_FALSE(jobs.TurnClockOn);
    EXPECT_EQ(table().Countdown, 8);
    EXPECT_TRUE(controls().Time_Img->isHidden());
    EXPECT_TRUE(controls().Number->isHidden());
    EXPECT_TRUE(ClaimButtonsHidden());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(controls().Operation[i]->isEnabled());
        // Each button goes back to its base picture, every third entry: 0, 3, 6, 9, 12.
        EXPECT_EQ(controls().Operation[i]->PictureId(), hand.ids.OperationPics[3 * i]);
    }
}

TEST_F(HandTileInputTest, DiscardFrameCarriesTheTileWithBitFourteenAndNoFlagBits)
{
    const struct {
        int16_t stored;
        int16_t sent;
    } cases[] = {{0x83, 0x4083}, {static_cast<int16_t>(0xF083), 0x4083}, {0x1215, 0x4215}};
    for (const auto& c : cases) {
        link->SendRing = {};
        std::vector<int16_t> tiles = kFourteen;
        tiles[0] = c.stored;
        DealLocalHand(tiles);
        OpenPrompt();
        // With ActionSent set, the press sends no pass, so the single frame is the discard.
        table().ActionSent = true; // the pass button already answered the prompt
        Press(Tile(0));
        const std::vector<MessageFrame> frames = Queued();
        ASSERT_EQ(frames.size(), 1u) << "only the discard goes out";
        EXPECT_EQ(Header(frames[0]).value[3], c.sent) << std::hex << c.stored;
    }
}

TEST_F(HandTileInputTest, StalePermissionWithThirteenTilesKeepsTheTileInTheHand)
{
    DealLocalHand(kThirteen);
    OpenPrompt();
    // Thirteen tiles mean no discard is due, whatever CanDiscard says.
    table().CanDiscard = true; // left over from an earlier prompt
    const QRect before = Tile(3)->geometry();
    Press(Tile(3));

    const std::vector<MessageFrame> frames = Queued();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Header(frames[0]).code, 7) << "the press answers the prompt with a pass only";
    EXPECT_EQ(table().SeatTable[0].HandCount, 13);
    EXPECT_EQ(Tile(3)->geometry(), before);
    // Tile(3) is slot 7, which still holds its tile.
    EXPECT_EQ(table().SeatTable[0].Slots[7].Tile, kThirteen[3]);
    EXPECT_FALSE(table().CanDiscard);
}

TEST_F(HandTileInputTest, RightClickOnAnotherTilePassesAndStopsTheClockOnlyOnAClaimPrompt)
{
    const struct {
        const std::vector<int16_t>* hand;
        bool clockRuns;
    } cases[] = {{&kThirteen, false}, {&kFourteen, true}};
    for (const auto& c : cases) {
        link->SendRing = {};
        DealLocalHand(*c.hand);
        OpenPrompt();
        table().CanDiscard = false;
        Press(RiverTile(), Qt::RightButton);

        const std::vector<MessageFrame> frames = Queued();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(Header(frames[0]).value[0], 1);
        EXPECT_TRUE(table().ActionSent);
        EXPECT_TRUE(ClaimButtonsHidden());
        EXPECT_EQ(jobs.TurnClockOn, c.clockRuns) << c.hand->size() << " tiles";
        EXPECT_EQ(table().Countdown, c.clockRuns ? 5 : 8);
        EXPECT_EQ(controls().Number->isHidden(), !c.clockRuns);
        EXPECT_EQ(table().Oper_Mode, 0) << "the tile-image pass leaves the mode";
    }
}

TEST_F(HandTileInputTest, PressesThatDoNothing)
{
    const struct {
        const char* what;
        bool online;
        int16_t operMode;
        bool canDiscard;
        bool ownTile;
        Qt::MouseButton button;
    } cases[] = {
        {"right click on an own tile without a discard due", true, 0, false, true, Qt::RightButton},
        {"press after the clock ran out", true, 3, true, true, Qt::LeftButton},
        {"press while offline", false, 0, true, true, Qt::LeftButton},
        {"left click on a river tile", true, 0, true, false, Qt::LeftButton},
    };
    for (const auto& c : cases) {
        link->SendRing = {};
        DealLocalHand(kFourteen);
        OpenPrompt();
        table().Online = c.online;
        table().Oper_Mode = c.operMode;
        table().CanDiscard = c.canDiscard;
        Press(c.ownTile ? Tile(2) : RiverTile(), c.button);
        EXPECT_TRUE(Queued().empty()) << c.what;
        EXPECT_EQ(table().SeatTable[0].HandCount, 14) << c.what;
        EXPECT_FALSE(controls().Operation[4]->isHidden()) << c.what;
    }
}

TEST_F(HandTileInputTest, AnyButtonDiscardsAnOwnTileWhileADiscardIsDue)
{
    DealLocalHand(kFourteen);
    OpenPrompt();
    // With a discard due, a right click discards just as a left click does.
    Press(Tile(5), Qt::RightButton);
    ASSERT_EQ(Queued().size(), 2u);
    EXPECT_EQ(Header(Queued()[1]).code, 2);
    EXPECT_EQ(table().SeatTable[0].HandCount, 13);
}

TEST_F(HandTileInputTest, RightClickOnTheTablePassesOnlyWhileThePromptIsOpen)
{
    DealLocalHand(kThirteen);
    OpenPrompt();
    Mouse(controls().Pic1, QEvent::MouseButtonRelease, Qt::RightButton, {20, 20});
    ASSERT_EQ(Queued().size(), 1u);
    // The table pass leaves Oper_Mode at 1, unlike the tile-image pass, which sets it to 0.
    EXPECT_EQ(table().Oper_Mode, 1);
    EXPECT_FALSE(jobs.TurnClockOn);
    EXPECT_TRUE(ClaimButtonsHidden());

    // A claim button already acted (mode 1): the table pass does nothing more.
    link->SendRing = {};
    // ActionSent is cleared and the button shown again, so that only Oper_Mode 1 stands in the way
    // of a second pass.
    table().ActionSent = false;
    controls().Operation[4]->show();
    Mouse(controls().Pic1, QEvent::MouseButtonRelease, Qt::RightButton, {20, 20});
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(controls().Operation[4]->isHidden());
}

TEST_F(HandTileInputTest, PointingRaisesOneOwnTileAtATime)
{
    DealLocalHand(kFourteen);
    OpenPrompt();
    MoveOver(Tile(2));
    // Pointing lifts a tile by 10 pixels and gives it the pointing-hand cursor.
    EXPECT_EQ(Tile(2)->y(), kHandY - 10);
    EXPECT_EQ(Tile(2)->cursor().shape(), Qt::PointingHandCursor);
    MoveOver(Tile(2));
    EXPECT_EQ(Tile(2)->y(), kHandY - 10) << "a raised tile stays as it is";
    MoveOver(Tile(6));
    EXPECT_EQ(Tile(6)->y(), kHandY - 10);
    EXPECT_EQ(Tile(2)->y(), kHandY) << "the tile raised before comes down";
    // Tile(2) is slot 6, so it returns to x = kHandX + 288.
    EXPECT_EQ(Tile(2)->x(), kHandX + 6 * 48);

    MoveOver(RiverTile());
    EXPECT_EQ(controls().MJ_Image[100]->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(HandTileInputTest, NothingRisesForASpectatorOrBeforeTheStartButtonIsLatched)
{
    for (const bool watching : {true, false}) {
        DealLocalHand(kFourteen);
        OpenPrompt();
        table().WatchMode = watching;
        // The loop covers a spectator with the latch set, and a player with the latch not yet set.
        table().ButtonLatch[2] = watching;
        MoveOver(Tile(3));
        EXPECT_EQ(Tile(3)->y(), kHandY);
        EXPECT_EQ(Tile(3)->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(HandTileInputTest, ClickOnTheTableHidesThePopUpWindows)
{
    table().Online = true;
    std::vector<QWidget*> windows = {seams.Window(seams.talk, {320, 180}), seams.Window(seams.huifu, {320, 180}),
                                     seams.Window(seams.score, {640, 480}), seams.Window(seams.hero, {655, 454}),
                                     seams.Window(seams.vosSet, {220, 330})};
    for (QWidget* window : windows)
        window->show();
    // Esc opens the exit dialog, so the click below is shown to hide that dialog as well.
    Key(controls().Pic1, Qt::Key_Escape); // the exit dialog
    ASSERT_TRUE(input.state.ExitDialog && input.state.ExitDialog->isVisible());

    Click(controls().Pic1);
    for (QWidget* window : windows)
        EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(input.state.ExitDialog->isVisible());
}

class SmallTableDiscardTest : public HandTileInputTest {
protected:
    SmallTableDiscardTest() : HandTileInputTest(kSmallScale) {}
};

TEST_F(SmallTableDiscardTest, SizesFollowTheScale)
{
    DealLocalHand(kFourteen);
    OpenPrompt();
    Press(Tile(0));
    // At the smaller scale the centred image is 28 x 39 instead of 36 x 50, and the slot is 38 x
    // 61 instead of 48 x 78.
    EXPECT_EQ(Tile(0)->size(), QSize(28, 39));
    EXPECT_EQ(table().TileW[0], 38);
    EXPECT_EQ(table().TileH[0], 61);
}

} // namespace
