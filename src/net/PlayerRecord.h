#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "net/MessageFrame.h"

// What the table knows of one player, decoded from the user-info block of a code-20 frame.
// The counts are unsigned: the block carries them as 32-bit unsigned little-endian numbers.
struct PlayerRecord {
    QString Nickname;        // bytes 16-47, GBK
    QString Avatar;          // bytes 48-63; "m1" when empty
    uint8_t Sex = 0;         // byte 64: 0 female, otherwise male
    QString Residence;       // bytes 72-79, byte pairs
    double Points = 0;       // bytes 80-87
    double Credit = 0;       // bytes 88-95
    double Gold = 0;         // bytes 96-103
    double ExtraAmount1 = 0; // bytes 104-111
    QString LevelText;       // bytes 112-127, byte pairs
    double ExtraAmount2 = 0; // bytes 128-135
    double ExtraAmount3 = 0; // bytes 136-143
    double ExtraAmount4 = 0; // bytes 144-151
    uint32_t Logins = 0;     // bytes 152-155
    uint32_t Drops = 0;      // bytes 156-159
    uint32_t Wins = 0;       // bytes 160-163
    uint32_t Losses = 0;     // bytes 164-167
    QString Account;         // bytes 168-183
    QString Badge;           // bytes 184-207, byte pairs
    QString VoiceSet;        // bytes 210-217
    QString VoiceStyle;      // bytes 218-225
    uint8_t VoiceSex = 0;    // set by the dispatcher: 2 for a female player, 3 for a male one
    bool ShowHand = false;   // the watched player's tiles are shown face up
    double UserNumber = 0;   // bytes 226-233
};

// The four players of the table by relative seat (0 the local or watched player).
using PlayerInfoTable = std::array<PlayerRecord, 4>;

// Fills the record from the frame's user-info block; VoiceSex and ShowHand are left as they are.
void ParseUserInfo(PlayerRecord& record, const MessageFrame& frame);

// Clears what a player's profile shows (nickname to losses) when the player leaves or the table
// closes; the account, badge, voice fields, show-hand flag and user number stay.
void ClearPlayerProfile(PlayerRecord& record);
