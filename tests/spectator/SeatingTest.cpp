/*
 * Tests how ApplyTableMembers turns four buffered member frames into the table's seats. Each test
 * fills the buffer in slot order, then checks the seat records, player infos, labels, dealer flags
 * and wall cursors the call leaves. The watched player is the first frame whose user number equals
 * players[0].UserNumber. Every other frame lands at the relative seat its seat bit gives around
 * the watched player's bit. The last test covers AvatarPictureIndex, the avatar code to picture
 * mapping the seating relies on.
 */
#include "SpectatorFixture.h"

#include <QLabel>

#include <cstring>

#include "model/TileCodes.h"
#include "spectator/AvatarPicture.h"
#include "spectator/Seating.h"

namespace {

// One player as an arrival frame carries it; avatar, nickname and gold default so most cases give
// only seat, number and account.
struct Member {
    uint8_t seat;
    uint64_t userNumber;
    const char* account;
    const char* avatar = "m1";
    const char* nickname = "";
    uint64_t gold = 0;
};

// Copies strings without terminators into a zeroed frame, so each field ends at the next zero
// byte. Gold and user number are written little-endian, e.g. gold 1500 (0x5DC) gives byte 96 =
// 0xDC, byte 97 = 0x05 and zeros up to 103.
MessageFrame MemberFrame(const Member& m)
{
    MessageFrame frame{};
    frame[3] = 20;
    frame[6] = m.seat;
    std::memcpy(&frame[16], m.nickname, std::strlen(m.nickname));
    std::memcpy(&frame[48], m.avatar, std::strlen(m.avatar));
    std::memcpy(&frame[168], m.account, std::strlen(m.account));
    for (int i = 0; i < 8; ++i) {
        frame[96 + i] = static_cast<uint8_t>(m.gold >> (8 * i));
        frame[226 + i] = static_cast<uint8_t>(m.userNumber >> (8 * i));
    }
    return frame;
}

// Matched against players[0].UserNumber to pick the watched frame.
constexpr uint64_t kWatchedNumber = 7001;

class SeatingTest : public SpectatorTest {
protected:
    SeatingTest()
    {
        // Clears the fixture's watched bit 4 so the seat bit can only come from the frames.
        table().SeatTable[0].SeatBit = 0;
        players[0].UserNumber = kWatchedNumber;
    }

    // The four frames in slot order; the watched player's carries kWatchedNumber.
    void Buffer(const std::array<Member, 4>& members)
    {
        for (int i = 0; i < 4; ++i)
            state.MemberFrames[i] = MemberFrame(members[i]);
    }
};

} // namespace

TEST_F(SeatingTest, EveryPlayerSitsAroundTheWatchedOneByHisSeatBitWhateverTheSlotOrder)
{
    // Expected relative seats 1 (previous seat), 2 (opposite), 3 (next seat) of the other bits.
    struct Case {
        uint8_t watched;
        std::array<uint8_t, 3> others; // in slot order after the watched frame's slot
        std::array<int, 3> seats;
    };
    // The cases show rel = (bit position of watched − bit position of other) mod 4. For example,
    // watched 4 (position 2) and other 8 (position 3) gives −1 mod 4 = 3.
    const Case cases[] = {
        {1, {2, 4, 8}, {3, 2, 1}},
        {2, {8, 1, 4}, {2, 1, 3}},
        {4, {8, 1, 2}, {3, 2, 1}},
        {8, {1, 2, 4}, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        // Each case is run with the watched frame in every slot, so the result must not depend on
        // where it sits in the buffer.
        for (int watchedSlot = 0; watchedSlot < 4; ++watchedSlot) {
            SCOPED_TRACE(testing::Message() << "watched bit " << int(c.watched) << " in slot " << watchedSlot);
            // Table and players are reset because the previous iteration's call wrote them.
            table().SeatTable = {};
            players = {};
            players[0].UserNumber = kWatchedNumber;
            std::array<Member, 4> members{};
            const char* accounts[] = {"east", "south", "west"};
            for (int i = 0, other = 0; i < 4; ++i) {
                if (i == watchedSlot)
                    members[i] = {c.watched, kWatchedNumber, "watched"};
                else {
                    members[i] = {c.others[other], 100u + other, accounts[other]};
                    ++other;
                }
            }
            Buffer(members);

            // Dealer bit 0 matches none of the seat bits 1, 2, 4, 8.
            ASSERT_TRUE(ApplyTableMembers(view, 0, {0, 0}));

            EXPECT_EQ(seat(0).SeatBit, c.watched);
            EXPECT_EQ(seat(0).SeatAccount, QStringLiteral("watched"));
            EXPECT_EQ(players[0].UserNumber, kWatchedNumber);
            for (int other = 0; other < 3; ++other) {
                const int rel = c.seats[other];
                EXPECT_EQ(seat(rel).SeatBit, c.others[other]);
                EXPECT_EQ(RelativeSeat(c.watched, c.others[other]), rel);
                EXPECT_EQ(seat(rel).SeatAccount, QString::fromLatin1(accounts[other]));
                EXPECT_EQ(players[rel].Account, QString::fromLatin1(accounts[other]));
            }
        }
    }
}

TEST_F(SeatingTest, SeatBytesCountByTheirLowNibbleAndTheFirstSlotWithTheWatchedNumberWins)
{
    // Low nibbles are 1, 4, 8 and 2. The slot-1 frame is the watched one although slot 2 repeats
    // its number, so "second" is seated by its bit 8 at rel 3.
    Buffer({Member{0x21, 5, "first"}, {0x24, kWatchedNumber, "watched"}, {0x18, kWatchedNumber, "second"},
            {0x42, 6, "third"}});

    ASSERT_TRUE(ApplyTableMembers(view, 0, {0, 0}));

    EXPECT_EQ(seat(0).SeatBit, 4);
    EXPECT_EQ(seat(0).SeatAccount, QStringLiteral("watched"));
    EXPECT_EQ(seat(3).SeatAccount, QStringLiteral("second"));
    EXPECT_EQ(seat(2).SeatAccount, QStringLiteral("first"));
    EXPECT_EQ(seat(1).SeatAccount, QStringLiteral("third"));
    for (const MessageFrame& frame : state.MemberFrames)
        EXPECT_LT(frame[6], 16) << "the buffered frame keeps the low nibble only";
}

TEST_F(SeatingTest, TheDealerAndTheDiceSetTheWallCursors)
{
    struct Case {
        int dealerSeat;
        int16_t d0, d1;
        int16_t front, back;
    };
    // In every case WallBack is two below WallFront. The dice include a zero and a double twelve.
    const Case cases[] = {{2, 7, 5, 24, 22}, {1, 6, 0, 12, 10}, {0, 3, 9, 92, 90}, {0, 2, 0, 106, 104}, {3, 12, 12, 48, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dealer " << c.dealerSeat << " dice " << c.d0 << ", " << c.d1);
        table().SeatTable = {};
        Buffer({Member{4, kWatchedNumber, "w"}, {8, 1, "r"}, {1, 2, "o"}, {2, 3, "l"}});

        ASSERT_TRUE(ApplyTableMembers(view, kSeatBits[c.dealerSeat], {c.d0, c.d1}));

        EXPECT_EQ(table().WallFront, c.front);
        EXPECT_EQ(table().WallBack, c.back);
        for (int rel = 0; rel < 4; ++rel)
            EXPECT_EQ(seat(rel).IsDealer, rel == c.dealerSeat);
    }
}

TEST_F(SeatingTest, ADealerBitThatNoSeatCarriesMarksNoDealerAndLeavesTheWall)
{
    table().WallFront = 33;
    table().WallBack = 31;
    Buffer({Member{4, kWatchedNumber, "w"}, {8, 1, "r"}, {1, 2, "o"}, {2, 3, "l"}});

    // Bit 16 is on no seat, so the preset cursors 33/31 must survive.
    ASSERT_TRUE(ApplyTableMembers(view, 16, {5, 5}));

    EXPECT_EQ(table().WallFront, 33);
    EXPECT_EQ(table().WallBack, 31);
    for (int rel = 0; rel < 4; ++rel)
        EXPECT_FALSE(seat(rel).IsDealer);
}

TEST_F(SeatingTest, EachSeatShowsItsAvatarNameGoldAndLevelAlsoOnTheResultWindows)
{
    Buffer({Member{8, 1, "r", "w3", "rose", 1500}, {4, kWatchedNumber, "w", "m1", "walt", 0},
            {1, 2, "o", "m10", "otto", 25}, {2, 3, "l", "w10", "lin", 7}});

    ASSERT_TRUE(ApplyTableMembers(view, 0, {0, 0}));

    EXPECT_EQ(controls().Nid[0]->text(), QStringLiteral("[] walt"));
    EXPECT_EQ(controls().Cash[0]->text(), QStringLiteral("0金币"));
    EXPECT_EQ(controls().Cash[3]->text(), QStringLiteral("1500金币"));
    EXPECT_EQ(controls().Nid[3]->text(), QStringLiteral("[] rose"));
    // Female codes take the female pictures, as the player-arrival handler and the player card do.
    const int avatars[4] = {191, 410, 200, 403}; // m1, w10 (left), m10 (opposite), w3 (right)
    for (int rel = 0; rel < 4; ++rel)
        EXPECT_EQ(controls().Tou[rel]->PictureId(), avatars[rel]) << "seat " << rel;
    // The result windows get the AvatarPictureIndex value (w3 → 12, m1 → 0), not the resource id
    // shown on the table.
    EXPECT_TRUE(outlets.log.contains(QStringLiteral("result seat 3 rose 12")));
    EXPECT_TRUE(outlets.log.contains(QStringLiteral("result seat 0 walt 0")));
}

TEST_F(SeatingTest, AnAvatarCodeWithoutAPictureNumberShowsTheFirstPictureLikeAnEmptyCode)
{
    Buffer({Member{4, kWatchedNumber, "w", "m0", "walt"}, {8, 1, "r", "mx"}, {1, 2, "o", "w"}, {2, 3, "l", "m2"}});
    // Tou[0] starts on another picture, so the check proves it is replaced with 191 and not left
    // as it was.
    controls().Tou[0]->SetPicture(QPixmap(8, 8), 195);

    ASSERT_TRUE(ApplyTableMembers(view, 0, {0, 0}));

    for (int rel : {0, 2, 3})
        EXPECT_EQ(controls().Tou[rel]->PictureId(), 191) << rel;
    EXPECT_EQ(controls().Tou[1]->PictureId(), 192);
    EXPECT_EQ(controls().Nid[0]->text(), QStringLiteral("[] walt"));
    EXPECT_FALSE(hand.platform.programEnd.ended());
}

TEST_F(SeatingTest, WithoutTheWatchedPlayerThereIsNoTableAndTheProgramEndsThroughTheLobby)
{
    Buffer({Member{4, 9, "a"}, {8, 1, "r"}, {1, 2, "o"}, {2, 3, "l"}});

    // No frame carries kWatchedNumber, so the call fails and the program ends through the lobby.
    // Seat 0 keeps the bit 0 set in the fixture constructor, and dealer bit 4 marks nothing.
    EXPECT_FALSE(ApplyTableMembers(view, 4, {3, 3}));

    EXPECT_TRUE(Failed());
    EXPECT_EQ(seat(0).SeatBit, 0);
    EXPECT_FALSE(seat(0).IsDealer);
}

TEST(AvatarPictureIndex, MaleCodesTakeTheFirstTenPicturesAndFemaleCodesTheLastTen)
{
    // Numbers 1–10 pick within each group of ten, and 11 maps to the group's first picture. Empty,
    // bare-letter, zero, non-digit, negative and 100 codes give −1.
    const std::pair<const char*, int> cases[] = {{"m1", 0},  {"m3", 2},  {"m10", 9}, {"m11", 0}, {"w1", 10},
                                                 {"w5", 14}, {"w10", 19}, {"w11", 10}, {"", -1},   {"m", -1},
                                                 {"m0", -1}, {"mx", -1}, {"m-1", -1}, {"m100", -1}};
    for (const auto& [code, index] : cases)
        EXPECT_EQ(AvatarPictureIndex(QString::fromLatin1(code)), index) << code;
}
