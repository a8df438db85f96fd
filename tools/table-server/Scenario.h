#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tableserver {

// One 272-byte frame of the game protocol, in either direction.
constexpr int kFrameSize = 272;
using Frame = std::array<std::uint8_t, kFrameSize>;

// A number in a scenario: a literal, the current session token, or a word or byte of a frame
// that the client sent earlier and the scenario captured with "as NAME"; optionally masked.
struct ValueExpr {
    enum class Source { Literal, SessionToken, CapturedWord, CapturedByte };
    Source source = Source::Literal;
    long long literal = 0;
    QString capture;
    int index = 0; // word 0-3 (bytes 8+2i, big-endian) or byte 0-271
    std::optional<long long> mask;
};

// One place of a frame that a step writes (send) or checks (expect): either a number of 1, 2 or
// 4 bytes in a given byte order, or literal bytes (hex or GBK text).
struct FrameField {
    QString label; // the field as written in the scenario, for messages
    int offset = 0;
    int width = 1;
    bool littleEndian = false;
    bool literalBytes = false;
    ValueExpr value;
    QByteArray bytes;
};

struct Step {
    enum class Kind { Token, Ignore, Only, Accept, Expect, ExpectClose, Send, Pause, Close, Snapshot, Hold };
    Kind kind = Kind::Pause;
    int line = 0;
    int round = 0; // the round of the innermost repeat block the step came from (1-based); 0 outside one
    int code = 0;
    std::vector<FrameField> fields;
    QString name; // capture name of an expect, or the name of a snapshot or hold
    double seconds = 0.0; // time limit of accept, expect and hold, length of a pause
    std::array<std::uint8_t, 2> token{};
    std::vector<int> codes; // ignore: the codes an expect skips; only: the codes the client may send
};

struct Scenario {
    std::vector<Step> steps;
};

// The time limit of accept and expect when the step gives none.
constexpr double kDefaultLimitSeconds = 10.0;

// Bounds of "repeat N": the rounds of one block, and the steps of a whole scenario once every
// block is written out.
constexpr long long kMaxRepeat = 100000;
constexpr size_t kMaxSteps = 1000000;

} // namespace tableserver
