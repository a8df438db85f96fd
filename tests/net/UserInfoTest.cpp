/*
 * Tests ParseUserInfo, which fills a PlayerRecord from fixed byte offsets in a MessageFrame, and
 * ClearPlayerProfile. Block builds an all-zero frame with the given bytes at one offset, and Parse
 * seeds a record with non-default values first, so a test can tell fields the parser overwrites,
 * such as Nickname and Logins, from ones it leaves, such as VoiceSex and ShowHand. Each text field
 * ends by its own rule, and amounts and counts are read as unsigned little-endian.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "net/PlayerRecord.h"

namespace {

MessageFrame Block(int offset, std::initializer_list<std::uint8_t> bytes)
{
    MessageFrame frame{};
    std::copy(bytes.begin(), bytes.end(), frame.begin() + offset);
    return frame;
}

PlayerRecord Parse(const MessageFrame& frame)
{
    PlayerRecord record;
    record.Nickname = QStringLiteral("old");
    record.Logins = 99;
    record.VoiceSex = 3;
    record.ShowHand = true;
    ParseUserInfo(record, frame);
    return record;
}

} // namespace

TEST(UserInfo, TextFieldsDecodeByTheirOwnRules)
{
    struct Case {
        const char* name;
        MessageFrame frame;
        // A pointer to member lets one table check every QString field through the same parse.
        QString PlayerRecord::*field;
        QString expected;
    } cases[] = {
        {"nickname with a GBK character", Block(16, {0x41, 0x42, 0xC4, 0xE3, 0x00, 0x41}), &PlayerRecord::Nickname,
         QStringLiteral("AB你")},
        {"empty avatar", Block(48, {0x00, 0x6D, 0x32}), &PlayerRecord::Avatar, QStringLiteral("m1")},
        {"avatar", Block(48, {'w', '3'}), &PlayerRecord::Avatar, QStringLiteral("w3")},
        {"residence ended by its first pair", Block(72, {0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}),
         &PlayerRecord::Residence, QString()},
        {"residence of four characters", Block(72, {0xB1, 0xB1, 0xBE, 0xA9, 0xC9, 0xCF, 0xBA, 0xA3}),
         &PlayerRecord::Residence, QStringLiteral("北京上海")},
        {"level text, an invalid pair shown as a replacement", Block(112, {0xB8, 0xDF, 0x41, 0x42, 0x00, 0x00}),
         &PlayerRecord::LevelText, QStringLiteral("高\uFFFD")},
        {"account", Block(168, {'j', 'o', 'e', 0, 'x'}), &PlayerRecord::Account, QStringLiteral("joe")},
        {"badge", Block(184, {0xBB, 0xE1, 0xD4, 0xB1}), &PlayerRecord::Badge, QStringLiteral("会员")},
        {"voice set", Block(210, {'s', '2'}), &PlayerRecord::VoiceSet, QStringLiteral("s2")},
        {"voice style", Block(218, {'b'}), &PlayerRecord::VoiceStyle, QStringLiteral("b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.frame).*c.field, c.expected);
    }
}

TEST(UserInfo, NicknameWithALeadByteInItsLastPlace)
{
    MessageFrame frame{};
    // Bytes 16 to 46 are 'A' and a lead byte sits at 47, the nickname's last place, so the
    // nickname must end there with one U+FFFD instead of pairing it with byte 48.
    std::fill(frame.begin() + 16, frame.begin() + 47, 0x41);
    frame[47] = 0xC4;
    frame[48] = 0x41; // the avatar's first byte is not taken as a trail byte
    EXPECT_EQ(Parse(frame).Nickname, QString(31, QLatin1Char('A')) + QChar(0xFFFD));
}

TEST(UserInfo, AmountsAndCountsAreUnsignedLittleEndian)
{
    MessageFrame frame = Block(96, {0x10, 0x27});
    std::fill(frame.begin() + 80, frame.begin() + 88, 0xFF);
    // Twelve bytes at 152 are four counts of four bytes each: Logins 1, Drops 0x80000000, Wins
    // 0xFFFFFFFF and Losses 0, the high bits showing no sign is taken.
    const std::uint8_t counts[] = {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(std::begin(counts), std::end(counts), frame.begin() + 152);
    // The bytes 0x70 0x11 0x01 give 0x011170 = 70000 for UserNumber, as 0x10 0x27 at 96 give
    // 0x2710 = 10000 for Gold.
    const std::uint8_t user[] = {0x70, 0x11, 0x01};
    std::copy(std::begin(user), std::end(user), frame.begin() + 226);
    frame[64] = 1;

    PlayerRecord record = Parse(frame);
    EXPECT_EQ(record.Gold, 10000.0);
    EXPECT_EQ(record.Points, std::ldexp(1.0, 64)); // 2^64 - 1 as the nearest double
    EXPECT_EQ(record.Logins, 1u);
    EXPECT_EQ(record.Drops, 0x80000000u);
    EXPECT_EQ(record.Wins, 0xFFFFFFFFu);
    EXPECT_EQ(record.Losses, 0u);
    EXPECT_EQ(record.UserNumber, 70000.0);
    EXPECT_EQ(record.Sex, 1);
    // The zero bytes replace the seeded nickname, while VoiceSex and ShowHand keep their seeded
    // values, so the parser does not write them.
    EXPECT_EQ(record.Nickname, QString());
    EXPECT_EQ(record.VoiceSex, 3);
    EXPECT_TRUE(record.ShowHand);
}

TEST(UserInfo, ClearingAProfileKeepsTheIdentity)
{
    MessageFrame frame = Block(16, {'N'});
    frame[96] = 5;
    frame[152] = 3;
    frame[168] = 'a';
    frame[184] = 0xBB;
    frame[185] = 0xE1;
    frame[210] = 's';
    frame[226] = 42;
    PlayerRecord record = Parse(frame);
    record.VoiceSex = 2;
    // Clearing wipes the name, avatar and amounts but keeps account, badge, voice set, VoiceSex
    // and user number.
    ClearPlayerProfile(record);
    EXPECT_EQ(record.Nickname, QString());
    EXPECT_EQ(record.Avatar, QString());
    EXPECT_EQ(record.Gold, 0.0);
    EXPECT_EQ(record.Logins, 0u);
    EXPECT_EQ(record.Account, QStringLiteral("a"));
    EXPECT_EQ(record.Badge, QStringLiteral("会"));
    EXPECT_EQ(record.VoiceSet, QStringLiteral("s"));
    EXPECT_EQ(record.VoiceSex, 2);
    EXPECT_EQ(record.UserNumber, 42.0);
}
