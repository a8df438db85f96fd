#pragma once

struct NetContext;

// Tells the server that the local player leaves (the leave frame, written straight to the socket
// while it is connected), stops the scheduler's jobs and both timers, waits with window events
// running (0.8 s after an accepted reconnect, else 0.4 s), closes the speech bubbles and ends the
// seat-shuffle display.
void LeaveTable(NetContext& net);

// Brings the client back to idle: every job and timer off, the socket closed (waiting at most a
// few seconds for it to report closed), seats, players, result windows, chat and ticker cleared,
// the round-record file deleted and the main window minimised. The plug-in is shut down first,
// so that a hand's result it still held back is shown before everything is cleared.
void CloseTable(NetContext& net);

// Deletes the round-record file "info.dv" in the program's folder: it belongs to one table.
void RemoveRoundRecord(NetContext& net);

// More arrived from the server than the client can hold (the receive ring or, during the proxy
// handshake, the reply buffer): the stream can no longer be read. Every job and timer off, the
// socket closed and the rings and the reply buffer emptied at once, so that no byte of the stream
// is handled afterwards; then the message, the lobby window restored and the program's end.
void EndFloodedStream(NetContext& net);

// The closing road of the dialogs, the reconnect give-up and the watchdog: CloseTable and the
// resets that bring the table to its empty state.
void CloseTableAndReset(NetContext& net);

// Back to the lobby after a table was closed: minimises the main window and restores the lobby
// window, or ends the program when the lobby window is gone.
void ReturnToLobby(NetContext& net);
