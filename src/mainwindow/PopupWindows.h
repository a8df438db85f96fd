#pragma once

struct InputContext;
class QWidget;

// The table's pop-up windows (chat history, quick phrases, result sheet, history board, settings,
// exit dialog, player card) as the main window shows, hides and places them. Positions are
// screen pixels, worked out from the main window's frame and the table area Pic1 inside it.

// Hides a window when it exists.
void HideWindow(QWidget* window);

// Keeps the window above all others; it keeps its size and visibility.
void MakeTopmost(QWidget& window);

// The chat corner: two thirds down and three tenths across the table (on a small table: six
// tenths down and a fifth across the main window).
void PlaceInChatCorner(const InputContext& input, QWidget& window);
// Centred over the main window, a little above the middle (result sheet and history board).
void PlaceForResults(const InputContext& input, QWidget& window);
// Near the table's bottom-right corner (settings).
void PlaceInSettingsCorner(const InputContext& input, QWidget& window);
// Centred over the main window (exit dialog).
void PlaceCentred(const InputContext& input, QWidget& window);

// Shows the chat history window, topmost, in the chat corner.
void ShowChatHistory(InputContext& input);

// Hides the exit dialog when it is visible; otherwise shows it (made on first use), centred,
// with its warning only during a hand in player mode; `makeTopmost` keeps it above all windows.
void ToggleExitDialog(InputContext& input, bool makeTopmost);

// The click on the table surface: hides the chat history, the quick phrases, the result sheet,
// the history board, the settings and the exit dialog.
void HidePopupWindows(InputContext& input);
