#pragma once

#include <cstdint>

// The jobs of the 50 ms scheduler tick: each has a flag that asks for it and a tick counter that
// paces it. The link arms the send, log-in and link-watch jobs and stops them all when a table is
// left or closed; the scheduler runs them.
struct SchedulerJobs {
    bool SendPending = false;   // send one queued frame (every tick)
    int16_t SendTicks = 0;
    bool RecvPending = false;   // read and dispatch one received frame (every second tick)
    int16_t RecvTicks = 0;
    bool LoginPending = false;  // post 0x16, wait for the connection, write the log-in frame (4 ticks)
    int16_t LoginTicks = 0;
    bool BlinkOn = false;       // blink the last discard and the chat button (8 ticks)
    int16_t BlinkTicks = 0;
    bool TurnClockOn = false;   // count the turn clock (20 ticks)
    int16_t TurnClockTicks = 0;
    bool StartClockOn = false;  // count the start clock (20 ticks)
    int16_t StartClockTicks = 0;
    bool LinkWatchOn = false;   // watch the connection (every tick)
    int16_t LinkWatchTicks = 0;
    bool BubbleOn = false;      // hide the claim bubble (40 ticks)
    int16_t BubbleTicks = 0;

    // Arms the start clock from its first tick. The two clocks share one countdown, so a turn
    // clock still running from the hand's last prompt stops first: otherwise both would count the
    // start clock down and the turn clock's time-out would answer a prompt of a finished hand.
    void ArmStartClock()
    {
        TurnClockOn = false;
        StartClockOn = true;
        StartClockTicks = 0;
    }
};
