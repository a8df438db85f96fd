/*
 * Seats the spectator's table. ApplyTableMembers decodes all four buffered frames and finds the
 * watched player by user number. It takes seat 0's bit from that player's frame and maps every
 * other frame to a relative seat with MemberSeat. It then marks the dealer, sets the wall cursors
 * and calls ShowSeat for each seat. Seat 0's SeatBit must be set before the mapping loop, because
 * MemberSeat measures every other seat against it.
 */
#include "spectator/Seating.h"

#include <QLabel>

#include <algorithm>

#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/SeatDraw.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/Wall.h"
#include "spectator/AvatarPicture.h"
#include "spectator/SpectatorContext.h"
#include "spectator/SpectatorState.h"

namespace {

// The seat bit is kept in the low four bits of this byte of a frame.
constexpr int kSeatByte = 6;

void ShowSeat(SpectatorContext& view, int seat)
{
    TableControls& controls = view.controls();
    const PlayerRecord& player = view.PlayerInfo[seat];
    // A code without a picture number shows the first picture, as an empty code does.
    const int avatarIndex = std::max(AvatarPictureIndex(player.Avatar), 0);
    const int avatar = view.tableContext.ids.AvatarPics[avatarIndex];
    // Each control is checked for null, and a missing one is skipped.
    if (controls.Tou[seat])
        LoadResourcePicture(controls.pictures, *controls.Tou[seat], avatar);
    if (controls.Nid[seat])
        controls.Nid[seat]->setText(QStringLiteral("[") + player.Badge + QStringLiteral("] ") + player.Nickname);
    if (controls.Cash[seat])
        controls.Cash[seat]->setText(QString::number(player.Gold, 'g', 15) + QStringLiteral("金币"));
    if (controls.Level[seat])
        controls.Level[seat]->setText(player.LevelText);
    view.outlets.ShowResultSeat(seat, player.Nickname, avatarIndex);
}

} // namespace

int MemberSeat(uint8_t watched, uint8_t seat)
{
    const int t = watched;
    const int b = seat;
    // Example with watched=2: seat 4 gives 3, seat 8 gives 2 and seat 1 gives 1. A watched bit of
    // 8 wraps round: seat 1 gives 3, seat 2 gives 2 and seat 4 gives 1.
    if (b == 2 * t || (b == 1 && t == 8))
        return 3;
    if (b == 4 * t || t == 4 * b)
        return 2;
    if (t == 2 * b || (b == 8 && t == 1))
        return 1;
    return -1;
}

bool ApplyTableMembers(SpectatorContext& view, uint8_t restoreDealer, const std::array<int16_t, 2>& restoreDice)
{
    TableState& table = view.table();
    std::array<MessageFrame, 4>& frames = view.state.MemberFrames;
    std::array<PlayerRecord, 4> decoded{};
    for (int i = 0; i < 4; ++i)
        ParseUserInfo(decoded[i], frames[i]);

    int watched = -1;
    // The search stops at the first frame whose user number matches.
    for (int i = 0; i < 4 && watched < 0; ++i) {
        if (decoded[i].UserNumber == view.PlayerInfo[0].UserNumber)
            watched = i;
    }
    if (watched < 0) {
        FailGameFlow(view.tableContext);
        return false;
    }

    SeatRecord& bottom = table.SeatTable[0];
    bottom.SeatBit = frames[watched][kSeatByte] & 15;
    bottom.SeatAccount = decoded[watched].Account;
    ShowCompass(view.tableContext);
    // PlayerInfo[0] is replaced only after the search, which compared against its old UserNumber.
    view.PlayerInfo[0] = decoded[watched];
    for (int j = 0; j < 4; ++j) {
        // The mask is written back into each frame. The watched frame maps to -1 against its own
        // bit and is skipped, so seat 0 keeps the values set above.
        frames[j][kSeatByte] &= 15;
        const int seat = MemberSeat(bottom.SeatBit, frames[j][kSeatByte]);
        if (seat < 0)
            continue;
        table.SeatTable[seat].SeatBit = frames[j][kSeatByte];
        table.SeatTable[seat].SeatAccount = decoded[j].Account;
        view.PlayerInfo[seat] = decoded[j];
    }

    for (int seat = 0; seat < kSeatCount; ++seat) {
        // Only the first seat with the dealer's bit is marked, and IsDealer is never cleared here.
        if (table.SeatTable[seat].SeatBit == restoreDealer) {
            table.SeatTable[seat].IsDealer = true;
            PlaceRestoredWallCursors(table, seat, restoreDice[0], restoreDice[1]);
            break;
        }
    }

    // Seats are shown only after every seat has its record.
    for (int seat = 0; seat < kSeatCount; ++seat)
        ShowSeat(view, seat);
    return true;
}
