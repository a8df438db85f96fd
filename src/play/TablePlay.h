#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "mainwindow/MainWindowSeams.h"

class ClientCore;
class HandResults;
class ImageControl;
class PlayContext;

// Table play: the seats' tiles in player mode, the local player's claims and choosers, the melds
// of confirmed claims and the end-of-hand reveal.
//
// The dispatcher calls the four table routines below once per server message; the claim buttons
// and choosers of the main window call the claim requests and choosers through TablePlaySeam
// (installed as the input's play seam). The table's state lives in the client's TableState,
// InputState and SchedulerJobs; this object keeps none of it.
//
// Failure policy: the table routines check every slot and image index they take from the table
// state. When one is out of range they run the game-flow failure path themselves (restore the
// lobby window, end the program) and return false; the caller then stops handling the message
// and must not run the failure path a second time. ChooseKong takes the same path. A claim
// request whose slots are out of range sends nothing.
class TablePlay final : public TablePlaySeam {
public:
    TablePlay(ClientCore& client, HandResults& results);
    ~TablePlay() override;
    TablePlay(const TablePlay&) = delete;
    TablePlay& operator=(const TablePlay&) = delete;

    // Tiles arriving for a seat (deal: count 4, tiles in elements 0-3; draw or kong replacement:
    // count 1, the tile in element 3). First moves the discard waiting in the table centre into
    // its discarder's river, then leaves TileW/TileH at the hand-tile sizes and appends the tiles.
    // Only the low byte of each tile is used; the local seat's tiles only.
    bool ReceiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles);

    // A reported discard of any seat (the local one included) in player mode: the voice, the
    // bookkeeping and, for another seat, the tile in the table centre.
    bool ShowDiscard(uint8_t seatBit, int16_t tile);

    // A claim result confirmed by the server (action 4 chi, 8 peng, 16 exposed kong, 32 concealed
    // kong, 64 one-tile kong, 128 hu) for the seat with `seatBit`: the announcement and the meld.
    // `claimTiles` are the three tile fields of the frame, low bytes of tile codes.
    bool ApplyClaim(int16_t action, uint8_t seatBit, const std::array<int16_t, 3>& claimTiles);

    // Up to four revealed tiles of one seat at the end of a hand (the first in element 3, then 2,
    // 1, 0); once every other hand is known the table is laid open. Player and spectator mode.
    bool RevealHands(uint8_t seatBit, const std::array<int16_t, 4>& tiles);

    // TablePlaySeam: the local player's claim requests and choosers.
    void ChooseChi(int16_t tile) override;
    void SendPeng(int16_t tile) override;
    void ChooseKong() override;
    void SendHu() override;
    void SendChi(int16_t i, int16_t j) override;
    void SendOneTileKong(int16_t i) override;
    void SendConcealedKong(int16_t i) override;
    void SendExposedKong(int16_t i) override;

private:
    PlayContext Context();
    // Ends a table routine: the failure path when it met an index out of range.
    bool Finish(const PlayContext& c);

    ClientCore& client_;
    HandResults& results_;
    // Stands in for a tile image whose index is out of range; never shown.
    std::unique_ptr<ImageControl> scratchImage_;
};
