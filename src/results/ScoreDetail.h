#pragma once

#include <QStringList>

#include <array>

struct TableState;

// The four seat columns of the result sheet, as lines.
using ResultColumns = std::array<QStringList, 4>;

// Appends the score breakdown of a won hand to the four seat columns: the hand types, how the
// hand was won and who discarded the winning tile, the fan lines, the 20-zui and 100-zui items,
// the dealer, the base fan and the kongs. The winner's column carries the items; the other
// columns get filler lines so that the rows stay side by side. Reads WinnerSeat, BaoHu, BaoHuSeat
// and the round result table; writes nothing else. Without a winner seat 0-3 it adds nothing.
void ShowScoreDetail(const TableState& table, ResultColumns& columns);
