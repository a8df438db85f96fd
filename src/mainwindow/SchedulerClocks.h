#pragma once

class ClientCore;

// The scheduler's display jobs, each run by the tick when it is due.

// Blinks the last discard while BlinkCount lasts, and the chat button while ChatBlink lasts.
void RunBlinkJob(ClientCore& client);

// Counts the turn clock down once a second; at 0 it stops, and on the local player's clock
// (with no action taken since the prompt) it takes the automatic action.
void RunTurnClockJob(ClientCore& client);

// Counts the start clock down once a second; at 0 it prepares the next hand when needed, sends
// the ready frame and starts the seat-shuffle display when one is due.
void RunStartClockJob(ClientCore& client);

// Hides the claim bubble and the claim word two seconds after they were shown.
void RunBubbleJob(ClientCore& client);
