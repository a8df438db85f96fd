#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "model/TableState.h"

// The identity of a seat on the result sheet: the player's nickname and the decimal text of the
// seat's avatar index (0-19 into AvatarPics). Set whenever the seat's user information arrives.
struct ResultSeat {
    QString name;
    QString PicIndex;
};

// The hand-wide result values beside the round result table of TableState (RoundResult, Gains,
// InitialGold, BaoHu, BaoHuSeat, WinnerSeat live there): what the settlement and result frames
// carry for the result sheet, the running totals of the history board and the seat identities.
struct ResultState {
    int32_t RoomBaseGold = 0;   // the room's base stake, at the head of every column
    uint8_t SettleFlag = 0;     // not 0: the sheet leaves out the winner-note row
    uint8_t FeePercent = 0;     // percent taken off in the cap test
    QString WinnerNote;         // printed in the column of every seat that gained
    std::array<double, kSeatCount> Totals{}; // per seat, over the hands since the last log-in answer
    std::array<ResultSeat, kSeatCount> ResultSeats{};
};
