#pragma once

#include <cstdint>

class ClientCore;
class HandResults;
class MainForm;
class PropHost;
class SoundPlayer;
class SpectatorView;
class TablePlay;
struct DispatchState;
struct InputContext;
struct InputState;
struct LinkState;
struct MainWindowState;
struct NetContext;
struct PropLinkState;
struct SchedulerJobs;
struct TableContext;
struct TableControls;
struct TableState;

// The subsystems the message handlers call, made before the dispatcher.
struct DispatchServices {
    SoundPlayer& sound;
    PropHost& props;
    HandResults& results;
    TablePlay& play;
    SpectatorView& spectator;
};

// What every message handler works on, by reference: the client up to its main window, the
// subsystems it calls, the contexts of the link, the table setup and the input, and the state
// structs they hold.
struct DispatchContext {
    ClientCore& client;
    SoundPlayer& sound;
    PropHost& props;
    HandResults& results;
    TablePlay& play;
    SpectatorView& spectator;
    NetContext& net;
    TableContext& tableContext;
    InputContext& inputContext;
    TableState& table;
    LinkState& link;
    SchedulerJobs& jobs;
    MainWindowState& main;
    InputState& input;
    PropLinkState& prop;
    TableControls& controls;
    MainForm& form;
    DispatchState& state;
};

// The handlers' one failure rule. A handler checks every value from the frame that it indexes
// with (counts, slots, list positions) before it uses it. Where a value cannot be used, the
// handling ends here: the lobby window is restored (the program ends when it is gone) and the
// program ends. The table is not closed and no leave frame is sent. The caller returns at once.
void FailDispatch(DispatchContext& d);

// The program ends with the lobby window restored (the restore ends it when the lobby is gone),
// so that the player is not left with nothing on screen.
void EndWithLobbyRestored(DispatchContext& d);

// The relative seat (0 local or watched, 1 left, 2 opposite, 3 right) of a seat bit from a
// frame, seen from SeatTable(0)'s seat bit. Always 0-3, whatever the byte holds.
int RelativeSeatOf(const DispatchContext& d, std::uint8_t seatBit);

// The 32-bit little-endian number at `offset` of the frame being handled. False when its top
// bit is set: such a value does not fit the signed fields it is meant for.
bool ReadSigned32(const DispatchContext& d, int offset, int32_t& value);
