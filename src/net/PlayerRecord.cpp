/*
 * Decodes a player's user-info block at fixed offsets into a PlayerRecord and clears its profile
 * part. Text fields go through the single-byte, lead-byte or byte-pair decoder chosen per field,
 * amounts are 8-byte little-endian values held as doubles, and counts are 4-byte little-endian
 * unsigned values.
 */
#include "net/PlayerRecord.h"

#include "net/WireText.h"

namespace {

// An 8-byte little-endian amount, taken from the highest byte down in floating point: exact up
// to 2^53.
double Amount(const MessageFrame& frame, int offset)
{
    double amount = 0;
    // Horner's scheme from the top byte down: bytes 1 and 2 at offset and offset+1, the rest zero,
    // give 2 × 256 + 1 = 513.
    for (int i = 7; i >= 0; --i)
        amount = amount * 256 + frame[offset + i];
    return amount;
}

uint32_t Count(const MessageFrame& frame, int offset)
{
    // Lowest byte first: bytes 1, 0, 0, 0 give 1.
    return static_cast<uint32_t>(frame[offset]) | static_cast<uint32_t>(frame[offset + 1]) << 8
        | static_cast<uint32_t>(frame[offset + 2]) << 16 | static_cast<uint32_t>(frame[offset + 3]) << 24;
}

} // namespace

void ParseUserInfo(PlayerRecord& record, const MessageFrame& frame)
{
    const std::uint8_t* bytes = frame.data();
    record.Account = SingleByteText(bytes + 168, 16);
    record.Nickname = LeadByteText(bytes + 16, 32, false);
    record.Avatar = SingleByteText(bytes + 48, 16);
    if (record.Avatar.isEmpty())
        record.Avatar = QStringLiteral("m1");
    record.Sex = frame[64];
    record.Residence = BytePairText(bytes + 72, 8);
    record.Points = Amount(frame, 80);
    record.Credit = Amount(frame, 88);
    record.Gold = Amount(frame, 96);
    record.ExtraAmount1 = Amount(frame, 104);
    record.ExtraAmount2 = Amount(frame, 128);
    record.ExtraAmount3 = Amount(frame, 136);
    record.ExtraAmount4 = Amount(frame, 144);
    record.LevelText = BytePairText(bytes + 112, 16);
    record.Logins = Count(frame, 152);
    record.Drops = Count(frame, 156);
    record.Wins = Count(frame, 160);
    record.Losses = Count(frame, 164);
    record.Badge = BytePairText(bytes + 184, 24);
    record.VoiceSet = SingleByteText(bytes + 210, 8);
    record.VoiceStyle = SingleByteText(bytes + 218, 8);
    // The user number is read as an amount, so it lands in a double.
    record.UserNumber = Amount(frame, 226);
}

void ClearPlayerProfile(PlayerRecord& record)
{
    record.Nickname.clear();
    record.Avatar.clear();
    record.Sex = 0;
    record.Residence.clear();
    record.Points = record.Credit = record.Gold = 0;
    record.ExtraAmount1 = record.ExtraAmount2 = record.ExtraAmount3 = record.ExtraAmount4 = 0;
    record.LevelText.clear();
    record.Logins = record.Drops = record.Wins = record.Losses = 0;
}
