/*
 * Works out where speech bubbles sit and which pixels of a bubble picture form its window shape.
 * Positions come from fixed per-seat twip tables. Each is multiplied by ScaleX or ScaleY, divided
 * by 15 and rounded half to even.
 */
#include "chat/SpeakBoxes.h"

#include <QImage>
#include <QVector>
#include <QWidget>

#include <array>

#include "model/Rounding.h"

namespace {

constexpr double kTwipsPerPixel = 15.0;

// Two points per seat, both in twips: the bubble's shown place and its label's place inside it.
struct SeatTwips {
    QPoint shown;
    QPoint label;
};

// Per relative seat: the shown position from the main window's corner and the phrase label's
// place inside the bubble, in twips of the 1024 x 768 table.
constexpr std::array<SeatTwips, 4> kSeatTwips = {{
    {{1500, 7950}, {260, 180}},
    {{1050, 3000}, {570, 350}},
    {{6150, 1050}, {450, 620}},
    {{11400, 3000}, {270, 470}},
}};
// Seat 0's parked top: 570 design pixels below the main window's top, 40 lower than its shown 530.
constexpr int kParkedTopSeat0 = 8550;

// For example, 1500 twips at scale 1.0 give 100 pixels; at 1.25, 1875 / 15 gives 125.
int Pixels(int twips, float scale) { return RoundHalfEven(twips * static_cast<double>(scale) / kTwipsPerPixel); }

// Keeps red, green and blue and drops alpha.
constexpr uint32_t kColourMask = 0xFFFFFF;

} // namespace

QPoint ShownPosition(int seat, QRect mainWindow, float scaleX, float scaleY)
{
    const QPoint& at = kSeatTwips[static_cast<size_t>(seat)].shown;
    return mainWindow.topLeft() + QPoint(Pixels(at.x(), scaleX), Pixels(at.y(), scaleY));
}

QPoint ParkedPosition(int seat, QSize bubble, QRect mainWindow, float scaleX, float scaleY)
{
    const QPoint shown = ShownPosition(seat, mainWindow, scaleX, scaleY);
    switch (seat) {
    case 0:
        // Parked x is one bubble width left of screen x 0, not left of the main window.
        return {-bubble.width(), mainWindow.top() + Pixels(kParkedTopSeat0, scaleY)};
    case 1:
        return {-bubble.width(), shown.y()};
    default:
        return {shown.x(), -bubble.height()};
    }
}

QPoint PhrasePosition(int seat, float scaleX, float scaleY)
{
    const QPoint& at = kSeatTwips[static_cast<size_t>(seat)].label;
    return {Pixels(at.x(), scaleX), Pixels(at.y(), scaleY)};
}

QRegion BubbleRegion(const QImage& picture, int32_t& key)
{
    if (picture.isNull())
        return {};
    // A key below 1 is taken from the top-left pixel, and the caller's variable is updated to that
    // colour.
    if (key < 1)
        key = static_cast<int32_t>(picture.pixel(0, 0) & kColourMask);
    const auto keyColour = static_cast<uint32_t>(key);
    const int maxX = picture.width() - 1;
    QVector<QRect> runs;
    for (int y = 0; y < picture.height(); ++y) {
        int start = -1;
        for (int x = 0; x <= maxX; ++x) {
            const bool isKey = (picture.pixel(x, y) & kColourMask) == keyColour;
            if (!isKey && start == -1)
                start = x;
            // A run ends at the first key pixel or at the last column. At the last column the
            // width x - start leaves that column out, and a lone non-key pixel there gives x ==
            // start and no run.
            if (start != -1 && (isKey || x == maxX)) {
                if (x > start)
                    runs.append(QRect(start, y, x - start, 1));
                start = -1;
            }
        }
    }
    QRegion region;
    // The runs are added row by row from the top, and left to right within a row.
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}

