/*
 * Lays a restored table's rivers as lying backs. Each tile takes the next wall image, is shown and
 * placed at its seat's cursor, and for the right seat is added to its list. The cursor then moves
 * on.
 */
#include "spectator/StartTiles.h"

#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "play/TileSizes.h"
#include "spectator/Rivers.h"
#include "spectator/SpectatorContext.h"
#include "spectator/TileSizes.h"

bool WatchLayStartTiles(SpectatorContext& view, const std::array<int16_t, 4>& counts, int16_t limit)
{
    TableState& table = view.table();
    TableControls& controls = view.controls();
    // River sizes are set first, because PlaceRiverTile reads TileW/TileH.
    SetTileSizes(table, TileUse::River);
    int lastSeat = -1;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        for (int n = 0; n < counts[seat]; ++n) {
            // Stopping here still returns true, and LastDiscarder is not updated.
            if (table.StartTileCounter > limit)
                return true;
            // The second modulo keeps the index within 0 to 111 when the sum is negative: -3 % 112
            // is -3, and adding 112 gives 109.
            const int16_t index = static_cast<int16_t>(((table.WallFront + table.StartTileCounter) % kTileImageCount +
                                                        kTileImageCount) % kTileImageCount);
            table.LastDiscardImage = index;
            ++table.StartTileCounter;
            if (ImageControl* image = TileImage(controls, index)) {
                image->show();
                image->raise();
                SetTilePicture(controls, view.tableContext.ids, index, LyingBackPicture(seat));
                PlaceRiverTile(table, *image, seat);
            }
            if (seat == 3 && !AddRightRiverTile(table, controls, index)) {
                FailGameFlow(view.tableContext);
                return false;
            }
            // The cursor moves on even when the image index has no control.
            AdvanceRiverCursor(table, seat);
            lastSeat = seat;
        }
    }
    if (lastSeat >= 0)
        table.LastDiscarder = static_cast<uint8_t>(lastSeat);
    return true;
}
