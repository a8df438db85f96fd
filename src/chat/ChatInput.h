#pragma once

#include <QString>

#include "net/MessageFrame.h"

struct ChatContext;
struct ChatState;
struct InputContext;
struct TableState;

// The chat box: Enter sends its text as a chat frame (code 19), at most one line per gate
// opening (the gate closes for 800 ms with each Enter); a line typed while the gate is closed is
// dropped with a note in the history. A click on another player's avatar puts a whisper prefix
// "你对<name>说: " in front of the box's text; a line that begins with it goes to that player
// alone. A Backspace reaching into the prefix takes the whole prefix away and ends the whisper.

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kChatBoxLength = 100;
inline constexpr int kChatGateMs = 800;

// The header of every chat frame: code 19 with the local player's own seat bit, all values 0.
MessageHeader ChatHeader(const TableState& table);

// The line a chat frame carries: "<own nickname>说道: <text>", or, for a whisper,
// "<own nickname>对<target>说: <text>" (the prefix without its leading "你").
QString PublicLine(const QString& nickname, const QString& text);
QString WhisperLine(const QString& nickname, const QString& whisperPrefix, const QString& text);

// A character typed into the chat box, before the box changes: a history of more than 100 lines
// is emptied first; Enter sends (outside spectator mode); Backspace watches the whisper prefix.
void Chat_KeyPress(ChatContext& c, int keyAscii);

// The box's text changed: takes the whisper prefix away when a Backspace reached into it.
void Chat_Change(ChatContext& c);

// The rate-limit timer: opens the send gate again.
void TimerChat_Timer(ChatContext& c);

// A click on avatar `seat`: starts a whisper to that player, while online, for seats 1-3 with a
// player. A pending whisper's prefix at the front of the box is replaced, not stacked.
void Tou_Click(InputContext& input, ChatState& chat, int seat);
