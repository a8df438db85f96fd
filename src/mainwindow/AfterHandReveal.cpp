#include "mainwindow/AfterHandReveal.h"

#include <algorithm>

#include "mainwindow/InputContext.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "model/Wall.h"

namespace {

constexpr int kTopWallSide = 2;

bool RevealConcealedKong(InputContext& input, int index)
{
    TableState& table = input.table();
    const int count = std::min<int>(table.ConcealedKongCount, static_cast<int>(table.ConcealedKongImages.size()));
    for (int i = 0; i < count; ++i) {
        if (table.ConcealedKongImages[i] != index)
            continue;
        const int view = table.ConcealedKongViews[i];
        if (view < kSeatCount)
            SetTilePicture(input.controls(), input.ids(), index, TilePicture(view, table.ConcealedKongTiles[i]));
        table.ConcealedKongImages[i] = -1;
        return true;
    }
    return false;
}

// Whether the upper tile above the lower wall tile of entry i still stands. Entries 0 and 1 come
// from the back of the wall: with an odd WallBack entry 0 is a lower tile whose upper tile has
// been drawn. Entries 2 on come from the front: the first of them has lost its upper tile when it
// is a lower one.
bool UpperTileStands(const TableState& table, int entry, int index)
{
    if (entry < 2)
        return table.WallBack % 2 == 0 && table.WallRevealImages[0] >= 0;
    return index != table.WallFront && table.WallRevealImages[entry - 1] >= 0;
}

void DropUpperTile(InputContext& input, int index)
{
    TableControls& controls = input.controls();
    ImageControl& lower = *controls.MJ_Image[index];
    ImageControl& upper = *controls.MJ_Image[index - 1];
    upper.move(lower.pos());
    // The top side of the wall is drawn with its lower tiles behind the rest.
    if (WallSide(index) == kTopWallSide)
        upper.lower();
}

} // namespace

void RevealAfterHand(InputContext& input, int index)
{
    TableState& table = input.table();
    if (table.WinnerSeat < 0 || table.WinnerSeat > 3 || index < 0 || index >= kTileImageCount)
        return;
    if (table.ConcealedKongCount > 0 && RevealConcealedKong(input, index))
        return;

    const int count = std::min<int>(table.WallRevealCount, static_cast<int>(table.WallRevealImages.size()));
    const auto* found = std::find(table.WallRevealImages.begin(), table.WallRevealImages.begin() + count, index);
    if (found == table.WallRevealImages.begin() + count)
        return;
    const int entry = static_cast<int>(found - table.WallRevealImages.begin());

    if (index % 2 == 1 && UpperTileStands(table, entry, index))
        DropUpperTile(input, index);

    const DesignScale scale(table.ScaleX, table.ScaleY);
    TableControls& controls = input.controls();
    SetTilePicture(controls, input.ids(), index, TilePicture(0, table.WallRevealTiles[entry]));
    DesignScale::SetGeometry(*controls.MJ_Image[index], scale.X(400 + 45 * entry), scale.Y(340), scale.X(45),
                             scale.Y(60));
    table.WallRevealImages[entry] = -1;
}
