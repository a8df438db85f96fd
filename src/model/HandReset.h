#pragma once

struct TableContext;
struct TableControls;

// True once the table's controls are all created (the window layout, InitTableLayout and
// InitTableControls have run); the per-hand procedures work only on a complete table.
bool TableIsLaidOut(const TableControls& controls);

// Clears the tiles for a new hand: the tile sizes, the 112 tile images (hidden, no picture), the
// slots' tile codes, the claim buttons (disabled, hidden), the flagged-tile and kong lists, the
// seat names, the wild-tile picture and, outside spectator mode, the dealer wind. Returns false,
// doing nothing, when the table is not laid out.
bool ResetHandState(TableContext& table);

// Clears the table around the tiles and lays the wall out again (hidden): hides the tile images,
// the turn clock, the claim buttons, the compass, the dealer marks, the bubbles, the claim word,
// the choosers, the chat history and the multiplier displays (the wealth display only while
// wealth doubling is off); sets the seat anchors; clears the pay-all and prop result flags; shows
// the prop warehouse on top. Returns false, doing nothing, when the table is not laid out.
bool ResetTableDisplay(TableContext& table);
