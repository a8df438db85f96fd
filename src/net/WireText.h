#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Texts inside frames. Single-byte text is one character per byte in the GBK code page's
// single-byte range; GBK text uses the lead-byte test (0x80 or more starts a two-byte
// character); byte-pair text takes two bytes per character. A byte or pair that GBK cannot show
// becomes U+FFFD.

// The character of one single-byte code (U+FFFD for a byte that is only a lead byte).
QChar SingleByteChar(std::uint8_t code);

// The single-byte code of a character; nothing when GBK needs two bytes for it or has none.
std::optional<std::uint8_t> SingleByteCode(QChar character);

// Single-byte text of a field of `length` bytes, ended by the first zero byte.
QString SingleByteText(const std::uint8_t* field, int length);

// GBK text of a field of `length` bytes with the lead-byte test, ended by the first zero byte
// that stands on its own. A lead byte in the last place takes its trail byte from beyond the
// field when `readPast` allows it, and otherwise stands alone.
QString LeadByteText(const std::uint8_t* field, int length, bool readPast);

// Byte-pair text of a field of `length` bytes: one character per pair, ended by a pair whose
// first byte is zero.
QString BytePairText(const std::uint8_t* field, int length);
