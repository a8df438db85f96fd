#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct InputContext;

// The three steps that end every scheduler tick while the prop plug-in's pump is on: the pump,
// which carries the items the plug-in queued into the client (system messages, labels, frames
// for the server, simulated avatar clicks, keys and avatar hovers); the result step, which shows
// the finished hand's result, once the plug-in's score information is ready when it announced
// some, through a treasure-box choice when it runs with boxes; and the treasure-box countdown.
// A step that finds the plug-in gone leaves the remaining steps of the tick.
void RunPluginSteps(InputContext& input);

// The number a plug-in item carries in its text: the leading number of the text (blanks before
// it allowed, with a sign and a fraction), rounded to a whole number with halves to even; 0 when
// the text does not begin with a number; nothing when it does not fit a 16-bit integer.
std::optional<int16_t> PluginItemNumber(const QString& text);
