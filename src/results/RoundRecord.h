#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "model/PictureLoading.h"
#include "results/ResultState.h"

class Score;
struct ResourceIdTables;

// The round-record file: one INI section "juNum:<hand>" per hand whose result window was shown,
// holding the seat names and avatar indexes, every line of the eight result lists and the text
// colours of the four seat columns, so that any hand of the table can be reopened as it was shown.

// The most lines a recorded list may hold when it is read back; a larger count marks the record
// as damaged.
inline constexpr int kMaxRecordedLines = 1000;

// Writes the result window's current content as the record of hand `handNo`.
void SaveRoundRecord(const Score& score, const std::array<ResultSeat, 4>& seats, const QString& file, int16_t handNo);

// Refills the result window from the record of hand `handNo` (0 loads nothing): names (red) and
// avatars, then the lists (black) until the first list without a readable count, then the
// colours of the seat columns when every list was read. Lines come back without the blanks at
// their ends; a blank line comes back as one space. Whatever the file lacks or holds damaged is
// skipped, never trusted.
void LoadRoundRecord(Score& score, const ResourceIdTables& ids, const PictureSource& pictures, const QString& file,
                     int16_t handNo);
