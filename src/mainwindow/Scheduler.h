#pragma once

class ClientCore;

// One tick of the 50 ms scheduler TimerBong (MainForm::TimerBong_Timer). In this order it runs the jobs that are switched on
// and whose tick counter has reached its period: send one queued frame (every tick), read and
// dispatch one received frame (every second tick, every tick while more frames wait) with the
// silence watchdog, send the log-in frame (4 ticks after it was asked for), blink the last
// discard and the chat button (8 ticks), the turn clock and the start clock (20 ticks), the link
// watch (every tick), hiding the claim bubble (40 ticks), and the prop plug-in's steps. The timer
// is off while the tick runs and on again at its end, so ticks never nest.
void RunSchedulerTick(ClientCore& client);

// Seconds the log-in job waits for the connection before it gives up on it.
inline constexpr double kConnectLimitSeconds = 15.0;
