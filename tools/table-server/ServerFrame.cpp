/*
 * Converts field descriptions to and from the raw bytes of fixed-size frames. Evaluate resolves a
 * value from a literal, the session token, or a byte or 16-bit word of a captured frame, then
 * applies the mask. EncodeField turns that value into field.width bytes in the chosen byte order,
 * unless the field carries literal bytes. BuildFrame writes those bytes into a zeroed frame for
 * sending, and MatchFrame compares the same bytes against a received frame, so both directions
 * share one encoding.
 */
#include "ServerFrame.h"

namespace tableserver {
namespace {

QString HexBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

} // namespace

int FrameCode(const Frame& frame)
{
    // Example: bytes 2-3 of 0x01 0x2C give 300.
    return frame[2] << 8 | frame[3];
}

long long Evaluate(const ValueExpr& value, const PlayContext& context)
{
    long long result = value.literal;
    if (value.source == ValueExpr::Source::SessionToken) {
        // The token is read big-endian and the literal is ignored; the mask below still applies.
        result = context.token[0] << 8 | context.token[1];
    } else if (value.source != ValueExpr::Source::Literal) {
        const auto found = context.captures.find(value.capture);
        if (found == context.captures.end())
            return 0;
        const Frame& frame = found->second;
        // Words start at byte 8, two bytes each, big-endian; index 2 reads bytes 12-13.
        result = value.source == ValueExpr::Source::CapturedWord
            ? frame[8 + 2 * value.index] << 8 | frame[9 + 2 * value.index]
            : frame[value.index];
    }
    if (value.mask)
        result &= *value.mask;
    return result;
}

QByteArray EncodeField(const FrameField& field, const PlayContext& context)
{
    if (field.literalBytes)
        return field.bytes;
    const unsigned long long bits = static_cast<unsigned long long>(Evaluate(field.value, context));
    QByteArray bytes(field.width, '\0');
    for (int i = 0; i < field.width; ++i) {
        // Example: width 2 and value 0x1234 give 12 34 big-endian and 34 12 little-endian; bits
        // above the width are dropped.
        const int shift = 8 * (field.littleEndian ? i : field.width - 1 - i);
        bytes[i] = static_cast<char>((bits >> shift) & 0xFF);
    }
    return bytes;
}

Frame BuildFrame(const Step& step, const PlayContext& context)
{
    // Zero-initialized, so bytes that no field covers stay 0.
    Frame frame{};
    frame[2] = static_cast<std::uint8_t>(step.code >> 8);
    frame[3] = static_cast<std::uint8_t>(step.code & 0xFF);
    frame[260] = context.token[0];
    frame[261] = context.token[1];
    // Where offsets overlap, a later field overwrites an earlier one.
    for (const FrameField& field : step.fields) {
        const QByteArray bytes = EncodeField(field, context);
        for (int i = 0; i < bytes.size(); ++i)
            frame[field.offset + i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return frame;
}

QString MatchFrame(const Step& step, const Frame& frame, const PlayContext& context)
{
    for (const FrameField& field : step.fields) {
        const QByteArray expected = EncodeField(field, context);
        // Compares only as many bytes as the field encodes, starting at its offset, so bytes
        // outside the fields are never checked. A mismatch reads, for example, "bytes 8-9 are 00
        // 01, expected 00 02".
        const QByteArray actual(reinterpret_cast<const char*>(frame.data()) + field.offset,
                                expected.size());
        if (actual != expected)
            return QStringLiteral("%1: bytes %2-%3 are %4, expected %5")
                .arg(field.label)
                .arg(field.offset)
                .arg(field.offset + expected.size() - 1)
                .arg(HexBytes(actual), HexBytes(expected));
    }
    return {};
}

} // namespace tableserver
