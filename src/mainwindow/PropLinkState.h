#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/PropPlugin.h"

// Values of Prop_GameDllState.
inline constexpr int16_t kPropNotAllowed = -1;
inline constexpr int16_t kPropStopped = 0;
inline constexpr int16_t kPropRunning = 1;
inline constexpr int16_t kPropRunningWithBoxes = 2;

// The prop plug-in as the table sees it: the plug-in object, whether it runs, and what the
// scheduler's plug-in steps work on (the result waiting to be shown, the plug-in's score
// information and the treasure-box countdown).
struct PropLinkState {
    std::unique_ptr<PropPlugin> PropDll; // empty until a plug-in has been created
    // -1 absent or not allowed, 0 not running, 1 running, 2 running with treasure boxes. Every
    // call into PropDll is made only while this is above 0.
    int16_t Prop_GameDllState = kPropStopped;
    bool PropPumpOn = false;          // the scheduler's plug-in steps run

    bool PropResultPending = false;   // a hand's result waits to be shown
    bool PropScorePending = false;    // the plug-in announced score information for it
    int16_t ScoreWaitTicks = 0;       // ticks the result has waited for that information
    std::array<QString, 4> PropResultText{};
    std::array<double, 4> Prop_Score{};
    std::array<std::array<QString, 4>, 2> Prop_ScoreType{};

    bool BoxCountdownOn = false;      // the treasure-box choice counts down
    int16_t BoxTick = 0;              // ticks within the current second
    int16_t BoxSeconds = 0;           // seconds left
    bool BoxChosen = false;           // the local player picked a box

    // True while the plug-in may be called.
    bool Usable() const { return Prop_GameDllState > 0 && PropDll != nullptr; }

    // No score information is awaited any more, and the wait starts from nought next time.
    void EndScoreWait()
    {
        PropScorePending = false;
        ScoreWaitTicks = 0;
    }
};
