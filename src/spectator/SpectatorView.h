#pragma once

#include <array>
#include <cstdint>

#include "spectator/SpectatorContext.h"
#include "spectator/SpectatorState.h"

class ClientCore;
class HandResults;
class SoundPlayer;
struct LinkState;

// The spectator view's calls into the sound and the result windows of the client.
class SpectatorOutletsLink final : public SpectatorOutlets {
public:
    SpectatorOutletsLink(LinkState& link, SoundPlayer& sound, HandResults& results)
        : link_(link)
        , sound_(sound)
        , results_(results)
    {
    }
    void PlayVoice(int seat, const QString& item) override;
    void ShowResultSeat(int seat, const QString& nickname, int avatarIndex) override;
    void MarkWinner(int seat) override;

private:
    LinkState& link_;
    SoundPlayer& sound_;
    HandResults& results_;
};

// The table as a spectator sees it: the four players seated around the watched one, and the
// deals, draws, discards and claims of every seat, every hand standing face down. After a table
// restore, in either mode, it also lays the tiles already discarded face down in the rivers.
// The operations work on the client's table state and controls. Failure policy: an operation
// that meets a slot, image or list entry out of range (or no watched player among the arrivals)
// runs the game-flow failure path itself (restore the lobby window, end the program) and returns
// false; the caller then stops handling the message and must not run the failure path again.
class SpectatorView {
public:
    SpectatorView(ClientCore& client, SoundPlayer& sound, HandResults& results);
    SpectatorView(const SpectatorView&) = delete;
    SpectatorView& operator=(const SpectatorView&) = delete;

    SpectatorState state;

    // Stores a player-arrival frame in the first free slot of MemberFrames. Returns the slot taken
    // (0-3), or -1 when all four are taken and the frame was not stored.
    int StoreMemberFrame(const MessageFrame& frame);

    // Seats the four buffered players around the watched one, marks the dealer, sets the wall
    // cursors from the dealer and the two dice of the table restore, and shows every seat's
    // avatar, name, gold and level (on the result sheet and the history board too).
    bool ApplyTableMembers(uint8_t restoreDealer, const std::array<int16_t, 2>& restoreDice);

    // Stands `count` tiles (4 for a deal, 1 for a draw) in the hand of seat bit `seat`, face down;
    // the watched seat's tile codes are kept in its slots. A draw takes tiles[3].
    bool WatchDrawTiles(uint8_t seat, int count, const std::array<int16_t, 4>& tiles);

    // Turns the last concealed tile of seat bit `seat` face up as the discard `tile` and lays it
    // in the seat's river (shown enlarged in the middle for a second once the view is live).
    bool WatchDiscard(uint8_t seat, int16_t tile);

    // Announces the claim `action` of seat bit `seat` and lays out its meld from `tiles`
    // (the claim result's three tiles).
    bool WatchClaim(int16_t action, uint8_t seat, const std::array<int16_t, 3>& tiles);

    // Lays the rivers of a restored table as lying backs: startTileCounts[rel] tiles for each
    // relative seat, from the wall images after those the restore used, while
    // StartTileCounter does not pass startTileLimit.
    bool WatchLayStartTiles(const std::array<int16_t, 4>& startTileCounts, int16_t startTileLimit);

private:
    SpectatorContext Context();

    ClientCore& client_;
    SpectatorOutletsLink outlets_;
};
