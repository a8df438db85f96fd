/*
 * Builds the local player's claim requests. Each sender except hu checks the slot indexes it will
 * touch, copies the concealed tiles it takes into the meld slots from MeldTop - 2 up, sends one
 * claim frame, and sets ActionSent. The frame carries the action and three tile words under the
 * local seat's bit. Peng finds its own pair through FindPengPair; chi and the kongs take slot
 * indexes from the caller. Both TilesMatch and FindPengPair treat any two honours as the same
 * tile.
 */
#include "play/ClaimRequests.h"

#include <initializer_list>

#include "model/TileCodes.h"
#include "net/MessageFrame.h"
#include "net/NetContext.h"
#include "net/SendQueue.h"
#include "play/PlayContext.h"

namespace {

bool IsHonour(int16_t tile)
{
    return SuitBit(tile) == kHonours;
}

bool SlotsInRange(std::initializer_list<int> indexes)
{
    // Every listed index must lie in 0 to kSlotCount - 1; an empty list passes.
    for (int s : indexes)
        if (s < 0 || s >= kSlotCount)
            return false;
    return true;
}

// A tile as a claim request carries it: bits 12-15 cleared, bit 13 set.
int16_t TileWord(int16_t tile)
{
    // For example, 0x1234 keeps its low twelve bits as 0x0234, then gains 0x2000 to give 0x2234.
    return static_cast<int16_t>((tile & 0xFFF) | 0x2000);
}

void SendClaim(PlayContext& c, int16_t action, int16_t first, int16_t second, int16_t third)
{
    // The request goes out through SendCommand with the link and the job queue; the seat field is
    // the local seat's bit.
    MessageHeader request;
    request.code = kCodeClaim;
    request.seat = c.table.SeatTable[0].SeatBit;
    request.value = {action, first, second, third};
    SendCommand(c.link, c.jobs, request);
}

// Copies concealed slots into the meld slots MeldTop - 2 on, giving each the meld's kind.
void PrepareMeld(SeatRecord& seat, std::initializer_list<int> from, int16_t kind)
{
    // With MeldTop 5 and from {7, 8, 9}, slots 7, 8 and 9 land in slots 3, 4 and 5.
    int to = seat.MeldTop - 2;
    for (int s : from) {
        seat.Slots[to] = seat.Slots[s];
        seat.Slots[to].Kind = kind;
        ++to;
    }
}

// The exposed and concealed kongs: three concealed tiles from slot i, listed from the last.
bool SendGroupKong(PlayContext& c, int i, int16_t kind, int16_t action)
{
    SeatRecord& seat = c.table.SeatTable[0];
    const int m = seat.MeldTop;
    // Checking i and i + 2 covers i + 1 between them; m - 2 and m bound the three meld slots.
    if (!SlotsInRange({i, i + 2, m - 2, m}))
        return false;
    PrepareMeld(seat, {i, i + 1, i + 2}, kind);
    SendClaim(c, action, TileWord(seat.Slots[m].Tile), TileWord(seat.Slots[m - 1].Tile),
              TileWord(seat.Slots[m - 2].Tile));
    c.table.ActionSent = true;
    return true;
}

} // namespace

bool TilesMatch(int16_t a, int16_t b)
{
    // Equal codes match in any suit; for honours the codes need not be equal.
    return a == b || (IsHonour(a) && IsHonour(b));
}

int FindPengPair(const SeatRecord& seat, int16_t tile)
{
    // The loop stops at the second-to-last concealed slot so that s + 1 stays in the row; with
    // fewer than two concealed tiles it does not run.
    for (int s = seat.HandStart; s <= seat.HandStart + seat.HandCount - 2; ++s) {
        // A row lying outside the slots ends the search as "no pair" instead of reading past the
        // array.
        if (s < 0 || s + 1 >= kSlotCount)
            return -1;
        const int16_t a = seat.Slots[s].Tile;
        const int16_t b = seat.Slots[s + 1].Tile;
        if ((a == b && a == tile) || (IsHonour(tile) && IsHonour(a) && IsHonour(b)))
            return s;
    }
    return -1;
}

bool SendChi(PlayContext& c, int i, int j)
{
    TableState& t = c.table;
    SeatRecord& seat = t.SeatTable[0];
    const int m = seat.MeldTop;
    if (!SlotsInRange({i, j, m - 2, m}))
        return false;
    PrepareMeld(seat, {i, j}, kSlotChi);
    // The third chi slot is the last discard itself, of kind chi. The request lists the meld from
    // m - 2 up to m.
    seat.Slots[m] = TileSlot{kSlotChi, t.LastDiscardTile, t.LastDiscardImage};
    SendClaim(c, kActionChi, TileWord(seat.Slots[m - 2].Tile), TileWord(seat.Slots[m - 1].Tile),
              TileWord(seat.Slots[m].Tile));
    t.ActionSent = true;
    return true;
}

bool SendPeng(PlayContext& c, int16_t tile)
{
    TableState& t = c.table;
    SeatRecord& seat = t.SeatTable[0];
    // Only the low byte is kept as the tile code, for both the pair search and the meld slot.
    const int16_t claimed = static_cast<int16_t>(tile & 0xFF);
    const int m = seat.MeldTop;
    const int p = FindPengPair(seat, claimed);
    // Both checks run before PrepareMeld, so a peng that fails leaves the seat's slots untouched.
    if (p < 0 || !SlotsInRange({m - 2, m}))
        return false;
    PrepareMeld(seat, {p, p + 1}, kSlotPeng);
    seat.Slots[m] = TileSlot{kSlotPeng, claimed, t.LastDiscardImage};
    SendClaim(c, kActionPeng, TileWord(seat.Slots[m].Tile), TileWord(seat.Slots[m - 1].Tile),
              TileWord(seat.Slots[m - 2].Tile));
    t.ActionSent = true;
    return true;
}

bool SendExposedKong(PlayContext& c, int i)
{
    return SendGroupKong(c, i, kSlotExposedKong, kActionExposedKong);
}

bool SendConcealedKong(PlayContext& c, int i)
{
    return SendGroupKong(c, i, kSlotConcealedKong, kActionConcealedKong);
}

bool SendOneTileKong(PlayContext& c, int i)
{
    SeatRecord& seat = c.table.SeatTable[0];
    const int m = seat.MeldTop;
    if (!SlotsInRange({i, m - 2}))
        return false;
    PrepareMeld(seat, {i}, kSlotOneTileKong);
    // Only the declared tile is sent, in the third word; the first two are zero. The holding slot
    // MeldTop - 2 keeps the declared tile's record for ShowOwnOneTileKong.
    SendClaim(c, kActionOneTileKong, 0, 0, TileWord(seat.Slots[m - 2].Tile));
    c.table.ActionSent = true;
    return true;
}

void SendHu(PlayContext& c)
{
    // Hu carries no tiles, checks no slots, and leaves ActionSent as it was.
    SendClaim(c, kActionHu, 0, 0, 0);
}
