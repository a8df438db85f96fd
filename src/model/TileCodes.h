#pragma once

#include <cstdint>

// Tile codes, seat bits and tile picture numbers.
//
// A tile code is a 16-bit value: bits 0-3 the rank, bits 4-7 the suit bit (1 honours, 2 bamboo,
// 4 characters, 8 dots), bits 8-15 flags that travel with the tile on the wire; 0 means no tile.
// Honour ranks: 1 East, 2 South, 3 West, 4 North, 5 red dragon, 6 green dragon, 7 white dragon.
// Suit and rank are always taken from bits 4-7 and 0-3, so the flags never disturb them.

inline constexpr int16_t kHonours = 1;
inline constexpr int16_t kBamboo = 2;
inline constexpr int16_t kCharacters = 4;
inline constexpr int16_t kDots = 8;

inline constexpr int16_t kRedDragon = 0x15;

// Claim action bits, shared by the server's offer mask and the action word of message code 7.
inline constexpr int16_t kActionPass = 1;
inline constexpr int16_t kActionChi = 4;
inline constexpr int16_t kActionPeng = 8;
inline constexpr int16_t kActionExposedKong = 16;
inline constexpr int16_t kActionConcealedKong = 32;
inline constexpr int16_t kActionOneTileKong = 64;
inline constexpr int16_t kActionHu = 128;

// Tile pictures: p = 36 x view + 9 x suit row + rank - 1, 0-179. Views 0-3 are tiles lying in
// the direction of relative seats 0-3, view 4 the local player's standing hand. In the honours
// row, rank 8 is the view's standing back and rank 9 its lying back.
inline constexpr int kTilePictureCount = 180;
inline constexpr int kPicturesPerView = 36;
inline constexpr int kStandingHandView = 4;
inline constexpr int kStandingHandPictureBase = kPicturesPerView * kStandingHandView; // 144

constexpr int StandingBackPicture(int view) { return kPicturesPerView * view + 7; }
constexpr int LyingBackPicture(int view) { return kPicturesPerView * view + 8; }

// The suit bit of a code (bits 4-7) and its rank (bits 0-3).
constexpr int SuitBit(int tileCode) { return (static_cast<uint16_t>(tileCode) >> 4) & 15; }
constexpr int Rank(int tileCode) { return static_cast<uint16_t>(tileCode) & 15; }

// Position of the highest set bit of a byte: 0 for 0 and 1, 1 for 2 and 3, ..., 7 for 128-255.
// Turns a seat bit into the absolute seat and a suit bit into the suit row.
constexpr uint8_t BitIndex(uint8_t value)
{
    uint8_t count = 0;
    while (value > 1) {
        value /= 2;
        ++count;
    }
    return count;
}

// 1 doubled n times: an absolute seat back to its seat bit, a suit row back to its suit bit.
// 1 for n of 0 or less; n of 15 or more does not fit the 16-bit result and gives 0.
constexpr int16_t PowerOfTwo(int n)
{
    if (n <= 0)
        return 1;
    if (n >= 15)
        return 0;
    return static_cast<int16_t>(1 << n);
}

// Relative seat (0 bottom, 1 left, 2 top, 3 right) of a seat bit, seen from the local (or
// watched) player's seat bit.
constexpr int RelativeSeat(uint8_t localSeatBit, uint8_t otherSeatBit)
{
    return (BitIndex(localSeatBit) + 4 - BitIndex(otherSeatBit)) & 3;
}

// The face picture of a tile code in a view (0-4). A code with a rank of 0 has no face and gives
// a number below the view's pictures; SetTilePicture ignores numbers outside 0-179.
constexpr int TilePicture(int view, int tileCode)
{
    return kPicturesPerView * view + 9 * BitIndex(static_cast<uint8_t>(SuitBit(tileCode))) + Rank(tileCode) - 1;
}
