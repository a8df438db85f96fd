/*
 * Forwards each table routine and claim request to the free function of the same name, giving it a
 * PlayContext built fresh for that call from the client's table, network, input state and seams,
 * the hand results and one scratch image. The four table routines and ChooseKong end in Finish,
 * which runs the game-flow failure path when the routine set c.failed. ChooseChi and the send
 * requests drop their context without looking at c.failed.
 */
#include "play/TablePlay.h"

#include "mainwindow/ClientCore.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "play/ClaimRequests.h"
#include "play/ClaimResult.h"
#include "play/Choosers.h"
#include "play/Discards.h"
#include "play/PlayContext.h"
#include "play/Reveal.h"
#include "play/TileArrival.h"

// The scratch image is made once here, and every context built later is handed that same image.
TablePlay::TablePlay(ClientCore& client, HandResults& results)
    : client_(client)
    , results_(results)
    , scratchImage_(std::make_unique<ImageControl>(nullptr, true))
{
    // From here on the main window's claim buttons and choosers call the TablePlaySeam members
    // below.
    client_.input->seams.play = this;
}

TablePlay::~TablePlay() = default;

PlayContext TablePlay::Context()
{
    // The same client parts go into every context, so one routine sees the table state the
    // previous one left behind.
    return PlayContext(client_.tableContext, client_.net, client_.input->state, client_.input->seams, client_.seams,
                       results_, *scratchImage_);
}

bool TablePlay::Finish(const PlayContext& c)
{
    if (!c.failed)
        return true;
    // Finish is the only place this object runs the failure path, so a caller that gets false must
    // not run it again.
    FailGameFlow(client_.tableContext);
    return false;
}

bool TablePlay::ReceiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    // The leading :: on the next line calls the free function from TileArrival.h rather than this
    // member of the same name.
    PlayContext c = Context();
    ::ReceiveTiles(c, seatBit, count, tiles);
    return Finish(c);
}

bool TablePlay::ShowDiscard(uint8_t seatBit, int16_t tile)
{
    PlayContext c = Context();
    ::ShowDiscard(c, seatBit, tile);
    return Finish(c);
}

bool TablePlay::ApplyClaim(int16_t action, uint8_t seatBit, const std::array<int16_t, 3>& claimTiles)
{
    PlayContext c = Context();
    ::ApplyClaim(c, action, seatBit, claimTiles);
    return Finish(c);
}

// Like the other table routines, the work is done by the free function declared in Reveal.h; this
// member only adds the failure check.
bool TablePlay::RevealHands(uint8_t seatBit, const std::array<int16_t, 4>& tiles)
{
    PlayContext c = Context();
    ::RevealHands(c, seatBit, tiles);
    return Finish(c);
}

void TablePlay::ChooseChi(int16_t tile)
{
    // No Finish here, so an out-of-range index met while choosing does not end the game.
    PlayContext c = Context();
    ::ChooseChi(c, tile);
}

void TablePlay::ChooseKong()
{
    PlayContext c = Context();
    ::ChooseKong(c);
    // The answer is dropped: a seam call returns nothing, and the failure path has already run
    // when Finish says false.
    Finish(c);
}

void TablePlay::SendPeng(int16_t tile)
{
    PlayContext c = Context();
    // The click stopped the turn clock; with no pair for the tile nothing answers the prompt, so
    // the clock runs again for its time-out to pass.
    if (!::SendPeng(c, tile))
        RestartTurnClock(c);
}

void TablePlay::SendHu()
{
    PlayContext c = Context();
    ::SendHu(c);
}

void TablePlay::SendChi(int16_t i, int16_t j)
{
    PlayContext c = Context();
    ::SendChi(c, i, j);
}

void TablePlay::SendOneTileKong(int16_t i)
{
    PlayContext c = Context();
    ::SendOneTileKong(c, i);
}

void TablePlay::SendConcealedKong(int16_t i)
{
    PlayContext c = Context();
    ::SendConcealedKong(c, i);
}

void TablePlay::SendExposedKong(int16_t i)
{
    PlayContext c = Context();
    ::SendExposedKong(c, i);
}
