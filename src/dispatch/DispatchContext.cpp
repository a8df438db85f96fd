#include "dispatch/DispatchContext.h"

#include "model/TableState.h"
#include "model/TileCodes.h"
#include "net/LobbyLink.h"
#include "net/NetContext.h"
#include "platform/ProgramEnd.h"

void FailDispatch(DispatchContext& d)
{
    if (!RestoreLobbyWindow(d.net))
        return;
    d.net.platform.programEnd.End(0);
}

int RelativeSeatOf(const DispatchContext& d, std::uint8_t seatBit)
{
    return RelativeSeat(d.table.SeatTable[0].SeatBit, seatBit);
}
