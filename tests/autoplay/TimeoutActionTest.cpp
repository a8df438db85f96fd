/*
 * Tests that AutoPlay's AutoDiscard, run on a timeout, queues the right frames, lays the thrown
 * tile, closes the claim controls, sizes the centre tile by screen, and ends the program when the
 * last slot is out of range. Start loads the client, clears the send ring and sets the local seat
 * bit. GiveHand builds a concealed hand with matching images. Queued decodes a copy of the ring,
 * and Stack gives a control's place among Pic1's children.
 */
#include "support/ClientFixture.h"

#include <QLabel>

#include <vector>

#include "autoplay/AutoPlay.h"
#include "app/Client.h"
#include "mainwindow/MainForm.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"
#include "net/LinkState.h"

namespace {

constexpr uint8_t kLocalBit = 2;

class TimeoutActionTest : public ClientTest {
protected:
    void Start(QSize screen = {1024, 768})
    {
        ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$"), screen));
        // Cleared so that only frames from the test's own calls are counted.
        client->link->SendRing = {};
        client->table.SeatTable[0].SeatBit = kLocalBit;
    }

    TableControls& controls() { return client->form->table; }
    TableState& table() { return client->table; }

    // A local hand of `count` tiles from slot 4, shown by images 0, 1, ... at hand-tile size.
    void GiveHand(int count, int16_t lastTile = 0x35)
    {
        SeatRecord& seat = table().SeatTable[0];
        seat.HandStart = 4;
        seat.HandCount = static_cast<int16_t>(count);
        for (int i = 0; i < count; ++i) {
            // Every tile is 0x21 except the last. Images are placed at x = 19 + 48 × slot.
            seat.Slots[4 + i] = TileSlot{kSlotConcealed, i + 1 == count ? lastTile : int16_t{0x21}, static_cast<int16_t>(i)};
            controls().MJ_Image[i]->setGeometry(19 + 48 * (4 + i), 564, 48, 78);
            controls().MJ_Image[i]->show();
        }
        table().TileW[0] = 48;
        table().TileH[0] = 78;
        table().CanDiscard = true;
    }

    std::vector<MessageHeader> Queued() const
    {
        // A copy is read, so the client's queued frames are not consumed.
        ByteRing ring = client->link->SendRing;
        std::vector<MessageHeader> frames;
        while (ring.HasWholeFrame()) {
            const MessageFrame frame = TakeFrame(ring);
            MessageHeader header;
            // The code is read big-endian from bytes 2-3, the seat from byte 6, and four
            // big-endian values from byte 8 on.
            header.code = static_cast<int16_t>(frame[2] << 8 | frame[3]);
            header.seat = frame[6];
            for (int i = 0; i < 4; ++i)
                header.value[i] = static_cast<int16_t>(frame[8 + 2 * i] << 8 | frame[9 + 2 * i]);
            frames.push_back(header);
        }
        return frames;
    }

    int Stack(const QWidget* widget) const
    {
        const QObjectList& children = client->form->table.Pic1->children();
        // In Qt the children list follows stacking order, so index 0 lies behind all siblings.
        return static_cast<int>(std::find(children.begin(), children.end(), widget) - children.begin());
    }
};

} // namespace

TEST_F(TimeoutActionTest, PassesWhenNothingAnsweredThePromptAndThrowsTheLastTileOnlyFromAThreeKPlusTwoHand)
{
    Start();
    for (int count : {0, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14}) {
        for (bool answered : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << " tiles, " << (answered ? "answered" : "open"));
            client->link->SendRing = {};
            GiveHand(count);
            table().ActionSent = answered;
            // Only 3k+2 counts discard: 2, 5, 8, 11 and 14 do, while 0, 1, 4, 7, 10 and 13 do not.
            const bool discards = count >= 2 && (count - 2) % 3 == 0;

            client->autoPlay->AutoDiscard();

            std::vector<MessageHeader> frames = Queued();
            // Example: an open prompt with 5 tiles expects a pass claim and a discard, 2 frames in
            // all.
            ASSERT_EQ(frames.size(), (answered ? 0u : 1u) + (discards ? 1u : 0u));
            if (!answered) {
                EXPECT_EQ(frames[0].code, kCodeClaim);
                EXPECT_EQ(frames[0].seat, kLocalBit);
                EXPECT_EQ(frames[0].value, (std::array<int16_t, 4>{kActionPass, 0, 0, 0}));
            }
            if (discards) {
                EXPECT_EQ(frames.back().code, kCodeDiscard);
                EXPECT_EQ(frames.back().seat, kLocalBit);
                EXPECT_EQ(frames.back().value, (std::array<int16_t, 4>{0, 0, 0, 0x4035}));
            }
            EXPECT_TRUE(table().ActionSent);
            EXPECT_EQ(table().CanDiscard, !discards);
            EXPECT_EQ(table().SeatTable[0].HandCount, discards ? count - 1 : count);
            // After the throw, the tile size switches to the centre tile's 36x50 on a 1024x768
            // screen.
            EXPECT_EQ(QSize(table().TileW[0], table().TileH[0]), discards ? QSize(36, 50) : QSize(48, 78));
            EXPECT_FALSE(Ended());
        }
    }
}

TEST_F(TimeoutActionTest, TheThrownTileLiesFaceUpInTheTableCentreAsTheWaitingDiscard)
{
    Start();
    GiveHand(14, 0x7385);

    client->autoPlay->AutoDiscard();

    EXPECT_EQ(Queued().back().value[3], 0x4385) << "bits 8-11 travel, bits 12-15 become 0100";
    ImageControl& tile = *controls().MJ_Image[13];
    // The thrown tile is the last image, index 13 for 14 tiles.
    EXPECT_EQ(tile.geometry(), QRect(488, 345, 36, 50));
    EXPECT_EQ(tile.PictureId(), client->ids.TilePics[TilePicture(0, 0x85)]);
    EXPECT_TRUE(tile.isVisibleTo(controls().Pic1));
    EXPECT_EQ(Stack(&tile), 0);
    EXPECT_EQ(table().LastDiscardImage, 13);
    EXPECT_EQ(table().LastDiscarder, 0);
    // Image 12 sits in slot 4+12=16, where GiveHand placed it.
    EXPECT_EQ(controls().MJ_Image[12]->geometry(), QRect(19 + 48 * 16, 564, 48, 78)) << "the rest of the hand stays";
}

TEST_F(TimeoutActionTest, TheClaimButtonsAndBothChoosersClose)
{
    Start();
    GiveHand(13);
    for (ImageControl* control : controls().Operation) {
        control->setEnabled(true);
        control->show();
        // The picture id 999 must be replaced by OperationPics[3*i] for each button.
        control->SetPicture(QPixmap(4, 4), 999);
    }
    for (ImageControl* control : controls().Gang) {
        control->setEnabled(true);
        control->show();
    }
    for (ImageControl* control : controls().Chi) {
        control->setEnabled(true);
        control->show();
    }

    client->autoPlay->AutoDiscard();

    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(controls().Operation[i]->isEnabled());
        EXPECT_FALSE(controls().Operation[i]->isVisibleTo(controls().Pic1));
        EXPECT_EQ(controls().Operation[i]->PictureId(), client->ids.OperationPics[3 * i]);
    }
    for (ImageControl* control : controls().Gang)
        EXPECT_FALSE(control->isEnabled() || control->isVisibleTo(controls().Pic1));
    for (ImageControl* control : controls().Chi)
        EXPECT_FALSE(control->isEnabled() || control->isVisibleTo(controls().Pic1));
}

TEST_F(TimeoutActionTest, OnASmallScreenTheCentreTileIsSmaller)
{
    Start({800, 600});
    GiveHand(2);

    client->autoPlay->AutoDiscard();

    // On an 800x600 screen the centre tile is 28x39.
    EXPECT_EQ(QSize(table().TileW[0], table().TileH[0]), QSize(28, 39));
    EXPECT_EQ(controls().MJ_Image[1]->size(), QSize(28, 39));
}

TEST_F(TimeoutActionTest, ALastSlotOutsideTheHandEndsTheProgramThroughTheLobbyWithoutADiscard)
{
    Start();
    GiveHand(2);
    table().SeatTable[0].HandStart = 20;

    client->autoPlay->AutoDiscard();

    EXPECT_TRUE(Ended());
    const std::vector<MessageHeader> frames = Queued();
    // The pass claim is still queued before the failure path, but no discard frame is.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, kCodeClaim);
}
