#include <QLabel>

#include "DispatchFixture.h"
#include "mainwindow/HandTileInput.h"
#include "model/TileCodes.h"
#include "spectator/SpectatorView.h"

namespace {

class TableRestoreTest : public DispatchTest {
protected:
    // A seat frame: seat bit, river length, wall-front count, back step and (kind, tile) pairs.
    static MessageFrame SeatFrame(std::uint8_t seatBit, std::uint8_t river, std::uint8_t frontCount, std::uint8_t backStep,
                                  std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs)
    {
        MessageFrame frame = Frame(40, seatBit, {0, frontCount, 0, backStep});
        frame[7] = river;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            frame[16 + 2 * i] = pairs[i].first;
            frame[17 + 2 * i] = pairs[i].second;
        }
        return frame;
    }

    void RestoreHead(std::uint8_t dealerBit = 8, std::array<std::uint8_t, 2> dice = {3, 5})
    {
        Dispatch(Frame(41, dealerBit, {dice[0], dice[1], 0x41, 0x42}, {{8, 0x7F}, {12, 0x7F}}));
    }

    ImageControl& Image(int i) { return *controls().MJ_Image[i]; }
    HandFlowState& hand() { return client->dispatcher->state.hand; }

    // A hand under way, dealt from image 20 (the dealer on the right, dice 4 and 6): the player's
    // peng of 2 of dots on the deal's first images 20-22 and ten standing tiles, thirteen standing
    // tiles for each other seat (images 20-71, the right seat's last), the indicator on image 72,
    // then the rivers' tiles. A spectator's cursors stand where his seating put them.
    void RestoreMidHand(int frontCount, int backStep, std::array<std::uint8_t, 4> rivers = {0, 3, 0, 0})
    {
        RestoreHead(8, {4, 6});
        if (table().WatchMode) {
            table().WallFront = 20;
            table().WallBack = 18;
        }
        const auto front = static_cast<std::uint8_t>(frontCount);
        const auto back = static_cast<std::uint8_t>(backStep);
        std::vector<std::pair<std::uint8_t, std::uint8_t>> own = {{0x20, 0x82}, {0x20, 0x82}, {0x20, 0x82}};
        for (std::uint8_t tile : kOwnTiles)
            own.push_back({0x10, tile});
        Dispatch(SeatFrame(kSeatBits[0], rivers[0], front, back, own));
        for (int s = 1; s < 4; ++s) {
            std::vector<std::pair<std::uint8_t, std::uint8_t>> standing;
            for (int k = 0; k < 13; ++k)
                standing.push_back({0x10, static_cast<std::uint8_t>(0x81 + k % 9)});
            Dispatch(SeatFrame(kSeatBits[s], rivers[s], front, back, standing));
        }
    }

    // Every concealed tile of the local hand shows `picture(tile)`.
    template <typename Picture>
    void ExpectLocalHand(Picture picture)
    {
        const SeatRecord& seat = table().SeatTable[0];
        ASSERT_GT(seat.HandCount, 0);
        for (int s = seat.HandStart; s < seat.HandStart + seat.HandCount; ++s) {
            const TileSlot& slot = seat.Slots[s];
            EXPECT_EQ(Image(slot.ImageIndex).PictureId(), 201 + picture(slot.Tile)) << "slot " << s;
            EXPECT_FALSE(Image(slot.ImageIndex).isHidden()) << "slot " << s;
        }
    }

    static constexpr std::uint8_t kOwnTiles[10] = {0x83, 0x84, 0x86, 0x47, 0x47, 0x47, 0x25, 0x26, 0x27, 0x29};
};

TEST_F(TableRestoreTest, TheHeadClearsTheTableAndKeepsDealerDiceAndTiles)
{
    const std::pair<std::uint8_t, QString> winds[] = {{1, "南"}, {2, "西"}, {4, "北"}, {8, "东"}};
    for (const auto& [bit, wind] : winds) {
        table().SeatTable[2].HandCount = 5;
        table().ButtonLatch = {};
        RestoreHead(bit);
        EXPECT_EQ(controls().Zhuang->text(), wind);
        EXPECT_EQ(hand().RestoreDealer, bit);
    }
    EXPECT_EQ(table().SeatTable[2].HandCount, 0);
    EXPECT_TRUE(table().RoundPrepared);
    EXPECT_FALSE(controls().Host->isHidden());
    EXPECT_FALSE(controls().Zhuang->isHidden());
    // The send, chat and start buttons show their latched pictures but stay enabled for the rest of
    // the stay: the latch alone holds the start button until the hand is over.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(table().ButtonLatch[i]);
        EXPECT_TRUE(controls().AnNiu[i]->isEnabled());
        EXPECT_EQ(controls().AnNiu[i]->PictureId(), client->ids.ButtonPics[2 * i + 1]);
    }
    EXPECT_EQ(hand().RestoreDice, (std::array<int16_t, 2>{3, 5}));
    EXPECT_EQ(table().WildTile, 0x41);
    EXPECT_EQ(table().IndicatorTile, 0x42);
    for (const SeatRecord& seat : table().SeatTable)
        EXPECT_FALSE(seat.IsDealer);
}

TEST_F(TableRestoreTest, FourSeatFramesLayTheSeatsAndFinishTheWall)
{
    client->link->PlayerInfo[0].ShowHand = true;
    RestoreHead(8, {4, 6}); // the deal began at image 20, the back cursor at 18
    const std::uint8_t fronts[] = {10, 30, 25, 12};
    const std::uint8_t backs[] = {6, 4, 9, 7};
    for (int s = 0; s < 4; ++s) {
        Dispatch(SeatFrame(kSeatBits[s], 0, fronts[s], backs[s], {{0x00, 0x99}, {0x12, 0x21 + s}, {0x35, 0x11}}));
        EXPECT_EQ(table().SeatTable[s].HandCount, 1) << s; // kind 1 only; kinds 0 and 3 are no tiles
        EXPECT_EQ(table().SeatTable[s].Slots[4].ImageIndex, 20 + s);
        EXPECT_EQ(table().SeatTable[s].Slots[4].Tile, 0x21 + s);
    }
    EXPECT_FALSE(client->link->PlayerInfo[0].ShowHand);
    EXPECT_EQ(hand().StartTileLimit, 30);
    EXPECT_EQ(hand().StartTileMin, 4);
    EXPECT_EQ(table().SetupCounter, 0);
    // The smallest back step is even: the back cursor moves by it less 3, the image before it goes.
    EXPECT_EQ(table().WallBack, 19);
    EXPECT_TRUE(Image(18).isHidden());
    // The wall from 20 + 30 round to the back cursor stands as lying backs of each image's side.
    EXPECT_EQ(Image(50).PictureId(), 201 + 44);
    EXPECT_EQ(Image(111).PictureId(), 201 + 116);
    EXPECT_EQ(Image(5).PictureId(), 201 + 8);
    EXPECT_FALSE(Image(5).isHidden());
    // The indicator takes the next image, face up; the front cursor moves on by the count.
    EXPECT_EQ(table().IndicatorImage, 24);
    EXPECT_FALSE(Image(24).isHidden());
    EXPECT_EQ(table().StartTileCounter, 5);
    EXPECT_EQ(table().WallFront, 50);
    EXPECT_FALSE(controls().DV_Image->isHidden());
    EXPECT_EQ(controls().DV_Image->PictureId(), 201 + 144 + 9 * 2 + 1 - 1);
    EXPECT_TRUE(client->spectator->state.WatchLive);
}

TEST_F(TableRestoreTest, AnOddBackStepShowsTheImageAfterTheBackCursorAndTheRepaintMayNotWrap)
{
    RestoreHead(8, {4, 6}); // the deal began at image 20, the back cursor at 18
    for (int s = 0; s < 4; ++s)
        Dispatch(SeatFrame(kSeatBits[s], 0, 10, 67, {}));
    EXPECT_EQ(table().WallBack, 86);
    EXPECT_FALSE(Image(87).isHidden());
    EXPECT_EQ(Image(87).PictureId(), 201 + 116); // side 3 (84-111)
    // From 30 to 86 only: side 1 (28-55) by the wall's own sides.
    EXPECT_EQ(Image(30).PictureId(), 201 + 44);
    EXPECT_TRUE(Image(100).isHidden());
    EXPECT_EQ(table().WallFront, 30);
}

TEST_F(TableRestoreTest, AFrameMissingLeavesTheRestoreUnfinished)
{
    RestoreHead();
    for (int s = 0; s < 3; ++s)
        Dispatch(SeatFrame(kSeatBits[s], 2, 10, 5, {}));
    EXPECT_EQ(table().SetupCounter, 3);
    EXPECT_EQ(hand().StartTileCounts, (std::array<int16_t, 4>{2, 2, 2, 0}));
    EXPECT_FALSE(client->spectator->state.WatchLive);
}

// Mid-hand the front cursor has moved on by every tile drawn. The restore lays the table out from
// where the hand's wall began, by the dealer and the dice of its first frame, so the tiles it
// lays and the wall it repaints do not overlap.
TEST_F(TableRestoreTest, InTheMiddleOfAHandTheWallIsLaidFromTheDealersDice)
{
    table().WallFront = 75; // 55 tiles drawn since the deal began at image 20
    table().WallBack = 18;
    RestoreHead(8, {4, 6}); // the dealer on the right: the deal began at image 20
    for (int s = 0; s < 4; ++s)
        Dispatch(SeatFrame(kSeatBits[s], 0, 56, 2, {{0x20, 0x82}, {0x10, 0x11}}));
    EXPECT_EQ(table().SeatTable[0].Slots[3].ImageIndex, 20);
    EXPECT_EQ(Image(20).PictureId(), 201 + 27 + 1); // the local peng's 2 of dots, face up
    EXPECT_EQ(Image(21).PictureId(), 201 + 144);    // the local standing East wind, face up
    EXPECT_EQ(table().SeatTable[3].Slots[4].ImageIndex, 26);
    EXPECT_EQ(Image(27).PictureId(), 201 + 108 + 7);
    EXPECT_EQ(table().WallFront, 76);
    EXPECT_EQ(table().WallBack, 17);
}

// The restored rivers lie face down in their places; the last of them is no discard waiting in
// the centre, so the next tile to arrive leaves it where it lies.
TEST_F(TableRestoreTest, TheNextDrawLeavesTheRestoredRiversInPlace)
{
    table().LastDiscardTile = 0x29; // thrown before the link dropped
    RestoreHead(8, {4, 6});
    for (int s = 0; s < 4; ++s)
        Dispatch(SeatFrame(kSeatBits[s], s == 3 ? 1 : 0, 56, 2, {{0x10, 0x11}}));
    const int river = table().LastDiscardImage;
    ASSERT_GE(river, 0);
    const QRect lying = Image(river).geometry();
    Dispatch(Frame(5, kSeatBits[0], {0, 0, 0, 0x17}));
    EXPECT_EQ(Image(river).geometry(), lying);
    EXPECT_EQ(table().SeatTable[0].HandCount, 2);
}

// The player sees his own restored hand as the deal shows it: each tile standing face up, through
// the next draw and the sort after a discard; the other seats' hands stand as backs. A spectator's
// watched hand stands as backs.
TEST_F(TableRestoreTest, TheLocalHandIsRestoredFaceUpAndStaysSoThroughADrawAndADiscard)
{
    const auto face = [](int16_t tile) { return TilePicture(kStandingHandView, tile); };
    RestoreMidHand(56, 2);
    ExpectLocalHand(face);
    for (int rel = 1; rel < 4; ++rel) {
        const SeatRecord& seat = table().SeatTable[rel];
        for (int s = seat.HandStart; s < seat.HandStart + seat.HandCount; ++s)
            EXPECT_EQ(Image(seat.Slots[s].ImageIndex).PictureId(), 201 + StandingBackPicture(rel)) << rel << " " << s;
    }

    Dispatch(Frame(5, kSeatBits[0], {0, 0, 0, 0x85}));
    ASSERT_EQ(table().SeatTable[0].HandCount, 11);
    ExpectLocalHand(face);

    // The 6 of dots goes: the hand closes up and is sorted, the drawn 5 of dots moving in beside
    // the 4, the tiles after it one slot on.
    table().Online = true;
    table().CanDiscard = true;
    MJ_Image_MouseDown(client->input->context, table().SeatTable[0].Slots[9].ImageIndex, kLeftButton);
    ASSERT_EQ(table().SeatTable[0].HandCount, 10);
    ExpectLocalHand(face);

    table().WatchMode = true;
    RestoreMidHand(56, 2);
    ExpectLocalHand([](int16_t) { return StandingBackPicture(0); });
}

// However the counts and back steps fall, the finish of a restore leaves every tile it laid as it
// lies, and neither wall cursor names one: the back cursor goes on past them the way kong
// replacements go, the front cursor past them when the wall-front count falls short.
TEST_F(TableRestoreTest, TheWallFinishNeverPaintsOverALaidTile)
{
    struct Case {
        bool watching;
        int backStep;
        int frontCount;
        int wallBack;
        int wallFront;
        int riverTiles;
    };
    const Case cases[] = {
        {false, 0, 56, 15, 76, 3},   {false, 1, 56, 18, 76, 3},  {false, 2, 56, 17, 76, 3},
        {false, 3, 56, 18, 76, 3},   {false, 4, 56, 19, 76, 3},  {false, 5, 56, 18, 76, 3},
        {false, 6, 56, 18, 76, 3},   {false, 7, 56, 18, 76, 3},  {false, 111, 56, 18, 76, 3},
        {false, 255, 255, 18, 76, 3}, // more tiles than the wall holds
        {false, 2, 50, 17, 73, 0},   // the count short of the 52 tiles of the hands and melds
        {false, 2, 53, 17, 74, 1},   // the count at the indicator: one river tile goes beyond it
        {false, 2, 60, 17, 80, 3},   // the count beyond every laid tile
        {true, 1, 56, 18, 76, 3},    {true, 6, 56, 18, 76, 3},   {true, 2, 50, 17, 73, 0},
        {true, 255, 255, 18, 76, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.watching ? "watching" : "playing") << ", back step " << c.backStep
                                        << ", wall-front count " << c.frontCount);
        table().WatchMode = c.watching;
        RestoreMidHand(c.frontCount, c.backStep);
        // The laid tiles: hands and melds on 20-71, the indicator on 72, the left river after it.
        std::vector<std::pair<int, int>> laid; // image, picture
        for (int rel = 0; rel < 4; ++rel) {
            const SeatRecord& seat = table().SeatTable[rel];
            for (int s = 0; s < kSlotCount; ++s) {
                const TileSlot& slot = seat.Slots[s];
                if (slot.ImageIndex < 0)
                    continue;
                int picture = StandingBackPicture(rel);
                if (s < seat.HandStart)
                    picture = TilePicture(rel, slot.Tile);
                else if (rel == 0 && !c.watching)
                    picture = TilePicture(kStandingHandView, slot.Tile);
                laid.push_back({slot.ImageIndex, picture});
            }
        }
        ASSERT_EQ(laid.size(), 52u);
        for (int k = 0; k < c.riverTiles; ++k)
            laid.push_back({73 + k, LyingBackPicture(1)});
        EXPECT_EQ(table().IndicatorImage, 72);
        EXPECT_FALSE(Image(72).isHidden());
        for (const auto& [image, picture] : laid) {
            EXPECT_EQ(Image(image).PictureId(), 201 + picture) << "image " << image;
            EXPECT_FALSE(Image(image).isHidden()) << "image " << image;
        }
        EXPECT_EQ(table().WallBack, c.wallBack);
        EXPECT_EQ(table().WallFront, c.wallFront);
        // The wall between the cursors stands as backs, the front cursor's image first.
        for (int image : {c.wallFront, 100, 0, c.wallBack}) {
            EXPECT_EQ(Image(image).PictureId(), 201 + LyingBackPicture(image / 28)) << "image " << image;
            EXPECT_FALSE(Image(image).isHidden()) << "image " << image;
        }
    }
}

// Rivers longer than the wall take no image twice: the hands keep theirs.
TEST_F(TableRestoreTest, RiversLongerThanTheWallLeaveTheHandsInPlace)
{
    RestoreMidHand(255, 255, {200, 0, 0, 0});
    const SeatRecord& seat = table().SeatTable[0];
    for (int s = seat.HandStart; s < seat.HandStart + seat.HandCount; ++s) {
        const ImageControl& tile = Image(seat.Slots[s].ImageIndex);
        EXPECT_EQ(tile.PictureId(), 201 + TilePicture(kStandingHandView, seat.Slots[s].Tile)) << s;
        EXPECT_EQ(tile.y(), seat.HandY) << s;
    }
    EXPECT_GE(table().WallFront, 0);
    EXPECT_LT(table().WallFront, 112);
    EXPECT_GE(table().WallBack, 0);
    EXPECT_LT(table().WallBack, 112);
}

} // namespace
