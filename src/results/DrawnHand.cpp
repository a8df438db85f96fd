/*
 * Fills the result sheet for a drawn hand, either plainly or with the prop plug-in's lines. Both
 * forms mark the game over, add the hand's row, put a drawn-hand entry and a final score in each
 * seat's columns, show the sheet unless BossHidden, save the round record, offer the next hand and
 * start the clock unless watching or suppressed. ShowPropSettlement also adds each seat's plug-in
 * lines and coins, updates the cash and total labels, places the sheet over the table and ends the
 * prop round after saving.
 */
#include "results/DrawnHand.h"

#include <QLabel>
#include <QListWidget>

#include "mainwindow/PropLinkState.h"
#include "model/TableControls.h"
#include "model/TextHelpers.h"
#include "results/Hero.h"
#include "results/ResultContext.h"
#include "results/ResultDisplay.h"
#include "results/ResultState.h"
#include "results/ResultWindowParts.h"
#include "results/RoundRecord.h"
#include "results/Score.h"

namespace {

const QString kDrawnHand = QStringLiteral("      黄  庄");
constexpr int kGradeWidth = 9;

// The plug-in's lines of the seat, between two empty lines, and its prop coins.
void AddPropResult(ResultContext& c, int seat, QListWidget& column)
{
    PropLinkState& prop = c.prop;
    // A seat without plug-in text gets no lines and no coins.
    if (prop.PropResultText[seat].isEmpty())
        return;
    column.addItem(QString());
    // Each '|'-separated entry becomes its own row, framed by the empty rows around it.
    column.addItems(prop.PropResultText[seat].split(QLatin1Char('|')));
    column.addItem(QString());
    TakePropCoins(c, seat);
}

void StartClockUnlessSuppressed(ResultContext& c)
{
    if (!c.table.WatchMode && !c.table.CountdownSuppress)
        StartStartClock(c);
}

} // namespace

void ShowDrawnHandSheet(ResultContext& c)
{
    TableState& table = c.table;
    table.InGame = false;
    AddHandRow(c);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        c.score.SetIdColor(seat, kRed);
        c.score.SetStateColor(seat, kBlack);
        c.score.State[seat]->addItem(kDrawnHand);
        c.score.State[seat + kSeatCount]->addItem(QStringLiteral("最终分：0") + kGoldCoins);
        c.hero.Grade[seat]->addItem(PadRight(QStringLiteral("0"), kGradeWidth) + kGoldCoins);
    }
    if (!table.BossHidden)
        c.score.show();
    SaveRoundRecord(c.score, c.results.ResultSeats, c.recordFile, table.HandNo);
    OfferNextHand(c);
    StartClockUnlessSuppressed(c);
}

void ShowPropSettlement(ResultContext& c)
{
    TableState& table = c.table;
    table.InGame = false;
    AddHandRow(c);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        QListWidget& column = *c.score.State[seat];
        column.addItem(kDrawnHand);
        // Zeroed before AddPropResult; the final score below is read after it.
        table.Gains[seat] = 0;
        AddPropResult(c, seat, column);
        const QString gain = MoneyText(table.Gains[seat]);
        // A seat without a cash label is skipped.
        if (QLabel* cash = c.controls.Cash[seat])
            cash->setText(MoneyText(c.players[seat].Gold) + kGoldCoins);
        c.score.State[seat + kSeatCount]->addItem(QStringLiteral("最终分：") + gain + kGoldCoins);
        c.hero.Grade[seat]->addItem(PadRight(gain, kGradeWidth) + kGoldCoins);
        c.hero.sumScore[seat]->setText(MoneyText(c.results.Totals[seat]) + kGoldCoins);
    }
    if (!table.BossHidden) {
        PlaceOverTable(c, c.score);
        c.score.show();
    }
    SaveRoundRecord(c.score, c.results.ResultSeats, c.recordFile, table.HandNo);
    // Called after the record is saved, so the saved sheet holds the plug-in's lines.
    EndPropAfterResult(c);
    OfferNextHand(c);
    StartClockUnlessSuppressed(c);
}
