#pragma once

#include <QString>

#include "model/TableContext.h"
#include "net/PlayerRecord.h"

struct SpectatorState;
struct TableControls;
struct TableState;

// What the spectator view asks of the sound and of the result windows.
class SpectatorOutlets {
public:
    virtual ~SpectatorOutlets() = default;
    // While sound is on: the voice item of the player at relative seat `seat`, once, then the
    // main buffer's volume 3000.
    virtual void PlayVoice(int seat, const QString& item) = 0;
    // The name and avatar (an index into AvatarPics) of relative seat `seat` on the result sheet
    // and on the history board, kept as the seat's identity for later sheets and recorded hands.
    virtual void ShowResultSeat(int seat, const QString& nickname, int avatarIndex) = 0;
    // The result sheet's names turn green, the winner's at relative seat `seat` red.
    virtual void MarkWinner(int seat) = 0;
};

// What the spectator view's operations work on, by reference: the table with its controls,
// pictures, platform services and the game-flow failure path; the players; the view's own state;
// and the sound and result windows.
struct SpectatorContext {
    TableContext& tableContext;
    PlayerInfoTable& PlayerInfo;
    SpectatorState& state;
    SpectatorOutlets& outlets;

    TableState& table() const { return tableContext.state; }
    TableControls& controls() const { return tableContext.controls; }
};
