#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>

class QImage;
class QWidget;

// Places and shapes of the speech bubbles. Positions are worked out from twips of the table
// (15 to a design pixel), x multiplied by ScaleX and y by ScaleY, rounded half to even; the
// bubble pictures keep their size on every table.

// Seats are relative seats 0-3.

// Where the bubble of the seat is shown: (100, 530), (70, 200), (410, 70) or (760, 200)
// design pixels from the main window's top-left corner.
QPoint ShownPosition(int seat, QRect mainWindow, float scaleX, float scaleY);

// Where a new bubble waits off-screen until its first phrase: seats 0 and 1 just left of the
// screen at their shown height (seat 0 a little lower), seats 2 and 3 just above the screen at
// their shown left.
QPoint ParkedPosition(int seat, QSize bubble, QRect mainWindow, float scaleX, float scaleY);

// The phrase label's place inside the bubble of the seat.
QPoint PhrasePosition(int seat, float scaleX, float scaleY);

// The window shape of a bubble picture: per row, the runs of pixels whose colour (red, green,
// blue; alpha ignored) differs from `key`. A run that reaches the last column stops one pixel
// short of it, so the last column never belongs to the shape. `key` below 1 is replaced by the
// colour of pixel (0, 0), and the argument receives it.
QRegion BubbleRegion(const QImage& picture, int32_t& key);
