#pragma once

#include <QString>

#include <cstdint>

#include "net/MessageFrame.h"

// The main window's own state beside the table and link state: the scheduler's watchdog and
// hold counters, the prop plug-in frames held back until the next hand, and what the start-up
// keeps from the lobby's command line.
struct MainWindowState {
    // Receive runs without a handled frame during a hand; at kSilenceLimit the table is closed.
    int32_t NoDataTicks = 0;
    // Consecutive receive runs that put a held table-members frame back; at kHoldLimit the
    // frame is handled after all, so that a hold never stalls the receive ring for good.
    int32_t HoldTicks = 0;

    // Plug-in frames of the kinds 129 and 386 that the send job keeps back once each, to be
    // sent at the next hand start (the dispatcher arms the holds).
    bool HoldSend129 = false;
    bool HoldSend386 = false;
    MessageFrame HeldFrame129{};
    MessageFrame HeldFrame386{};

    // From the command line, for the window caption and the prop plug-in's start.
    bool UseCustomCaption = false;
    QString CustomCaption;
    int16_t Prop_swicth = 0;
    int16_t PropInitArg = 0;
    QString PropUser;
    QString PropPass;
};

inline constexpr int32_t kSilenceLimit = 5000; // about 500 s of receive runs two ticks apart
inline constexpr int32_t kHoldLimit = 600;     // about 30 s of receive runs one tick apart
