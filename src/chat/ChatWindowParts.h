#pragma once

class QLabel;
class QWidget;

// The chat history and quick-phrase windows: 320 x 180, made like the result windows (borderless,
// translucent at 200 of 255 where the desktop draws translucent windows, the background picture
// of their layout), with a close strip along their top that the window watches for clicks.

inline constexpr int kChatWindowWidth = 320;
inline constexpr int kChatWindowHeight = 180;

// The close strip (8, 0, 305 x 17) with its own pointer.
QLabel* AddCloseStrip(QWidget& window);

// True for a release of the left mouse button, the moment the close strip counts as clicked.
bool IsStripClick(const class QEvent* event);
