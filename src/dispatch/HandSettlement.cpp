/*
 * Turns each seat's settlement frame into that seat's hand score, counting the frames until a
 * hand's four have arrived. SettlementAmount decodes the signed amount. From the first frame on,
 * HandleHandOver holds back the plug-in's outgoing frames and the player-left message. Only after
 * the fourth frame does it check whether every score is zero and show the drawn-hand result. The
 * count is kept in TableState::HandOverFrames, so all four frames of one hand must arrive before
 * the next hand's frames.
 */
#include "dispatch/HandSettlement.h"

#include "dispatch/DispatchContext.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/MainWindowState.h"
#include "model/TableState.h"
#include "net/LinkState.h"
#include "props/PropHost.h"
#include "results/HandResults.h"

namespace {

constexpr int kAmountByte = 16;
constexpr int kFeePercentByte = 26;
constexpr int kFramesPerHand = 4;

} // namespace

double SettlementAmount(const MessageFrame& frame, int16_t signSwitch)
{
    // Bit 7 of byte 23, the most significant byte, is the sign. A negative value is read as its
    // inverted bytes, then turned into -(x + 1). For example, eight bytes of 0xFF invert to 0 and
    // give -1, which a sign switch of 0 turns into 1.
    const bool negative = (frame[kAmountByte + 7] & 0x80) != 0;
    double amount = 0;
    for (int i = 7; i >= 0; --i) {
        const uint8_t byte = frame[kAmountByte + i];
        amount = amount * 256 + (negative ? 255 - byte : byte);
    }
    if (negative)
        amount = -(amount + 1);
    return signSwitch == 0 ? -amount : amount;
}

void HandleHandOver(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    d.main.HoldSend129 = true;
    d.main.HoldSend386 = true;
    d.main.HeldFrame129.fill(0);
    d.main.HeldFrame386.fill(0);
    table.HoldCmd21 = true;
    const int seat = RelativeSeatOf(d, info.seat);
    table.HandRunning = false;
    d.results.ClearSeatColumns(seat);
    table.SeatTable[seat].HandScore = SettlementAmount(d.link.Packet, info.value[1]);
    if (++table.HandOverFrames >= kFramesPerHand) {
        table.HandOverFrames = 0;
        bool drawn = true;
        for (const SeatRecord& record : table.SeatTable)
            drawn = drawn && record.HandScore == 0;
        if (drawn) {
            d.results.ShowResultSeats();
            if (!d.props.PropHandOver(true))
                d.results.ShowDrawnHandSheet();
            table.HoldCmd21 = false;
        }
    }
    d.results.state.FeePercent = d.link.Packet[kFeePercentByte];
}
