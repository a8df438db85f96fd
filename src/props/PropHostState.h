#pragma once

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <random>

#include "platform/PropPlugin.h"

class ImageControl;

inline constexpr int kPropBoxCount = 15;     // ImgProp(0-14): three groups of five boxes
inline constexpr int kPropBoxGroupSize = 5;
inline constexpr int16_t kNoBoxPick = -1;

// The prize count-up of the treasure-box round.
struct PropAnim {
    std::array<float, 4> StepAmount{};    // coins added per step, by relative seat
    std::array<double, 4> ShownAmount{};  // coins shown so far
    int32_t NameWidth = 0;                // widest display name of the coin lines
    int32_t AmountWidth = 0;              // digits of the largest positive prop score
};

// What the prop plug-in host keeps beside the plug-in's link state: the treasure-box layout the
// plug-in supplied, the box images, the round's picks and clocks, the count-up and the prop
// label's lifetime.
struct PropHostState {
    PropBoxLayout layout;                 // from GetBaoInfo

    // ImgProp(0) is made with the host; 1-14 while the plug-in runs. Null: no such element.
    std::array<QPointer<ImageControl>, kPropBoxCount> ImgProp{};

    std::array<int16_t, 4> Prop_BaoChs{kNoBoxPick, kNoBoxPick, kNoBoxPick, kNoBoxPick}; // box picked per seat
    bool PropAnimOn = false;              // the count-up runs on the prop timer
    int32_t PropAnimTick = 0;
    int32_t PropAnimSteps = 0;
    PropAnim anim;
    std::array<QString, 4> PropSeatText{}; // the seats' names for the coin lines

    bool PropLabelOn = false;             // a timed label is up
    int32_t PropLabelTick = 0;
    int32_t PropLabelTicks = 0;

    std::minstd_rand random;              // the preset picks; seeded when the plug-in starts
};
