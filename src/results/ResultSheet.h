#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct ResultContext;

// The result sheet of a won hand: turns the round result table into the four columns of Score
// (room stake, initial gold, breakdown, subtotal block, cap mark, winner note, final score and
// the prop plug-in's lines), applies the hand to the players' records (gold, wins, losses, points,
// title), refreshes the seat labels, adds a row to the history board, shows the sheet over the
// table (unless the main window is minimised), offers the next hand with the start clock (not in
// spectator mode, nor while CountdownSuppress is set), records the hand and ends the plug-in's
// part when that was asked for.
void ShowHandSettlement(ResultContext& c);

// The cap test of a seat: a winner who got less than the hand was worth (the dice multiplier times
// the hand score times the wealth multiplier, less the fee) was held by the gold cap, unless some
// player's gold is used up. Only with dice doubling on. A multiplier text that is not a whole
// number in range gives no mark; no wealth multiplier yet (an empty text) counts as 1.
struct CapTest {
    bool diceDouble;
    QString diceMultiplier;
    QString wealthMultiplier;
    double handScore;
    double gain;
    int feePercent;
    bool someoneBroke; // some player's gold stands at exactly 0
};
bool HeldByCap(const CapTest& test);

// A line of the prop plug-in: the text ends with eight characters that give the column's colour
// as a number (decimal, or hexadecimal behind "&H"). A line shorter than eight characters is read
// whole as the number and shown whole. A suffix that is not a number leaves the line whole and
// gives no colour; a number outside 0-16777215 gives no colour.
struct PropLine {
    QString text;
    std::optional<int32_t> color;
};
PropLine ReadPropLine(const QString& entry);
