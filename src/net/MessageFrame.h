#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// The game server's unit of traffic in both directions: 272 bytes, no length field, the stream a
// plain concatenation of frames. Bytes 2-3 hold the message code big-endian, 5 header byte A,
// 6 the seat bit, 7 header byte B, 8-15 four big-endian 16-bit values, 260-261 the session token.
inline constexpr int kFrameSize = 272;
using MessageFrame = std::array<std::uint8_t, kFrameSize>;

inline constexpr int kTokenOffset = 260;

// Message codes. A code names the same message in both directions; where the client's frame
// and the server's differ in meaning, both names are given.
inline constexpr int16_t kCodeDiscard = 2;
inline constexpr int16_t kCodeSeatName = 3;
inline constexpr int16_t kCodeDraw = 5;
inline constexpr int16_t kCodeClaim = 7;       // the player's claim or pass
inline constexpr int16_t kCodeClaimResult = 7; // the server's answer to the claims
inline constexpr int16_t kCodeReveal = 15;
inline constexpr int16_t kCodeReady = 16;      // the player is ready for the next hand
inline constexpr int16_t kCodeSeatState = 16;  // the server's seat state
inline constexpr int16_t kCodeHuResult = 17;
inline constexpr int16_t kCodeLogin = 18;
inline constexpr int16_t kCodeChat = 19;
inline constexpr int16_t kCodeTableMembers = 21;
inline constexpr int16_t kCodeKeepAlive = 24;
inline constexpr int16_t kCodeReconnect = 28;
inline constexpr int16_t kCodeReconnectAnswer = 29;
inline constexpr int16_t kCodePropFrame = 45;

// The header of a frame: decoded from every received frame, and filled by every sender.
struct MessageHeader {
    int16_t code = 0;
    uint8_t byteA = 0;
    uint8_t seat = 0;
    uint8_t byteB = 0;
    std::array<int16_t, 4> value{};
};

// A byte ring of 128 frames between the socket and the program. Readers take whole frames from
// `read`; the unread bytes run from `read` up to, not including, `write`, so a full ring holds
// one byte less than its size. Both positions start at 0 and move in steps of whole frames except
// while bytes of a frame are still arriving, so a frame never wraps around the end.
struct ByteRing {
    static constexpr int kSize = 128 * kFrameSize; // 34,816

    std::array<std::uint8_t, kSize> bytes{};
    int32_t read = 0;
    int32_t write = 0;

    int32_t Unread() const { return (write + kSize - read) % kSize; }
    bool HasWholeFrame() const { return Unread() >= kFrameSize; }
    // Room for this many more bytes without the write position catching up with the read one.
    bool HasRoomFor(int32_t count) const { return Unread() + count < kSize; }
};

// Appends received bytes at the write position. Returns false, having stored only the bytes
// that fit, when the ring overflows (the write position would reach the read position).
bool AppendToRing(ByteRing& ring, const QByteArray& bytes);

// Copies the frame at the read position and moves the read position past it. The ring must
// hold a whole frame.
MessageFrame TakeFrame(ByteRing& ring);

// The header as the receiver keeps it: the code from byte 3 alone, the seat's low four bits,
// and the four values as signed words for codes 5, 15 and 17 and as their low bytes otherwise;
// a hu claim result (code 7 with value 0 of 128) keeps its fourth word whole, high byte in
// value 2 and low byte in value 3.
MessageHeader DecodeHeader(const MessageFrame& frame);

// The frame of a header as every sender writes it: code big-endian, the three header bytes, the
// four values as big-endian two's complement words and the session token; all else zero.
MessageFrame EncodeHeader(const MessageHeader& header, const std::array<std::uint8_t, 2>& token);
