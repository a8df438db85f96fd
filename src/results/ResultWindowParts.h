#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class ImageControl;
class QLabel;
class QListWidget;
class QWidget;

// The common make of the result, history and player-card windows: no title bar, a fixed size,
// the background picture of their layout and its rounded shape, slightly translucent (200 of 255)
// where the desktop draws translucent windows, and their controls.
// Text colours are given as 0x00BBGGRR numbers, red in the low byte, as the result sheet stores them.

inline constexpr int32_t kBlack = 0x000000;
inline constexpr int32_t kRed = 0x0000FF;
inline constexpr int32_t kGreen = 0x00FF00;
inline constexpr int32_t kLightYellow = 0x80FFFF;
inline constexpr int32_t kLightOrange = 0x80C0FF;
inline constexpr int32_t kLargestColor = 0xFFFFFF;

QColor ColorFromNumber(int32_t color);

// Makes the widget a frameless window of the size and shape of the named layout picture,
// translucent where the desktop draws translucent windows.
void SetUpResultWindow(QWidget& window, int width, int height, const QString& background, bool translucentWindows);

// A transparent label that sizes itself to its text. A press on it goes to the window, as a press
// on the window's background does.
QLabel* AddCaption(QWidget& window, const QString& text, QPoint place, int32_t color, double points);
// A list box with a light orange background and bold text. Like the designed list boxes it has no
// horizontal scroll bar: a line wider than the list (the hyphen rules) is cut at its edge.
QListWidget* AddResultList(QWidget& window, QRect place, int32_t textColor, double points);
// A stretched image (an avatar, or a close area with a hand pointer).
ImageControl* AddImage(QWidget& window, QRect place, bool handPointer);

void SetTextColor(QWidget& widget, int32_t color);

// Keeps presses on the control from reaching its window, so that they do not drag it.
void KeepPressesFromWindow(QWidget& control);
