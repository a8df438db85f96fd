/*
 * Bytes from the socket enter a ring through AppendToRing and leave it one frame at a time through
 * TakeFrame; DecodeHeader gives the receiver its view of that frame's header, and EncodeHeader
 * builds an outgoing frame from a header and the session token.
 */
#include "net/MessageFrame.h"

#include <algorithm>

namespace {

int16_t SignedWord(const MessageFrame& frame, int offset)
{
    // Joins the big-endian pair, then reinterprets the 16 bits as two's complement: bytes 0xFF
    // 0xFE give -2.
    return static_cast<int16_t>(static_cast<uint16_t>((frame[offset] << 8) | frame[offset + 1]));
}

} // namespace

bool AppendToRing(ByteRing& ring, const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto count = static_cast<int32_t>(bytes.size());
    // Free room is kSize - 1 - Unread, keeping one byte unused so that a full ring is not read as
    // an empty one; from an empty ring at most 34,815 bytes fit.
    const int32_t fitting = std::min(count, ByteRing::kSize - 1 - ring.Unread());
    // Bytes up to the ring's end go first and the rest wrap to index 0: write at 34,800 with 40
    // bytes stores 16, then 24.
    const int32_t beforeEnd = std::min(fitting, ByteRing::kSize - ring.write);
    std::copy(data, data + beforeEnd, ring.bytes.begin() + ring.write);
    std::copy(data + beforeEnd, data + fitting, ring.bytes.begin());
    ring.write = (ring.write + fitting) % ByteRing::kSize;
    return fitting == count;
}

MessageFrame TakeFrame(ByteRing& ring)
{
    MessageFrame frame;
    const int32_t beforeEnd = std::min(kFrameSize, ByteRing::kSize - ring.read);
    std::copy_n(ring.bytes.begin() + ring.read, beforeEnd, frame.begin());
    std::copy_n(ring.bytes.begin(), kFrameSize - beforeEnd, frame.begin() + beforeEnd);
    ring.read = (ring.read + kFrameSize) % ByteRing::kSize;
    return frame;
}

MessageHeader DecodeHeader(const MessageFrame& frame)
{
    MessageHeader header;
    header.code = frame[3];
    header.byteA = frame[5];
    header.seat = frame[6] & 15;
    header.byteB = frame[7];
    const bool signedWords = header.code == kCodeDraw || header.code == kCodeReveal || header.code == kCodeHuResult;
    for (int i = 0; i < 4; ++i)
        header.value[i] = signedWords ? SignedWord(frame, 8 + 2 * i) : frame[9 + 2 * i];
    if (header.code == kCodeClaimResult && header.value[0] == 128) {
        header.value[2] = frame[14];
        header.value[3] = frame[15];
    }
    return header;
}

MessageFrame EncodeHeader(const MessageHeader& header, const std::array<std::uint8_t, 2>& token)
{
    MessageFrame frame{};
    const auto code = static_cast<uint16_t>(header.code);
    frame[2] = static_cast<uint8_t>(code >> 8);
    frame[3] = static_cast<uint8_t>(code & 255);
    frame[5] = header.byteA;
    frame[6] = header.seat;
    frame[7] = header.byteB;
    for (int i = 0; i < 4; ++i) {
        const auto word = static_cast<uint16_t>(header.value[i]);
        frame[8 + 2 * i] = static_cast<uint8_t>(word >> 8);
        frame[9 + 2 * i] = static_cast<uint8_t>(word & 255);
    }
    frame[kTokenOffset] = token[0];
    frame[kTokenOffset + 1] = token[1];
    return frame;
}
