#pragma once

#include <QString>

#include "net/MessageFrame.h"

struct DispatchContext;
struct MessageHeader;

// The winner note of a result frame, bytes 146-165, up to the first zero byte: a byte of 0x80 or
// more starts a two-byte GBK character (a lead byte at 165 takes byte 166 as its second byte);
// any other byte is the character of that code.
QString WinnerNoteOfFrame(const MessageFrame& frame);

// Code 17, one frame per seat of a won hand: the seat's row of RoundResult and the hand-wide
// values of the result sheet (stake, settle flag, pay-all seat, winner note); the fourth frame
// opens the result sheet, or tells the running plug-in that the hand is over.
void HandleWinResult(DispatchContext& d, const MessageHeader& info);
