/*
 * Collects the hu-result frames of a hand. Each frame fills one relative seat's RoundResult row
 * and sets the stake, settle flag, pay-all seat and winner note. After the fourth frame the
 * counter resets, and the settlement is shown unless PropHandOver(false) returns true.
 */
#include "dispatch/HandResultFrames.h"

#include <QByteArray>

#include "dispatch/DispatchContext.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/PropLinkState.h"
#include "model/TableState.h"
#include "net/LinkState.h"
#include "platform/GbkText.h"
#include "props/PropHost.h"
#include "results/HandResults.h"

namespace {

constexpr int kPayAllByte = 66;
constexpr int kNoteFirstByte = 146;
constexpr int kNoteEndByte = 166;
constexpr int kFirstResultEntry = 2;
constexpr int kLastResultEntry = 50;
constexpr int kEntryByteOffset = 14;
constexpr int kFramesPerHand = 4;

} // namespace

QString WinnerNoteOfFrame(const MessageFrame& frame)
{
    QString note;
    int p = kNoteFirstByte;
    // The note uses bytes 146-165 and stops at the first zero. A byte of 0x80 or more starts a
    // two-byte GBK character, so a lead byte at 165 takes its second byte from 166.
    while (p < kNoteEndByte && frame[p] != 0) {
        if (frame[p] >= 0x80) {
            const char pair[2] = {static_cast<char>(frame[p]), static_cast<char>(frame[p + 1])};
            note += DecodeGbk(QByteArray(pair, 2));
            p += 2;
        } else {
            note += QChar(frame[p]);
            p += 1;
        }
    }
    return note;
}

void HandleWinResult(DispatchContext& d, const MessageHeader& info)
{
    TableState& table = d.table;
    ResultState& results = d.results.state;
    const MessageFrame& frame = d.link.Packet;
    const int seat = RelativeSeatOf(d, info.seat);
    // The stake is the 32-bit number of the two words; the low word counts unsigned, so a stake of
    // 32768 to 65535 stays positive.
    results.RoomBaseGold = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(info.value[0])) << 16
                                                | static_cast<uint16_t>(info.value[1]));
    table.RoundResult[seat][1] = info.value[3];
    results.SettleFlag = static_cast<uint8_t>(info.value[2]);
    ++table.HuResultFrames;
    // Entries 2-50 come from bytes 16-64; for example, entry 2 comes from byte 16. Entry 1 comes
    // from the header's fourth word, and entry 0 is left as it was.
    for (int k = kFirstResultEntry; k <= kLastResultEntry; ++k)
        table.RoundResult[seat][k] = frame[k + kEntryByteOffset];
    if (frame[kPayAllByte] != 0) {
        table.BaoHu = true;
        table.BaoHuSeat = static_cast<int16_t>(RelativeSeatOf(d, frame[kPayAllByte] & 15));
    }
    results.WinnerNote = WinnerNoteOfFrame(frame);
    if (table.HuResultFrames < kFramesPerHand)
        return;
    table.HuResultFrames = 0;
    if (!d.props.PropHandOver(false))
        d.results.ShowHandSettlement();
}
