/*
 * Lays tiles in the spectator view's rivers. The position for a seat's next tile is kept in that
 * seat's NextDiscardX/NextDiscardY, and each row starts from DiscardRowX/DiscardRowY. Callers
 * place the tile with PlaceRiverTile and then move the position on with AdvanceRiverCursor, as
 * WatchLayStartTiles does. The right seat also records its images with AddRightRiverTile, so that
 * its rows can be stacked again in the right order.
 */
#include "spectator/Rivers.h"

#include "model/ImageControl.h"
#include "model/Rounding.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "spectator/TileSizes.h"

namespace {

constexpr int kRowLength = 8;
constexpr int kSideStep = 5; // pixels a side seat's river tile lies further left; not scaled
constexpr int kSideRowGap = 40; // pixels between the rows of a side seat's river; not scaled

// Rounds with RoundHalfEven and narrows the result to int16_t, the type of the cursor fields.
int16_t Whole(double pixels) { return static_cast<int16_t>(RoundHalfEven(pixels)); }

// Indexes outside the image range are skipped, because TileImage returns null for them.
void Raise(TableControls& controls, int index)
{
    if (ImageControl* image = TileImage(controls, index))
        image->raise();
}

} // namespace

void PlaceRiverTile(TableState& table, ImageControl& image, int seat)
{
    const SeatRecord& record = table.SeatTable[seat];
    image.setGeometry(record.NextDiscardX, record.NextDiscardY, table.TileW[seat], table.TileH[seat]);
    // Seats 1 and 2 are raised above the other controls, and every other seat value is lowered
    // behind them.
    if (seat == 1 || seat == 2)
        image.raise();
    else
        image.lower();
}

bool AddRightRiverTile(TableState& table, TableControls& controls, int16_t image)
{
    const int listed = table.RightDiscardCount;
    // When listed equals the list size, the list is full and nothing is written.
    if (listed < 0 || listed >= static_cast<int>(table.RightDiscardImages.size()))
        return false;
    table.RightDiscardImages[listed] = image;
    const int n = ++table.RightDiscardCount;
    // Once a third row has begun, the second row (entries 15 down to 8) is raised again from
    // newest to oldest, which leaves entry 8 on top of that row. The newest row is raised after
    // it, so it lies above the second row.
    if (n > 2 * kRowLength) {
        for (int entry = 2 * kRowLength - 1; entry >= kRowLength; --entry)
            Raise(controls, table.RightDiscardImages[entry]);
    }
    // The newest row's first entry: n=5 gives 0, n=9 gives 8 and n=17 gives 16.
    const int rowStart = n > 2 * kRowLength ? 2 * kRowLength : (n > kRowLength ? kRowLength : 0);
    for (int entry = n - 1; entry >= rowStart; --entry)
        Raise(controls, table.RightDiscardImages[entry]);
    return true;
}

void AdvanceRiverCursor(TableState& table, int seat)
{
    SeatRecord& record = table.SeatTable[seat];
    // The position being left is saved first, so it still marks the tile that was just laid.
    table.LastDiscardLeft = record.NextDiscardX;
    table.LastDiscardTop = record.NextDiscardY;
    const int w = table.TileW[seat];
    const int h = table.TileH[seat];
    int16_t& x = record.NextDiscardX;
    int16_t& y = record.NextDiscardY;
    // The step a side seat's cursor moves up or down. It also serves as the divisor for counting
    // the tiles in a row, so a zero step skips the wrap.
    const int sideStep = Whole(h - 17 * table.ScaleY);
    switch (seat) {
    case 0:
        x = static_cast<int16_t>(x + w);
        // Example: with w=36 and DiscardRowX=100, the eighth tile moves x to 388, and
        // (388-100)/36=8 ends the row. The next row then starts back at 100.
        if (w != 0 && (x - record.DiscardRowX) / w == kRowLength) {
            x = record.DiscardRowX;
            y = Whole(y - h + 18 * table.ScaleY);
        }
        break;
    case 1:
        y = Whole(y + h - 17 * table.ScaleY);
        x = static_cast<int16_t>(x - kSideStep);
        // A side seat also drifts 5 px left with every tile. At the wrap x moves over by the row
        // gap plus w, less the scaled step.
        if (sideStep != 0 && (y - record.DiscardRowY) / sideStep == kRowLength) {
            y = record.DiscardRowY;
            x = Whole(x + kSideRowGap + w - kSideStep * table.ScaleX);
        }
        break;
    case 2:
        x = static_cast<int16_t>(x - w);
        if (w != 0 && (record.DiscardRowX - x) / w == kRowLength) {
            x = record.DiscardRowX;
            y = Whole(y + h - 14 * table.ScaleY);
        }
        break;
    // Covers seat 3 and any other value: the row runs upward, and the wrap shifts x the opposite
    // way.
    default:
        y = Whole(y - h + 17 * table.ScaleY);
        x = static_cast<int16_t>(x - kSideStep);
        if (sideStep != 0 && (record.DiscardRowY - y) / sideStep == kRowLength) {
            y = record.DiscardRowY;
            x = Whole(x + kSideRowGap - w + kSideStep * table.ScaleX);
        }
        break;
    }
}
