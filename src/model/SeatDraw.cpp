/*
 * Runs the seat-draw scene and shows the compass. PlaySeatDrawAnimation lays four tile images at
 * the table centre in seat 0's tile size, holds, turns one at random to the picture kNorthStanding
 * - seat, holds again and hides them; SleepSeconds blocks through both holds. ShowCompass corrects
 * the local seat bit and picks the compass picture from CompassPics.
 */
#include "model/SeatDraw.h"

#include <QLabel>

#include "model/ClockRandom.h"
#include "model/DesignScale.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableHooks.h"
#include "model/TableState.h"
#include "model/TileCodes.h"
#include "model/Waits.h"

namespace {

constexpr float kHoldSeconds = 0.5f;
constexpr int kNorthStanding = kStandingHandPictureBase + 3; // winds East..North are 144..147

} // namespace

void PlaySeatDrawAnimation(TableContext& table, int seat)
{
    TableControls& c = table.controls;
    if (!TableIsLaidOut(c)) {
        FailGameFlow(table);
        return;
    }
    const TableState& state = table.state;
    table.hooks.PlaySoundEffect(kDrawSound);
    const int width = state.TileW[0];
    const int height = state.TileH[0];
    // The four tiles span 4 * width, so starting 2 * width left of Pic1's centre centres the row.
    // The y value puts the tiles' bottom edge on the centre line.
    const float x0 = c.Pic1->width() / 2.0f - 2.0f * width;
    const int y = DesignScale::ToPixel(c.Pic1->height() / 2.0 - height);
    for (int i = 0; i < 4; ++i) {
        ImageControl& tile = *c.MJ_Image[i];
        tile.resize(width, height);
        DesignScale::Place(tile, i * width + x0, y);
        SetTilePicture(c, table.ids, i, StandingBackPicture(0));
        tile.show();
    }
    SleepSeconds(table.platform.clock, kHoldSeconds);
    std::minstd_rand random = ClockSeededRandom(table.platform.clock);
    // Picks one of the images 0-3 to turn over.
    const int turned = RandomBetween(random, 0, 3);
    // A seat outside 0-3 still runs both holds but turns no tile.
    if (seat >= 0 && seat < kSeatCount)
        SetTilePicture(c, table.ids, turned, kNorthStanding - seat);
    SleepSeconds(table.platform.clock, kHoldSeconds);
    for (int i = 0; i < 4; ++i)
        c.MJ_Image[i]->hide();
}

void ShowCompass(TableContext& table)
{
    TableControls& c = table.controls;
    uint8_t& seatBit = table.state.SeatTable[0].SeatBit;
    // The reference writes the 1 back into the seat record, so the correction stays in the state.
    if (seatBit == 0)
        seatBit = 1;
    if (c.ZhiNan == nullptr)
        return;
    const int seat = BitIndex(seatBit);
    if (seat < kSeatCount)
        LoadResourcePicture(c.pictures, *c.ZhiNan, table.ids.CompassPics[seat]);
    c.ZhiNan->show();
}
