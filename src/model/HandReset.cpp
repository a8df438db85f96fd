/*
 * Two per-hand reset procedures and the completeness check they share. TableIsLaidOut tests every
 * control pointer the procedures touch, so each procedure returns false before changing anything
 * when start-up has not yet created them all. ResetHandState clears the tile data, the tile images
 * and the claim state. ResetTableDisplay hides the widgets around the tiles, lays the wall out
 * again and writes each seat's pixel anchors from the design coordinates in kAnchors through the
 * current scale.
 */
#include "model/HandReset.h"

#include <QLabel>

#include <algorithm>

#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableHooks.h"
#include "model/TableState.h"
#include "model/Wall.h"

namespace {

// Design anchors per relative seat: the hand origin and the river start.
struct SeatAnchors {
    int handX;
    int handY;
    int riverX;
    int riverY;
};
// Indexed by relative seat 0 to kSeatCount-1; the values are design-space coordinates, which
// WriteSeatAnchors turns into pixels with the table's scale.
constexpr SeatAnchors kAnchors[kSeatCount] = {
    {19, 564, 358, 438},
    {163, 192, 287, 238},
    {842, 122, 635, 238},
    {942, 560, 758, 438},
};

template <typename Array>
void HideAll(const Array& controls)
{
    for (QWidget* control : controls)
        control->hide();
}

// Stores each seat's anchors as 16-bit pixel values. The river start goes to both the next-discard
// position and the discard-row start, so at a new hand the two coincide.
void WriteSeatAnchors(TableState& state)
{
    const DesignScale scale(state.ScaleX, state.ScaleY);
    for (int s = 0; s < kSeatCount; ++s) {
        state.SeatTable[s].HandX = static_cast<int16_t>(scale.PixelX(kAnchors[s].handX));
        state.SeatTable[s].HandY = static_cast<int16_t>(scale.PixelY(kAnchors[s].handY));
    }
    for (int s = 0; s < kSeatCount; ++s) {
        SeatRecord& seat = state.SeatTable[s];
        seat.NextDiscardX = static_cast<int16_t>(scale.PixelX(kAnchors[s].riverX));
        seat.NextDiscardY = static_cast<int16_t>(scale.PixelY(kAnchors[s].riverY));
        seat.DiscardRowX = seat.NextDiscardX;
        seat.DiscardRowY = seat.NextDiscardY;
    }
}

template <typename Array>
bool AllCreated(const Array& controls)
{
    // A control not yet created is null, so one null entry makes the array incomplete; an empty
    // array counts as complete.
    return std::all_of(controls.begin(), controls.end(), [](const auto* control) { return control != nullptr; });
}

} // namespace

bool TableIsLaidOut(const TableControls& c)
{
    // The && chain stops at the first missing control, and Pic1 is checked before any array.
    return c.Pic1 != nullptr && AllCreated(c.MJ_Image) && AllCreated(c.Operation) && AllCreated(c.SZ_Image)
        && AllCreated(c.Sai_Image) && AllCreated(c.Speak) && AllCreated(c.tsSpeak) && AllCreated(c.Chi) && AllCreated(c.Gang)
        && AllCreated(c.imgsezi) && AllCreated(c.lbfont) && c.Time_Img && c.Number && c.ZhiNan && c.Host
        && c.Zhuang && c.Words && c.DV_Image && c.lblDifen && c.imgBeishu && c.lbwealth && c.Imgwealth && c.Bank;
}

bool ResetHandState(TableContext& table)
{
    TableControls& c = table.controls;
    if (!TableIsLaidOut(c))
        return false;
    TableState& state = table.state;
    state.LastDiscardImage = -1;
    state.BlinkPrevImage = -1;
    SetWallTileSizes(state);
    for (ImageControl* tile : c.MJ_Image) {
        tile->hide();
        tile->ClearPicture();
    }
    // Only the tile code of each slot is zeroed, for every seat; the slots' image indexes stay as
    // they are.
    for (SeatRecord& seat : state.SeatTable)
        for (TileSlot& slot : seat.Slots)
            slot.Tile = 0;
    for (ImageControl* button : c.Operation) {
        button->setEnabled(false);
        button->hide();
    }
    for (int s = 0; s < kSeatCount; ++s) {
        state.FlaggedTiles[s].fill(0);
        state.FlaggedCounts[s] = 0;
    }
    // All 16 kong entries are cleared, along with KongCount below, so the list starts empty.
    for (int k = 0; k < 16; ++k) {
        state.KongTiles[k] = 0;
        state.KongKinds[k].fill(0);
    }
    state.KongCount = 0;
    for (QString& name : state.SeatNames)
        name.clear();
    c.DV_Image->hide();
    // When WatchMode is set, the dealer label keeps its text.
    if (!state.WatchMode)
        c.Zhuang->clear();
    return true;
}

bool ResetTableDisplay(TableContext& table)
{
    TableControls& c = table.controls;
    if (!TableIsLaidOut(c))
        return false;
    TableState& state = table.state;
    HideAll(c.MJ_Image);
    c.Time_Img->hide();
    c.Number->hide();
    HideAll(c.Operation);
    c.ZhiNan->hide();
    c.Host->hide();
    c.Zhuang->hide();
    HideAll(c.Speak);
    HideAll(c.tsSpeak);
    c.Words->hide();
    HideAll(c.Chi);
    HideAll(c.Gang);
    table.hooks.HideChatHistory();
    // Tile sizes are refreshed before LayOutWall, so the wall is laid out with the current sizes.
    SetWallTileSizes(state);
    LayOutWall(c, state);
    WriteSeatAnchors(state);
    state.BaoHuSeat = 0;
    state.BaoHu = false;
    // The base multiplier label goes back to 1 and stays hidden until something shows it again.
    c.lblDifen->setText(QStringLiteral("1"));
    c.lblDifen->hide();
    HideAll(c.imgsezi);
    c.imgBeishu->hide();
    HideAll(c.lbfont);
    // While WealthDouble is set, the wealth label keeps its text and its visibility, and so does
    // its icon.
    if (!state.WealthDouble) {
        c.lbwealth->setText(QStringLiteral("1"));
        c.lbwealth->hide();
        c.Imgwealth->hide();
    }
    state.prop = PropResultFlags{};
    // Bank is shown and raised last, so it stands above every sibling widget.
    c.Bank->show();
    c.Bank->raise();
    return true;
}
