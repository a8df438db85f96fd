#pragma once

#include <cstdint>

#include "net/MessageFrame.h"

// The codes of the messages the game server sends, as the dispatcher routes them. Codes that
// are not named here have no handler of their own and go to the prop plug-in.
enum MsgCode : int16_t {
    MsgDeal = 1,
    MsgDiscard = kCodeDiscard,
    MsgSeatName = kCodeSeatName,
    MsgHandStart = 4,
    MsgDraw = kCodeDraw,
    MsgTurnPrompt = 6,
    MsgClaim = kCodeClaimResult,
    MsgNothing = 8,
    MsgHandOver = 9,
    MsgWildTile = 14,
    MsgReveal = kCodeReveal,
    MsgSeatState = kCodeSeatState,
    MsgWinResult = kCodeHuResult,
    MsgLogin = kCodeLogin,
    MsgChat = kCodeChat,
    MsgUserInfo = 20,
    MsgPlayerLeft = kCodeTableMembers,
    MsgServerNotice = 22,
    MsgSeatReady = 23,
    MsgReconnectAnswer = kCodeReconnectAnswer,
    MsgRestoreSeat = 40,
    MsgRestoreTable = 41,
    MsgPropNotice = 44,
    MsgPropCommand = kCodePropFrame,
    MsgPropResult = 46,
    MsgGoldChange = 91,
    MsgPlayerGoldChange = 92,
};
