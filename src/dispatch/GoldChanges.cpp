#include "dispatch/GoldChanges.h"

#include <QLabel>

#include "dispatch/DispatchContext.h"
#include "dispatch/SeatDisplay.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/WireText.h"

namespace {

constexpr int kSignByte = 16;
constexpr int kAmountFirst = 17;
constexpr int kAmountLast = 24;
constexpr int kNameFirst = 25;
constexpr int kNameLength = 17; // a two-byte character starting at byte 41 ends at byte 42

// The signed amount of bytes 16-24: a sign byte, then an unsigned 64-bit little-endian number,
// accumulated as a double.
double Amount(const MessageFrame& frame)
{
    double amount = frame[kAmountLast];
    for (int i = kAmountLast - 1; i >= kAmountFirst; --i)
        amount = amount * 256 + frame[i];
    return frame[kSignByte] != 0 ? -amount : amount;
}

void ChangeGold(DispatchContext& d, int seat, double amount)
{
    double& gold = d.link.PlayerInfo[seat].Gold;
    gold += amount;
    if (gold < 0)
        gold = 0;
    d.controls.Cash[seat]->setText(GoldText(gold));
}

} // namespace

void HandleGoldChange(DispatchContext& d) { ChangeGold(d, 0, Amount(d.link.Packet)); }

void HandlePlayerGoldChange(DispatchContext& d)
{
    const QString name = LeadByteText(&d.link.Packet[kNameFirst], kNameLength, true);
    for (int seat = 1; seat <= 3; ++seat) {
        if (d.link.PlayerInfo[seat].Account == name) {
            ChangeGold(d, seat, Amount(d.link.Packet));
            return;
        }
    }
}
