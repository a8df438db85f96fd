/*
 * Checks how the dispatcher handles deal (message 1), draw (message 5) and discard (message 2)
 * frames: which seats receive tiles, on which images, with which stored codes, how many pauses are
 * taken, when the stay ends, where announce bubbles appear and which sounds play. The fixture
 * resets the round and places both wall cursors and the wild tile before each test. DealFrame
 * packs twelve 16-bit words, and DealPauses counts the resulting sleeps on the platform clock.
 * TileSoundTest runs the same messages with the sound player on a recording device and keeps only
 * play and volume lines from its log.
 */
#include <algorithm>

#include "DispatchFixture.h"
#include "model/ImageControl.h"
#include "net/SchedulerJobs.h"
#include "sound/RecordingDirectSound.h"
#include "sound/SoundPlayer.h"

namespace {

class TileMessagesTest : public DispatchTest {
protected:
    // Every test starts from a reset round with the front cursor on image 30 and the back cursor
    // on 28, so a deal's first tile lands on image 30.
    TileMessagesTest()
    {
        ResetRoundDataFull(table());
        table().WallFront = 30;
        table().WallBack = 28;
        table().WildTile = 0x41;
    }

    // A deal frame: the seat served first and three rounds of four tile words.
    static MessageFrame DealFrame(std::uint8_t seatBit, const std::array<std::uint16_t, 12>& words)
    {
        // The twelve words follow from byte 16, high byte first, so 0x0311 becomes bytes 0x03 and
        // 0x11 at offsets 16 and 17.
        MessageFrame frame = Frame(1, seatBit, {0x21, 0x22, 0x23, 0x24});
        for (int i = 0; i < 12; ++i) {
            frame[16 + 2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
            frame[17 + 2 * i] = static_cast<std::uint8_t>(words[i] & 255);
        }
        return frame;
    }

    // Counts the recorded sleeps of 100: a full deal expects twelve, one per seat per round, and a
    // single-seat deal three, one per round.
    long DealPauses() const { return std::count(platform.clock.sleeps.begin(), platform.clock.sleeps.end(), 100); }
    SeatRecord& Seat(int rel) { return table().SeatTable[rel]; }
};

constexpr std::array<std::uint16_t, 12> kWords = {0x0311, 0x0115, 0x0216, 0x0225, 0x0031, 0x0032, 0x0033,
                                                  0x0034, 0x0041, 0x0042, 0x0043, 0x0044};

TEST_F(TileMessagesTest, TheDealServesEverySeatInTurnOrderRoundByRound)
{
    Dispatch(DealFrame(4, kWords)); // local first, then seat bits 8, 1, 2: relative seats 3, 2, 1
    // Turn n of each round: local first, then relative seats 3, 2 and 1.
    const int order[] = {0, 3, 2, 1};
    for (int n = 0; n < 4; ++n) {
        const SeatRecord& seat = Seat(order[n]);
        EXPECT_EQ(seat.HandCount, 12);
        // A round takes sixteen images and each turn four, wrapping at 112: round 2 for relative
        // seat 1 (turn 3) starts at 30 + 32 + 12 = 74.
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(seat.Slots[4 + 4 * round].ImageIndex, (30 + 16 * round + 4 * n) % 112) << order[n] << " " << round;
    }
    // Compared with kWords, the words 0x0311 and 0x0216 are stored as 0x13 and 0x17, the others as
    // their low byte.
    const int16_t expected[12] = {0x13, 0x15, 0x17, 0x25, 0x31, 0x32, 0x33, 0x34, 0x41, 0x42, 0x43, 0x44};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(Seat(0).Slots[4 + k].Tile, expected[k]) << k;
    EXPECT_EQ(DealPauses(), 12);
}

TEST_F(TileMessagesTest, ADealToNoSeatBitServesOnlyThatSeat)
{
    Dispatch(DealFrame(3, kWords)); // taken as seat bit 2, the left seat
    EXPECT_EQ(Seat(1).HandCount, 12);
    EXPECT_EQ(Seat(0).HandCount, 0);
    EXPECT_EQ(DealPauses(), 3);
}

// One bad word at index 9, in the third round, ends the stay and leaves every seat with no tile at
// all.
TEST_F(TileMessagesTest, ADealWordOutsideTheProtocolDealsNothingAndEndsTheStay)
{
    std::array<std::uint16_t, 12> words = kWords;
    words[9] = 0x8011;
    Dispatch(DealFrame(4, words));
    EXPECT_TRUE(Ended());
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(Seat(s).HandCount, 0);
}

// In watch mode the deal clears a pending claim and takes no pause.
TEST_F(TileMessagesTest, ASpectatorsDealGoesToTheViewAtOnce)
{
    table().WatchMode = true;
    table().ClaimPending = true;
    Dispatch(DealFrame(4, kWords));
    EXPECT_FALSE(table().ClaimPending);
    EXPECT_EQ(DealPauses(), 0);
    EXPECT_FALSE(Ended());
}

TEST_F(TileMessagesTest, TheLocalDrawFoldsTheHonourNumberAndStopsTheStartClock)
{
    struct Case {
        std::uint8_t seatBit;
        std::uint16_t word;
        int rel;
        int16_t tile;
    };
    // Another seat's draw (bit 2, relative seat 1) is stored as tile 0; the local words keep the
    // stored codes listed here.
    const Case cases[] = {{4, 0x0211, 0, 0x12}, {4, 0x0515, 0, 0x15}, {4, 0x0028, 0, 0x28}, {2, 0x0211, 1, 0}};
    for (const Case& c : cases) {
        client->jobs.StartClockOn = true;
        const int before = Seat(c.rel).HandCount;
        Dispatch(Frame(5, c.seatBit, {}, {{14, static_cast<std::uint8_t>(c.word >> 8)}, {15, static_cast<std::uint8_t>(c.word)}}));
        // The start clock stops on every draw, the other seat's included.
        EXPECT_FALSE(client->jobs.StartClockOn);
        ASSERT_EQ(Seat(c.rel).HandCount, before + 1);
        EXPECT_EQ(Seat(c.rel).Slots[4 + before].Tile, c.tile) << std::hex << c.word;
    }
}

TEST_F(TileMessagesTest, ADiscardIsShownInPlayerModeForEverySeat)
{
    for (const std::uint8_t seatBit : {2, 4}) {
        // Bits 0x30 set over the seat bit still let the discard through for both seats.
        Dispatch(Frame(2, static_cast<std::uint8_t>(seatBit | 0x30), {3, 0, 0, 0x27}));
        EXPECT_EQ(table().LastDiscardTile, 0x27);
    }
}

TEST_F(TileMessagesTest, ADiscardFollowingTheDealersIsAnnouncedBesideAnotherSeatOnly)
{
    ImageControl& avatar = *controls().Tou[2];
    // The opposite seat's avatar gets a known geometry before its bubble's place (580, 60) is
    // checked.
    avatar.setGeometry(500, 20, 100, 50);
    struct Case {
        std::uint8_t seatBit;
        int rel;
        QPoint place;
        int picture;
    };
    const Case cases[] = {{2, 1, {8, 280}, 418}, {1, 2, {580, 60}, 419}, {8, 3, {936, 280}, 420}};
    for (const Case& c : cases) {
        controls().Speak[c.rel - 1]->show();
        // A first header byte of 3 asks for the announcement; the ordinary discard below sends 2.
        Dispatch(Frame(2, c.seatBit, {3, 0, 0, 0x27}));
        const ImageControl* bubble = controls().tsSpeak[c.rel - 1];
        ASSERT_NE(bubble, nullptr) << c.rel;
        EXPECT_FALSE(bubble->isHidden());
        EXPECT_EQ(bubble->pos(), c.place);
        EXPECT_EQ(bubble->PictureId(), c.picture);
        // Each bubble hides that seat's speech label, turns on the bubble job and records its seat
        // as relative seat minus one.
        EXPECT_TRUE(controls().Speak[c.rel - 1]->isHidden());
        EXPECT_TRUE(client->jobs.BubbleOn);
        EXPECT_EQ(table().BubbleSeat, c.rel - 1);
    }

    // Not for the local seat, not for an ordinary discard, not for a spectator.
    for (ImageControl* bubble : controls().tsSpeak)
        bubble->hide();
    Dispatch(Frame(2, 4, {3, 0, 0, 0x27}));
    Dispatch(Frame(2, 2, {2, 0, 0, 0x27}));
    table().WatchMode = true;
    Dispatch(Frame(2, 8, {3, 0, 0, 0x27}));
    for (ImageControl* bubble : controls().tsSpeak)
        EXPECT_TRUE(bubble->isHidden());
}

// The tile messages with the sound player on a recording device.
class TileSoundTest : public TileMessagesTest {
protected:
    SoundRecord record;
    SoundPlayer& sound;

    TileSoundTest()
        : sound(*client->sound)
    {
        // The device factory is swapped before initialisation, then the log is cleared so only the
        // messages' own sounds are seen.
        sound.CreateDirectSound = RecordingDevice(record);
        sound.InitSoundFiles();
        sound.InitDirectSound();
        record.log.clear();
    }
    // The client's buffers log to the record: the client goes first.
    ~TileSoundTest() override { client.reset(); }

    // Only play and volume lines are compared; every other logged call is dropped.
    QStringList PlaysAndVolumes() const
    {
        QStringList lines;
        for (const QString& line : record.log) {
            if (line.startsWith(QStringLiteral("play ")) || line.startsWith(QStringLiteral("volume ")))
                lines << line;
        }
        return lines;
    }
};

TEST_F(TileSoundTest, TheDealPlaysTheDrawSoundAtFullVolumeAndADiscardItsOwnSoundOnly)
{
    ASSERT_TRUE(sound.SoundOn());
    table().WatchMode = true; // the view takes the tiles: only the handlers' own sounds play
    Dispatch(DealFrame(4, kWords));
    const QString draw = sound.SoundFile(3);
    // The deal plays the draw sound once and then logs a volume of 0 for it.
    EXPECT_EQ(PlaysAndVolumes(), (QStringList{"play " + draw + " once", "volume " + draw + " 0"}));

    record.log.clear();
    Dispatch(Frame(2, 2, {0, 0, 0, 0x27}));
    // The discard sound comes first and is not turned up; the view's voice of the tile follows.
    const QString discard = sound.SoundFile(2);
    const QStringList lines = PlaysAndVolumes();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "play " + discard + " once");
    EXPECT_FALSE(lines.contains("volume " + discard + " 0"));

    record.log.clear();
    // With sound off, neither the deal nor the discard logs a play or volume line.
    sound.state.SoundOn = false;
    Dispatch(DealFrame(4, kWords));
    Dispatch(Frame(2, 2, {0, 0, 0, 0x27}));
    EXPECT_TRUE(PlaysAndVolumes().isEmpty());
}

} // namespace
