/*
 * Works out the local player's chi and kong choices once the claim buttons are offered. ChooseChi
 * sorts the row and finds rank pairs for the claimed tile. ChooseKong scans the melds, the row and
 * the last discard as far as OperFlags allows. Both store slot numbers in the input state and send
 * a lone choice at once; otherwise they lay choice pictures above the claim buttons and restart
 * the turn clock at half time. Slot lookups through PlayContext set `c.failed`, and each scan
 * stops as soon as it is set.
 */
#include "play/Choosers.h"

#include <QLabel>

#include <algorithm>
#include <array>

#include "mainwindow/InputState.h"
#include "model/HandSorting.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"
#include "net/SchedulerJobs.h"
#include "play/ClaimRequests.h"
#include "play/PlayContext.h"
#include "play/TileSizes.h"

namespace {

// Chooser pictures are 0.8 of the local hand tile, and their rows stand 0.8 of a picture height
// apart.
constexpr double kChooserShrink = 0.8;

// Indices into controls.Operation, in the claim buttons' order.
enum ClaimButton { kChi = 0, kPeng = 1, kKong = 2, kHu = 3, kPass = 4 };

} // namespace

void RestartTurnClock(PlayContext& c)
{
    TableState& t = c.table;
    TableControls& controls = c.controls;
    // Integer halving: 15 turn seconds give a countdown of 7.
    t.Countdown = static_cast<int16_t>(t.TurnSeconds / 2);
    c.jobs.TurnClockOn = true;
    c.jobs.TurnClockTicks = 0;
    controls.Number->setText(QString::number(t.Countdown));
    QPalette palette = controls.Number->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    controls.Number->setPalette(palette);
    controls.Number->show();
    controls.Time_Img->show();
    controls.Time_Img->raise();
    // The number is raised after the clock picture, so it stays on top of it.
    controls.Number->raise();
}

namespace {

// A chooser picture shows a tile as the local player's standing tile, at 0.8 of the hand size,
// `up` picture heights (of 0.8 each) above the claim buttons' row.
void ShowChooserPicture(PlayContext& c, ImageControl& picture, double left, double up)
{
    const TableState& t = c.table;
    const int height = DesignScale::ToPixel(kChooserShrink * t.TileH[0]);
    const int width = DesignScale::ToPixel(kChooserShrink * t.TileW[0]);
    // With `up` 0 the picture sits on the buttons' row. With a pixel height of 40, `up` 1 lifts it
    // 32 pixels higher.
    DesignScale::SetGeometry(picture, left, c.controls.Operation[kChi]->y() - kChooserShrink * height * up, width,
                             height);
    picture.show();
    picture.raise();
    picture.setEnabled(true);
}

void LoadChooserTile(PlayContext& c, ImageControl& picture, int16_t tile)
{
    const int p = TilePicture(kStandingHandView, tile);
    // A picture number outside the table leaves the picture as it was.
    if (p >= 0 && p < kTilePictureCount)
        LoadResourcePicture(c.controls.pictures, picture, c.tableContext.ids.TilePics[p]);
}

// The number of leading concealed slots holding the wild tile.
int LeadingWildTiles(const TableState& t)
{
    const SeatRecord& seat = t.SeatTable[0];
    int count = 0;
    // Counting stops at the first other tile, at the end of the slot array or on a negative start.
    // A wild tile later in the row is not counted.
    for (int s = seat.HandStart; s < seat.HandStart + seat.HandCount && s < kSlotCount; ++s) {
        if (s < 0 || seat.Slots[s].Tile != t.WildTile)
            break;
        ++count;
    }
    return count;
}

enum class KongKind { OneTile, Exposed, Concealed };

struct KongCandidates {
    int count = 0;
    KongKind firstKind = KongKind::OneTile;
};

} // namespace

void ChooseChi(PlayContext& c, int16_t tile)
{
    TableState& t = c.table;
    SetTileSize(t, 0, TileUse::Hand);
    SeatRecord& seat = t.SeatTable[0];
    SortHand(c.tableContext, 0, seat.HandCount);
    seat.WildCount = static_cast<int16_t>(LeadingWildTiles(t));

    // The suit is taken from the second hex digit of the tile code and the rank from the lowest
    // one.
    const int suit = (tile / 16) & 15;
    const int r = tile & 15;
    const int end = std::min<int>(seat.HandStart + seat.HandCount, kSlotCount); // one past the row
    // The search starts after the leading wild tiles, so they are never offered as part of a run.
    int first = std::max<int>(seat.HandStart + seat.WildCount, 0);
    while (first < end && SuitBit(seat.Slots[first].Tile) != suit)
        ++first;

    int pairs = 0;
    if (first < end) {
        // The run of the suit, ranks ascending: the last tile of rank k is at first + total(k) - 1.
        std::array<int, 16> total{};
        // Only the first unbroken run of the suit is counted; counting ends at the first tile of
        // another suit.
        for (int s = first; s < end && SuitBit(seat.Slots[s].Tile) == suit; ++s)
            ++total[Rank(seat.Slots[s].Tile)];
        std::array<int, 16> have = total;
        // Prefix sums. Take ranks 3, 4, 4, 6 and claimed rank 5: total[3]=1, total[4]=3 and
        // total[6]=4. The pair (3,4) then gives slots first+0 and first+2, and (4,6) gives first+2
        // and first+3.
        for (int k = 1; k < 16; ++k)
            total[k] += total[k - 1];
        auto tryPair = [&](int low, int high) {
            if (have[low] == 0 || have[high] == 0)
                return;
            c.input.ChiChoices[2 * pairs] = static_cast<int16_t>(first + total[low] - 1);
            c.input.ChiChoices[2 * pairs + 1] = static_cast<int16_t>(first + total[high] - 1);
            ++pairs;
        };
        // The three runs are tried lowest first. The bounds keep both ranks between 1 and 9, so at
        // most three pairs, or six ChiChoices, are written.
        if (r > 2)
            tryPair(r - 2, r - 1);
        if (r > 1 && r < 9)
            tryPair(r - 1, r + 1);
        if (r < 8)
            tryPair(r + 1, r + 2);
    }

    TableControls& controls = c.controls;
    // A single pair needs no chooser. With no pair the chooser path still runs; it shows nothing
    // but restarts the clock.
    if (pairs == 1) {
        controls.Operation[kChi]->hide();
        SendChi(c, c.input.ChiChoices[0], c.input.ChiChoices[1]);
        return;
    }
    // Chi stays visible; the other claim buttons are hidden and disabled while the player chooses.
    for (int b = kPeng; b <= kPass; ++b) {
        controls.Operation[b]->hide();
        controls.Operation[b]->setEnabled(false);
    }
    for (int k = 0; k < 2 * pairs; ++k) {
        ImageControl& picture = *controls.Chi[k];
        LoadChooserTile(c, picture, seat.Slots[c.input.ChiChoices[k]].Tile);
        const int width = DesignScale::ToPixel(kChooserShrink * t.TileW[0]);
        // Each pair is one row: its lower tile at the Peng button's left, its higher one a picture
        // width to the right, and pair k/2 stacked k/2 rows up.
        ShowChooserPicture(c, picture, controls.Operation[kPeng]->x() + width * (k % 2), k / 2);
    }
    RestartTurnClock(c);
}

void ChooseKong(PlayContext& c)
{
    TableState& t = c.table;
    SeatRecord& seat = t.SeatTable[0];
    TableControls& controls = c.controls;
    const int flags = c.input.OperFlags;
    // Candidates beyond the number of Gang pictures are dropped.
    const int most = static_cast<int>(controls.Gang.size());
    KongCandidates found;
    auto add = [&](int slot, KongKind kind) {
        if (found.count >= most)
            return;
        if (found.count == 0)
            found.firstKind = kind;
        c.input.KongChoices[found.count] = static_cast<int16_t>(slot);
        LoadChooserTile(c, *controls.Gang[found.count], c.Slot(0, slot).Tile);
        ++found.count;
    };
    const int h = seat.HandStart;
    const int n = seat.HandCount;
    if (flags & kActionOneTileKong) {
        // Melds take three slots each from slot 1. A peng whose tile is also in the row gives one
        // candidate, at the first matching row slot.
        for (int s = 1; s <= seat.MeldTop - 5 && !c.failed; s += 3) {
            const TileSlot& meld = c.Slot(0, s);
            if (meld.Kind != kSlotPeng)
                continue;
            for (int k = h; k < h + n && !c.failed; ++k) {
                if (TilesMatch(c.Slot(0, k).Tile, meld.Tile)) {
                    add(k, KongKind::OneTile);
                    break;
                }
            }
        }
    }
    if (flags & kActionExposedKong) {
        const int16_t discard = t.LastDiscardTile;
        // Row slots s and s+2 are compared with the discard, and only the first hit is taken. Any
        // two honours tiles with an honours discard also count.
        for (int s = h; s <= h + n - 3 && !c.failed; ++s) {
            const int16_t a = c.Slot(0, s).Tile;
            const int16_t b = c.Slot(0, s + 2).Tile;
            const bool honours = SuitBit(a) == kHonours && SuitBit(b) == kHonours && SuitBit(discard) == kHonours;
            if ((a == b && a == discard) || honours) {
                add(s, KongKind::Exposed);
                break;
            }
        }
    }
    if (flags & kActionConcealedKong) {
        // Every s whose slot matches slot s+3 is a candidate.
        for (int s = h; s <= h + n - 4 && !c.failed; ++s)
            if (TilesMatch(c.Slot(0, s).Tile, c.Slot(0, s + 3).Tile))
                add(s, KongKind::Concealed);
    }
    if (c.failed)
        return;

    // A lone candidate goes to the sender of its kind, and a failed send sets `c.failed`.
    if (found.count == 1) {
        controls.Operation[kKong]->hide();
        const int k = c.input.KongChoices[0];
        bool sent = false;
        switch (found.firstKind) {
        case KongKind::OneTile:
            sent = SendOneTileKong(c, k);
            break;
        case KongKind::Exposed:
            sent = SendExposedKong(c, k);
            break;
        case KongKind::Concealed:
            sent = SendConcealedKong(c, k);
            break;
        }
        c.failed = !sent;
        return;
    }
    // The Kong button stays. The pictures form one column at the Hu button, candidate k raised k
    // rows, and with no candidate only the clock restarts.
    for (int b : {kChi, kPeng, kHu, kPass})
        controls.Operation[b]->hide();
    for (int k = 0; k < found.count; ++k)
        ShowChooserPicture(c, *controls.Gang[k], controls.Operation[kHu]->x(), k);
    RestartTurnClock(c);
}
