#pragma once

struct ResultContext;

// The result of a drawn hand (all four hand scores 0). Both add the drawn-hand line "黄庄" to
// every seat column, a row to the history board, record the hand and offer the next hand with the
// start clock (not in spectator mode, nor while CountdownSuppress is set); the sheet is not shown
// while the boss key hides the table. The result lists were emptied by the settlement frames.

// Without the prop plug-in: every seat's final score is 0 gold coins.
void ShowDrawnHandSheet(ResultContext& c);

// While the prop plug-in runs: each seat with plug-in result lines gets them and its prop coins
// (added to its gain, gold and total); then the plug-in's part ends as the dispatcher asked.
void ShowPropSettlement(ResultContext& c);
