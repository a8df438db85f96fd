/*
 * Routes each server frame to its handler. The constructor binds one DispatchContext to the
 * client's parts and the given services, and every handler then works on that same object. Changes
 * a handler makes therefore persist between frames in the referenced structs and in DispatchState.
 * Each HandleMessage records the echo token first and then switches on the frame code. The
 * destructor deletes a notice dialog that is still open.
 */
#include "dispatch/Dispatcher.h"

#include "dispatch/ClaimResult.h"
#include "dispatch/GoldChanges.h"
#include "dispatch/HandResultFrames.h"
#include "dispatch/HandSettlement.h"
#include "dispatch/HandStart.h"
#include "dispatch/LoginAnswers.h"
#include "dispatch/MessageCodes.h"
#include "dispatch/PlayerArrival.h"
#include "dispatch/PlayerLeft.h"
#include "dispatch/PluginRoad.h"
#include "dispatch/RevealMessage.h"
#include "dispatch/SeatNames.h"
#include "dispatch/SeatState.h"
#include "dispatch/ServerNotice.h"
#include "dispatch/TableRestore.h"
#include "dispatch/TileMessages.h"
#include "dispatch/TurnPrompt.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "net/LinkState.h"

void TakeEchoToken(LinkState& link)
{
    // A reconnect answer leaves EchoToken untouched, so the token taken from an earlier frame
    // stays in place.
    if (link.Packet[3] == MsgReconnectAnswer)
        return;
    link.EchoToken[0] = link.Packet[kTokenOffset];
    link.EchoToken[1] = link.Packet[kTokenOffset + 1];
}

// client.link and client.input are dereferenced here, so they must already exist. state is
// declared before context, so the reference bound to it names an object that is already built.
Dispatcher::Dispatcher(ClientCore& client, DispatchServices services)
    : context{client,
              services.sound,
              services.props,
              services.results,
              services.play,
              services.spectator,
              client.net,
              client.tableContext,
              client.input->context,
              client.table,
              *client.link,
              client.jobs,
              client.main,
              client.input->state,
              client.input->prop,
              client.form->table,
              *client.form,
              state}
{
    client.seams.dispatcher = this;
}

// The notice dialog works on the client's link: it goes with the dispatcher.
Dispatcher::~Dispatcher() { delete state.Notice.data(); }

void Dispatcher::HandleMessage(LinkState& link, MessageHeader& info)
{
    // The token is taken before the switch, so frames that are ignored or passed to the plug-in
    // update it as well.
    TakeEchoToken(link);
    DispatchContext& d = context;
    // Each case runs one handler and breaks. The only fall-through is MsgNothing into MsgChat, and
    // both do nothing.
    switch (info.code) {
    case MsgNothing:
    case MsgChat:
        break; // the chat line was handled when the frame was read
    case MsgDeal:
        HandleDeal(d, info);
        break;
    case MsgDiscard:
        HandleDiscard(d, info);
        break;
    case MsgHandStart:
        HandleHandStart(d, info);
        break;
    case MsgDraw:
        HandleDraw(d, info);
        break;
    case MsgTurnPrompt:
        HandleTurnPrompt(d, info);
        break;
    case MsgClaim:
        HandleClaimResult(d, info);
        break;
    case MsgHandOver:
        HandleHandOver(d, info);
        break;
    case MsgWildTile:
        HandleWildTile(d, info);
        break;
    case MsgReveal:
        HandleReveal(d, info);
        break;
    case MsgWinResult:
        HandleWinResult(d, info);
        break;
    case MsgRestoreSeat:
        HandleRestoreSeat(d, info);
        break;
    case MsgRestoreTable:
        HandleRestoreTable(d, info);
        break;
    case MsgSeatName:
        HandleSeatName(d);
        break;
    case MsgSeatState:
        HandleSeatState(d, info);
        break;
    case MsgLogin:
        HandleLogin(d, info);
        break;
    case MsgUserInfo:
        HandleUserInfo(d, info);
        break;
    case MsgPlayerLeft:
        HandlePlayerLeft(d);
        break;
    case MsgServerNotice:
        HandleServerNotice(d);
        break;
    case MsgSeatReady:
        HandleSeatReady(d, info);
        break;
    case MsgReconnectAnswer:
        HandleReconnectAnswer(d, info);
        break;
    case MsgGoldChange:
        HandleGoldChange(d);
        break;
    case MsgPlayerGoldChange:
        HandlePlayerGoldChange(d);
        break;
    case MsgPropResult:
        HandlePropResult(d);
        break;
    default: // MsgPropNotice, MsgPropCommand and every code without a handler
        PassToPlugin(d);
        break;
    }
}
