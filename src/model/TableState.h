#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The table as the client shows it: the four seats with their tiles, the wall cursors, the wild
// tile, the last discard, the working tile sizes, the per-hand lists and the flags that say where
// the table is in its cycle of hands. One instance is owned by the client object and handed to the
// code that needs it by reference.
//
// Widths follow the protocol's words: Integer fields are int16_t, Long fields int32_t, Byte fields
// uint8_t. Yes/no flags are bool. Everything indexed by seat is indexed by relative seat (0 the
// local or watched player at the bottom, 1 left, 2 opposite, 3 right) unless noted "absolute".
//
// The default member values are those the program starts with (after the start-up's own
// defaults: no last discard, an 8-second turn clock, the start button enabled).

inline constexpr int kSeatCount = 4;
inline constexpr int kSlotCount = 21;       // slots 0-20 of a seat
inline constexpr int kTileImageCount = 112; // the tile images MJ_Image(0-111), one per tile
inline constexpr int kToolbarButtonCount = 9;
inline constexpr int kRoundResultEntries = 161;

// Kind of a TileSlot.
enum SlotKind : int16_t {
    kSlotEmpty = 0,
    kSlotConcealed = 1,
    kSlotChi = 2,
    kSlotPeng = 3,
    kSlotExposedKong = 4,
    kSlotConcealedKong = 5,
    kSlotOneTileKong = 6,
};

// One place for one tile of a seat; copied as one unit.
struct TileSlot {
    int16_t Kind = kSlotEmpty;
    int16_t Tile = 0;        // tile code; 0 none
    int16_t ImageIndex = 0;  // MJ_Image index showing the tile; -1 none (the round reset sets -1)
};

// Everything the table keeps about one seat.
struct SeatRecord {
    QString SeatAccount;        // account name of the seat's player
    double HandScore = 0.0;     // the seat's amount of the hand just settled; > 0 marks the winner
    uint8_t SeatBit = 0;        // absolute seat as a bit 1, 2, 4, 8; 0 while not known
    bool IsDealer = false;
    int16_t NextDiscardX = 0;   // scaled position of the seat's next river tile
    int16_t NextDiscardY = 0;
    int16_t DiscardRowX = 0;    // scaled start of the seat's current river row
    int16_t DiscardRowY = 0;
    int16_t HandX = 0;          // scaled origin of the seat's hand and melds
    int16_t HandY = 0;
    std::array<TileSlot, kSlotCount> Slots{}; // melds at the low indexes, then the concealed tiles
    int16_t MeldTop = 0;        // the next meld takes slots MeldTop - 2 to MeldTop
    int16_t HandStart = 0;      // first concealed slot
    int16_t HandCount = 0;      // concealed tiles: Slots[HandStart] .. Slots[HandStart + HandCount - 1]
    int16_t WildCount = 0;      // wild tiles at the head of the local player's sorted row
    int16_t RedKongCount = 0;   // one-tile kongs of the red dragon laid by the seat
    int16_t OneTileKongCount = 0; // one-tile kongs of the wild tile laid by the seat
};

// Flags of the prop plug-in link that the table resets and the layout clear.
struct PropResultFlags {
    bool PropExitAtEnd = false;   // the next result display shuts the plug-in down
    int16_t PropAfterResult = 0;  // how the plug-in was left after the last result
    bool UsePropResult = false;   // the result is shown through the plug-in's result window
    bool PropsHidden = false;     // the props were hidden for this hand
};

struct TableState {
    // ---- Layout scale: 1.0, or 800/1024 and 600/768 on a screen below 1024x768; set once at
    // start-up. Design x values and widths are multiplied by ScaleX, y values and heights by ScaleY.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    // ---- Seats
    std::array<SeatRecord, kSeatCount> SeatTable{};

    // ---- Wall, tiles and discards
    int16_t WallFront = 0;        // next image of a normal draw; then (WallFront + 1) mod 112
    int16_t WallBack = 0;         // next image of a kong replacement draw
    bool DrawFromFront = false;   // the next drawn tile's image comes from WallFront
    int16_t WildTile = 0;         // low byte of the wild tile's code; 0 or less: none yet
    int16_t IndicatorTile = 0;    // low byte of the face-up indicator tile's code
    int16_t IndicatorImage = 0;   // image turned face up as the indicator after a table restore
    int16_t StartTileCounter = 0; // face-down tiles restored at the front of the wall (table restore)
    int16_t LastDiscardTile = 0;  // the tile a claim takes
    int16_t LastDiscardImage = -1; // image showing the last discard; -1 none
    uint8_t LastDiscarder = 0;    // relative seat of the last discarder
    int16_t LastDiscardLeft = 0;  // river place the last discard took (spectator view)
    int16_t LastDiscardTop = 0;
    bool ClaimPending = false;    // a claim took the last discard: the next arrival leaves the river alone
    int16_t BlinkPrevImage = -1;  // image that blinked last; -1 none
    std::array<int16_t, kSeatCount> TileW{}; // working tile size per seat, scaled whole pixels
    std::array<int16_t, kSeatCount> TileH{};

    // ---- Per-hand lists
    std::array<std::array<int16_t, kSlotCount>, 3> RevealedTiles{}; // seats 1-3 (index seat - 1)
    std::array<std::array<int16_t, kSlotCount>, kSeatCount> FlaggedTiles{};
    std::array<int16_t, kSeatCount> FlaggedCounts{};
    std::array<int16_t, 24> RightDiscardImages{};
    int16_t RightDiscardCount = 0;
    // Per seat: entries 0-3 red-dragon one-tile kong images, 4-7 wild-tile ones, in the order laid.
    std::array<std::array<int16_t, 8>, kSeatCount> OneTileKongImages{};
    std::array<int16_t, 16> ConcealedKongImages{};
    std::array<int16_t, 16> ConcealedKongTiles{};
    std::array<uint8_t, 16> ConcealedKongViews{};
    uint8_t ConcealedKongCount = 0;
    std::array<int16_t, 5> WallRevealTiles{};
    std::array<int16_t, 5> WallRevealImages{};
    uint8_t WallRevealCount = 0;
    std::array<std::array<int16_t, 4>, 16> KongKinds{}; // 1 exposed, 2 one-tile, 3 concealed
    std::array<int16_t, 16> KongTiles{};
    int16_t KongCount = 0;
    std::array<int16_t, kSeatCount> HandSlotBase{}; // entry 0: slot origin of the local hand's x
    std::array<QString, kSeatCount> SeatNames{};    // by absolute seat, from the seat-name message

    // ---- Hand results kept beside the seats (filled from the settlement and result frames)
    std::array<std::array<int16_t, kRoundResultEntries>, kSeatCount> RoundResult{};
    std::array<double, kSeatCount> Gains{};
    std::array<double, kSeatCount> InitialGold{};
    int16_t BaoHuSeat = 0;        // the relative seat that pays all on a pay-all result
    bool BaoHu = false;           // a pay-all result is shown
    int16_t WinnerSeat = 0;       // relative seat of the hand's winner; -1 none
    int16_t HuVoice = 0;          // hu type 0-10 of the last hu frame
    bool ClaimVoiceOverride = false; // the next peng or kong voice is the hu-style one

    // ---- Round and table flags
    bool WatchMode = false;       // spectator mode for the whole run
    bool InGame = false;          // a hand is in progress
    bool HandRunning = false;     // a hand is running, for the toolbar
    int16_t HandBegun = 0;        // 1 once a hand has started at this table
    int16_t HandNo = 0;           // hands started since the client entered the table
    bool HandStartMark = false;   // set at hand start
    bool RoundPrepared = false;   // the per-hand resets already ran for the coming hand
    int16_t SetupCounter = 0;     // setup messages counted for the seat draw
    bool SeatDrawPending = false; // the seat-draw animation is due
    int16_t HandOverFrames = 0;   // settlement frames (code 9) received for this hand
    int16_t HuResultFrames = 0;   // result frames (code 17) received for this hand
    bool CanDiscard = false;      // the local player may discard now
    bool ActionSent = false;      // an action frame was already sent for the current prompt
    int16_t Oper_Mode = 0;        // 0 prompt received, 1 claim button, 2 tile or table click, 3 time-out
    bool TableUpdateIdle = false; // no seat-state or member update is running
    bool CountdownSuppress = false; // the result sheet skips its auto-continue countdown
    bool WealthDouble = false;    // wealth doubling is in force
    QString WealthText;           // the wealth multiplier as shown, for the result sheet
    std::array<int32_t, kSeatCount> WealthFactor{}; // per seat; 0 none
    bool DiceDouble = false;      // dice doubling is in force for the hand
    std::array<bool, kToolbarButtonCount> ButtonLatch{}; // per toolbar button: latched
    std::array<bool, kToolbarButtonCount> ButtonHover{}; // per toolbar button: hover picture shown
    std::array<QString, kSeatCount> SavedVoiceStyle{};   // copy of each seat's voice style

    // ---- Other shared flags and counters
    int16_t TurnSeconds = 8;      // start value of the turn clock
    int16_t Countdown = 0;        // seconds left on the countdown label Number
    bool AutoOnTimeout = false;   // the running turn clock is the local player's
    int16_t TimeoutCount = 0;     // consecutive turn time-outs of the local player
    int16_t TimeoutLimit = 0;     // time-outs after which the boss key applies itself; 0 never
    bool BossHidden = false;      // the window is hidden by the boss key
    bool Online = false;          // logged in at the game server
    bool LoginInProgress = false; // a log-in or reconnect is under way
    bool ReconnectAllowed = false; // the link watch may open the reconnect dialog
    bool Reconnected = false;     // the last reconnect was accepted
    bool StartEnabled = true;     // the start button may be pressed
    bool GameOver = false;        // the start button returns to the lobby instead of readying
    int16_t PlayersSeen = 0;      // players seated at the table so far
    std::array<QString, 3> OtherSeatNames{}; // seats 1-3 (index seat - 1)
    bool HoldCmd21 = false;       // a table-members frame stays at the head of the receive ring
    bool BubblesEnabled = false;  // speech bubbles are shown
    int16_t BubbleSeat = 0;       // the bubble the scheduler hides next
    int16_t BlinkCount = 0;       // blink steps left for the last discard
    int16_t ChatBlink = 0;        // blinks left for the chat button
    bool ShuffleOn = false;       // the server seats the players at random
    bool ShufflePending = false;  // a seat shuffle is to be shown when the player readies
    bool Shuffling = false;       // the shuffle display is up
    int32_t MyUserNumber = 0;     // the local user's number from the seated seat-state frame

    // ---- Flags of the prop plug-in link cleared by the resets and the layout
    PropResultFlags prop;
};

// Resets the seat records and the per-hand lists for a new hand (slot kinds and images, meld and
// hand cursors, wild tile, winner, the hand's result entries). Slot tile codes stay until
// ResetHandState clears them.
void ResetRoundData(TableState& state);

// ResetRoundData, and HandBegun back to 0: used when a table is left or entered anew.
void ResetRoundDataFull(TableState& state);

// The wealth multiplier shown on the table: the smallest positive WealthFactor, 0 when none is.
int32_t MinWealthFactor(const TableState& state);
