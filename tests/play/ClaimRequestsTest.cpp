/*
 * Checks the claim requests of the local seat. Each Send call copies tiles from the hand into the
 * three meld slots below HandStart and queues one frame with code 7, the local seat byte and four
 * big-endian values: the action and three tile values. All but the hu request also set ActionSent,
 * while MeldTop stays until the claim is confirmed. Read decodes a queued frame and
 * OnlyHeaderBytes checks that no other byte is set. Further cases cover a peng with no pair and
 * slot arguments outside the seat, neither of which sends anything.
 */
#include "PlayFixture.h"

#include <functional>

#include "mainwindow/ClaimButtons.h"
#include "mainwindow/TableInput.h"
#include "model/TileCodes.h"
#include "net/SchedulerJobs.h"

namespace {

// The claim request's header words: code, seat byte, then value(0) to value(3), read big-endian.
struct Request {
    int code;
    int seat;
    std::array<int, 4> values;
};

Request Read(const MessageFrame& frame)
{
    // Joins two bytes big-endian. For example, bytes 0x20 and 0x83 give 0x2083.
    auto word = [&](int at) { return frame[at] * 256 + frame[at + 1]; };
    // The code is at bytes 2-3, the seat at byte 6 and the values at bytes 8-15.
    return {word(2), frame[6], {word(8), word(10), word(12), word(14)}};
}

// Everything but the code, the seat byte, the four values and the token is zero.
bool OnlyHeaderBytes(const MessageFrame& frame)
{
    for (int i = 0; i < kFrameSize; ++i) {
        // Header bytes are the code (2-3), the seat (6), the values (8-15) and the token
        // (260-261). Any other nonzero byte fails the check.
        const bool header = i == 2 || i == 3 || i == 6 || (i >= 8 && i < 16) || i == 260 || i == 261;
        if (!header && frame[i] != 0)
            return false;
    }
    return true;
}

class ClaimRequestTest : public PlayTest {};

TEST_F(ClaimRequestTest, EachRequestPreparesTheNextMeldAndQueuesItsClaimFrame)
{
    struct Case {
        const char* name;
        std::vector<int16_t> hand; // the local row from slot 4, sorted
        int16_t meldTop;
        std::function<void(TablePlay&, int16_t)> request; // given HandStart
        std::array<int, 4> values;
        // kinds and tiles are checked against slots MeldTop - 2 to MeldTop.
        std::array<int16_t, 3> kinds;  // of the meld slots MeldTop - 2 .. MeldTop
        std::array<int16_t, 3> tiles;
        bool actionSent;
    };
    // In the chi case MeldTop is 3, so the hand starts at slot 4 and SendChi(4, 5) fills slots 1
    // to 3 with 0x83, 0x84 and the discard 0x85. In the one-tile kong case MeldTop is 6, so only
    // slot 4 is filled and the tile goes in the last value.
    const std::vector<Case> cases = {
        {"chi of the 3 and 4 of dots on the 5", {0x83, 0x84, 0x88, 0x89}, 3,
         [](TablePlay& p, int16_t h) { p.SendChi(h, h + 1); }, {4, 0x2083, 0x2084, 0x2085}, {2, 2, 2}, {0x83, 0x84, 0x85}, true},
        {"peng on an honour takes the first pair of honours", {0x23, 0x47, 0x16, 0x17}, 3,
         [](TablePlay& p, int16_t) { p.SendPeng(0x15); }, {8, 0x2015, 0x2017, 0x2016}, {3, 3, 3}, {0x16, 0x17, 0x15}, true},
        {"peng on a suited tile takes the first equal pair of three", {0x22, 0x85, 0x85, 0x85}, 3,
         [](TablePlay& p, int16_t) { p.SendPeng(0x85); }, {8, 0x2085, 0x2085, 0x2085}, {3, 3, 3}, {0x85, 0x85, 0x85}, true},
        {"exposed kong after two melds lists its tiles from the last", {0x41, 0x42, 0x42, 0x43}, 9,
         [](TablePlay& p, int16_t h) { p.SendExposedKong(h); }, {16, 0x2042, 0x2042, 0x2041}, {4, 4, 4}, {0x41, 0x42, 0x42}, true},
        {"concealed kong copies and sends the first three", {0x29, 0x29, 0x29, 0x29}, 3,
         [](TablePlay& p, int16_t h) { p.SendConcealedKong(h); }, {32, 0x2029, 0x2029, 0x2029}, {5, 5, 5}, {0x29, 0x29, 0x29}, true},
        {"one-tile kong fills the holding slot only", {0x11, 0x36, 0x37}, 6,
         [](TablePlay& p, int16_t h) { p.SendOneTileKong(h + 1); }, {64, 0, 0, 0x2036}, {6, 0, 0}, {0x36, 0, 0}, true},
        {"hu sends no tile and prepares nothing", {0x11, 0x11}, 3, [](TablePlay& p, int16_t) { p.SendHu(); },
         {128, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty slots, an empty send ring and ActionSent false, so no frame
        // or flag carries over from the previous case.
        seat(0).Slots.fill(TileSlot{});
        client->link->SendRing = ByteRing{};
        table().ActionSent = false;
        table().LastDiscardTile = 0x85;
        table().LastDiscardImage = 77;
        seat(0).MeldTop = c.meldTop;
        const int16_t hs = static_cast<int16_t>(c.meldTop + 1);
        for (size_t k = 0; k < c.hand.size(); ++k)
            seat(0).Slots[hs + k] = TileSlot{kSlotConcealed, c.hand[k], static_cast<int16_t>(10 + k)};
        seat(0).HandStart = hs;
        seat(0).HandCount = static_cast<int16_t>(c.hand.size());
        // The request receives the hand start, so chi and kong cases can point at hand slots
        // relative to it.
        c.request(play(), hs);

        const std::vector<MessageFrame> frames = Queued();
        ASSERT_EQ(frames.size(), 1u);
        const Request sent = Read(frames[0]);
        EXPECT_EQ(sent.code, 7);
        EXPECT_EQ(sent.seat, kLocalBit);
        EXPECT_EQ(sent.values, c.values);
        EXPECT_TRUE(OnlyHeaderBytes(frames[0]));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(seat(0).Slots[c.meldTop - 2 + k].Kind, c.kinds[k]) << k;
            EXPECT_EQ(seat(0).Slots[c.meldTop - 2 + k].Tile, c.tiles[k]) << k;
        }
        EXPECT_EQ(table().ActionSent, c.actionSent);
        EXPECT_EQ(seat(0).MeldTop, c.meldTop); // only the confirmed claim moves the counters
    }
}

TEST_F(ClaimRequestTest, ChiAndPengPutTheDiscardsImageInTheLastMeldSlot)
{
    // The hand starts at slot 4, so the peng fills slots 1 to 3. The first two take the row's
    // images 10 and 11, and the last takes the discard's image 77.
    seat(0).Slots[4] = TileSlot{kSlotConcealed, 0x85, 10};
    seat(0).Slots[5] = TileSlot{kSlotConcealed, 0x85, 11};
    seat(0).HandCount = 2;
    table().LastDiscardImage = 77;
    play().SendPeng(0x85);
    EXPECT_EQ(seat(0).Slots[1].ImageIndex, 10);
    EXPECT_EQ(seat(0).Slots[2].ImageIndex, 11);
    EXPECT_EQ(seat(0).Slots[3].ImageIndex, 77);
    EXPECT_EQ(seat(0).Slots[4].Kind, kSlotConcealed); // the row is untouched
    EXPECT_EQ(seat(0).HandCount, 2);
}

// A peng the row has no pair for would send tiles that are not in the hand: nothing is sent, and
// the press that stopped the turn clock starts it again, so that its time-out passes.
TEST_F(ClaimRequestTest, APengPressWithoutAPairInTheRowSendsNothingAndLeavesThePromptToTheClock)
{
    // The row holds 0x85 and 0x86, so there is no pair for the discarded 0x85.
    seat(0).Slots[4] = TileSlot{kSlotConcealed, 0x85, 10};
    seat(0).Slots[5] = TileSlot{kSlotConcealed, 0x86, 11};
    seat(0).HandCount = 2;
    table().Online = true;
    table().TurnSeconds = 8;
    table().LastDiscardTile = 0x85;
    table().Oper_Mode = 0;
    table().AutoOnTimeout = true;
    // Per the test's name, offer 2 on button 1 is the peng press, and the running turn clock is
    // what the press stops.
    client->input->state.OperOffer[1] = 2;
    client->jobs.TurnClockOn = true;
    Operation_Click(client->input->context, 1);

    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(table().ActionSent);
    EXPECT_EQ(seat(0).Slots[1].Kind, kSlotEmpty);
    EXPECT_TRUE(client->jobs.TurnClockOn);
    // The clock runs again with 4 seconds left, and advancing 100 ticks lets the time-out fire,
    // which logs AutoDiscard because AutoOnTimeout is set.
    EXPECT_EQ(table().Countdown, 4);
    Tick(5 * 20);
    EXPECT_TRUE(seams->log.contains(QStringLiteral("AutoDiscard")));
}

TEST_F(ClaimRequestTest, SlotsOutsideTheSeatSendNothing)
{
    // Slots 21, 19 and -1 lie outside the seat. Each call must return without queuing, setting
    // ActionSent or ending the program.
    play().SendChi(4, 21);
    play().SendExposedKong(19);
    play().SendOneTileKong(-1);
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(table().ActionSent);
    EXPECT_FALSE(Ended());
}

} // namespace
