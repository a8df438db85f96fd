/*
 * Saves the result window's contents for each hand into one INI section and rebuilds the window
 * from it later. SaveRoundRecord gathers every key of the section first and writes them all in a
 * single call. LoadRoundRecord reads one snapshot of the file, then restores the seats, resets the
 * colours, refills the lists in order and applies the stored colours last. Every number read back
 * is checked against a bound before it is used.
 */
#include "results/RoundRecord.h"

#include <QLabel>
#include <QListWidget>

#include <cmath>
#include <optional>

#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "results/ResultDisplay.h"
#include "model/classIniFile.h"
#include "results/ResultWindowParts.h"
#include "results/Score.h"

namespace {

constexpr int kColumns = 4;

// Keys follow fixed patterns: hand 7 is section "juNum:7", LineKey(2, 5) is "count( 2 )( 5 )" and
// ColorKey(1) is "count( 1 ) ForeColor".
QString Section(int16_t handNo) { return QStringLiteral("juNum:%1").arg(handNo); }
QString NameKey(int i) { return QStringLiteral("name( %1 )").arg(i); }
QString PicIndexKey(int i) { return QStringLiteral("PicIndex( %1 )").arg(i); }
QString CountKey(int i) { return QStringLiteral("count( %1 )").arg(i); }
QString LineKey(int i, int k) { return CountKey(i) + QStringLiteral("( %1 )").arg(k); }
QString ColorKey(int i) { return CountKey(i) + QStringLiteral(" ForeColor"); }

// The whole part of a recorded number within [0, limit]; none when the text is not one.
std::optional<int> ReadBounded(const QString& text, double limit)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The !(value >= 0) form rejects NaN as well as negative numbers. The limit itself is allowed.
    // With a limit of 1000, "12.7" reads as 12, "1000" is accepted and "1000.5" is rejected.
    if (!ok || !(value >= 0) || value > limit)
        return std::nullopt;
    return static_cast<int>(std::floor(value));
}

void LoadSeat(Score& score, const ResourceIdTables& ids, const PictureSource& pictures, const IniFileSnapshot& ini,
              const QString& section, int i)
{
    score.ID[i]->setText(ini.GetIniKey(section, NameKey(i)));
    score.ID[i]->adjustSize();
    LoadAvatar(ids, pictures, *score.Tou[i], ini.GetIniKey(section, PicIndexKey(i)));
}

// Returns false when the list has no readable count: the lists after it are left as they are.
bool LoadList(QListWidget& list, const IniFileSnapshot& ini, const QString& section, int i)
{
    const std::optional<int> count = ReadBounded(ini.GetIniKey(section, CountKey(i)), kMaxRecordedLines);
    if (!count)
        return false;
    // Resizes the list to the stored count before filling it. Missing rows get placeholder items,
    // and surplus rows are taken out and deleted, because takeItem hands ownership of the item
    // back to the caller.
    while (list.count() < *count)
        list.addItem(QStringLiteral(" "));
    while (list.count() > *count)
        delete list.takeItem(list.count() - 1);
    for (int k = 0; k < *count; ++k) {
        const QString line = ini.GetIniKey(section, LineKey(i, k));
        // A missing or empty value is shown as a single space.
        list.item(k)->setText(line.isEmpty() ? QStringLiteral(" ") : line);
    }
    return true;
}

} // namespace

void SaveRoundRecord(const Score& score, const std::array<ResultSeat, 4>& seats, const QString& file, int16_t handNo)
{
    QList<QPair<QString, QString>> keys;
    for (int i = 0; i < kColumns; ++i) {
        keys.append({NameKey(i), seats[i].name});
        keys.append({PicIndexKey(i), seats[i].PicIndex});
    }
    // All eight lists are stored, meaning the four seat columns and the four final-score lines.
    for (int i = 0; i < static_cast<int>(score.State.size()); ++i) {
        const QListWidget& list = *score.State[i];
        keys.append({CountKey(i), QString::number(list.count())});
        for (int k = 0; k < list.count(); ++k)
            keys.append({LineKey(i, k), list.item(k)->text()});
    }
    // Only the four seat columns store a colour. The final-score lists keep whatever colour they
    // already have.
    for (int i = 0; i < kColumns; ++i)
        keys.append({ColorKey(i), QString::number(score.StateColor(i))});
    classIniFile ini(kRoundRecordLimits);
    ini.SetINIFileName(file);
    ini.WriteIniKeys(Section(handNo), keys);
}

void LoadRoundRecord(Score& score, const ResourceIdTables& ids, const PictureSource& pictures, const QString& file,
                     int16_t handNo)
{
    // Hand 0 counts as no hand, so nothing is read and the window is left unchanged.
    if (handNo == 0)
        return;
    const IniFileSnapshot ini(file, kRoundRecordLimits);
    const QString section = Section(handNo);
    for (int i = 0; i < kColumns; ++i)
        LoadSeat(score, ids, pictures, ini, section, i);
    // Colours are reset before any list is read. If loading stops early, the names are red and the
    // seat columns are black.
    for (int i = 0; i < kColumns; ++i) {
        score.SetStateColor(i, kBlack);
        score.SetIdColor(i, kRed);
    }
    for (int i = 0; i < static_cast<int>(score.State.size()); ++i) {
        // Stopping here also skips the stored colours below. Lists after the failed one keep their
        // previous lines.
        if (!LoadList(*score.State[i], ini, section, i))
            return;
    }
    for (int i = 0; i < kColumns; ++i) {
        // Accepts only colours from 0 to 0xFFFFFF. A damaged value leaves the column black.
        const std::optional<int> color = ReadBounded(ini.GetIniKey(section, ColorKey(i)), kLargestColor);
        if (color)
            score.SetStateColor(i, *color);
    }
}
