#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "model/PictureLoading.h"
#include "platform/IniProfile.h"
#include "results/ResultState.h"

class Score;
struct ResourceIdTables;

// The round-record file: one INI section "juNum:<hand>" per hand whose result window was shown,
// holding the seat names and avatar indexes, every line of the eight result lists and the text
// colours of the four seat columns, so that any hand of the table can be reopened as it was shown.

// The most lines a recorded list may hold when it is read back; a larger count marks the record
// as damaged.
inline constexpr int kMaxRecordedLines = 1000;

// The largest record read or written. A hand's section takes about 3 KiB (four columns of some
// twenty lines); 16 MiB hold some 5,000 hands, more than 80 hours of play at a hand a minute.
// The 16-bit hand counter would allow 32,767 hands (100 MiB), which no table plays and which
// would take seconds to read each time a hand is reopened. The record is written to the file
// under its name itself, never through a symbolic link to another file.
inline constexpr qint64 kMaxRoundRecordBytes = 16 * 1024 * 1024;
inline constexpr ProfileLimits kRoundRecordLimits{kMaxRoundRecordBytes, RegularFile::Links::Refuse};

// Writes the result window's current content as the record of hand `handNo`. Under a name that
// holds anything but a record within kRoundRecordLimits (or nothing), the record is lost.
void SaveRoundRecord(const Score& score, const std::array<ResultSeat, 4>& seats, const QString& file, int16_t handNo);

// Refills the result window from the record of hand `handNo` (0 loads nothing): names (red) and
// avatars, then the lists (black) until the first list without a readable count, then the
// colours of the seat columns when every list was read. Lines come back without the blanks at
// their ends; a blank line comes back as one space. Whatever the file lacks or holds damaged is
// skipped, never trusted; anything but a record within kRoundRecordLimits reads as a missing file.
void LoadRoundRecord(Score& score, const ResourceIdTables& ids, const PictureSource& pictures, const QString& file,
                     int16_t handNo);
