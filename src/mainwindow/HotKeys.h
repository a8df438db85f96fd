#pragma once

#include <cstdint>

struct InputContext;

// The keys of the table window, as virtual-key codes: F1 (112) is the boss key, which hides the
// table and its dialogs and minimises the table and the lobby window; F1 to F6 (112-117) go to a
// running prop plug-in; Esc (27) toggles the exit dialog; Alt (18) then C (67) shows the chat
// history. Each of the three handlers has its own selection of these. The key code is passed by
// reference: the plug-in may change it, and the rest of the handler acts on the changed code.

inline constexpr int16_t kKeyF1 = 112;
inline constexpr int16_t kKeyF6 = 117;
inline constexpr int16_t kKeyEsc = 27;
inline constexpr int16_t kKeyAlt = 18;
inline constexpr int16_t kKeyC = 67;

// The window's own handler (and the toolbar's hide button): F1 to F6 to the plug-in (F2-F6 only
// while the chat box does not have the focus), and the window form of the boss key on F1.
void Form_KeyDown(InputContext& input, int16_t& keyCode);

// The chat box's handler: F1 to F6 to the plug-in, and the full boss key on F1.
void Chat_KeyDown(InputContext& input, int16_t& keyCode);

// The table area's handler (also pressed by the scheduler and the plug-in): the full boss key on
// F1 with the plug-in told, the exit dialog on Esc, and the Alt-then-C hot key.
void Pic1_KeyDown(InputContext& input, int16_t keyCode);

// The main window was restored after the boss key: the turn seconds it put aside come back.
void EndBossTurnSeconds(InputContext& input);

// The server's turn seconds. While the boss key keeps the old ones aside, the new ones take their
// place there too, so that the restore gives back the newest value.
void SetTurnSeconds(InputContext& input, int16_t seconds);
