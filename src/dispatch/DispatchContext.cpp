/*
 * Holds the handlers' shared helpers. These are the failure path, which ends the program after
 * restoring the lobby, the seat conversion relative to the first seat-table entry, and a guarded
 * little-endian read from the current frame.
 */
#include "dispatch/DispatchContext.h"

#include "model/TableState.h"
#include "net/LinkState.h"
#include "model/TileCodes.h"
#include "net/LobbyLink.h"
#include "net/NetContext.h"
#include "platform/ProgramEnd.h"

void FailDispatch(DispatchContext& d) { EndWithLobbyRestored(d); }

void EndWithLobbyRestored(DispatchContext& d)
{
    if (!RestoreLobbyWindow(d.net))
        return;
    d.net.platform.programEnd.End(0);
}

int RelativeSeatOf(const DispatchContext& d, std::uint8_t seatBit)
{
    return RelativeSeat(d.table.SeatTable[0].SeatBit, seatBit);
}

bool ReadSigned32(const DispatchContext& d, int offset, int32_t& value)
{
    const auto& p = d.link.Packet;
    if (p[offset + 3] >= 0x80)
        return false;
    value = static_cast<int32_t>(p[offset] | p[offset + 1] << 8 | p[offset + 2] << 16 | p[offset + 3] << 24);
    return true;
}
