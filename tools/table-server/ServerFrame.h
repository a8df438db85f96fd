#pragma once

#include <QByteArray>
#include <QString>

#include <map>

#include "Scenario.h"

namespace tableserver {

// What a running scenario has gathered: the frames captured by "as NAME" and the session token
// that the server stamps into the frames it sends.
struct PlayContext {
    std::map<QString, Frame> captures;
    std::array<std::uint8_t, 2> token{};
};

// The message code of a frame: bytes 2-3, big-endian.
int FrameCode(const Frame& frame);

// The value of an expression; a capture reference reads the captured frame (the parser made sure
// it exists; a missing one reads as 0).
long long Evaluate(const ValueExpr& value, const PlayContext& context);

// The bytes a field stands for, in frame order.
QByteArray EncodeField(const FrameField& field, const PlayContext& context);

// The frame of a send step: the code in bytes 2-3, the session token in bytes 260-261, then the
// step's fields in the order written (a token field overrides the session token).
Frame BuildFrame(const Step& step, const PlayContext& context);

// Checks the fields of an expect step against a frame of the right code: empty when every field
// matches, otherwise a description of the first that does not.
QString MatchFrame(const Step& step, const Frame& frame, const PlayContext& context);

} // namespace tableserver
