/*
 * Builds the result sheet of a won hand. ShowHandSettlement first decodes each seat's gain and
 * title, adds the gain to the running totals and adds the board's hand row. It then fills each
 * seat's column with base gold, initial gold, the score detail, a dashed rule, the seat's record
 * changes and subtotal, and the plug-in lines. Finally it writes the columns into Score, shows the
 * sheet over the table, offers the next hand, saves the round record and ends the plug-in as
 * asked. HeldByCap decides the cap mark from the dice and wealth multipliers. ReadPropLine splits
 * a plug-in line from its trailing colour.
 */
#include "results/ResultSheet.h"

#include <QLabel>
#include <QListWidget>

#include <cmath>

#include "mainwindow/PropLinkState.h"
#include "model/TableControls.h"
#include "model/TextHelpers.h"
#include "net/LinkSeams.h"
#include "results/Hero.h"
#include "results/ResultContext.h"
#include "results/ResultDisplay.h"
#include "results/ResultState.h"
#include "results/ResultWindowParts.h"
#include "results/RoundRecord.h"
#include "results/Score.h"
#include "results/ScoreDetail.h"

namespace {

// kPayAllMark is the row entry that decides the 包胡 line. kColorDigits is the width of a plug-in
// line's colour suffix. kGradeWidth is the pad width of a board entry.
constexpr int kPayAllMark = 23;
constexpr int kColorDigits = 8;
constexpr int kGradeWidth = 9;

std::optional<double> ReadNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // An "&H" prefix reads hexadecimal, so "&HFF" gives 255. Any text that cannot be parsed yields
    // no value.
    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const qlonglong value = trimmed.mid(2).toLongLong(&ok, 16);
        return ok ? std::optional<double>(static_cast<double>(value)) : std::nullopt;
    }
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A multiplier text of the table as a whole number within `limit`, a half going to the even
// neighbour; none when it is not one.
std::optional<double> ReadMultiplier(const QString& text, double limit)
{
    const std::optional<double> value = ReadNumber(text);
    if (!value || std::fabs(*value) > limit)
        return std::nullopt;
    return std::nearbyint(*value);
}

QString CapMark(const ResultContext& c, int seat)
{
    const TableState& table = c.table;
    bool someoneBroke = false;
    // ApplySeat calls this seat by seat. By then the seats up to this one already carry this
    // hand's gold, while later seats still hold their old gold.
    for (const PlayerRecord& player : c.players)
        someoneBroke = someoneBroke || player.Gold == 0;
    const CapTest test{table.DiceDouble, c.controls.lblDifen ? c.controls.lblDifen->text() : QString(), table.WealthText,
                       table.SeatTable[seat].HandScore, table.Gains[seat], c.results.FeePercent, someoneBroke};
    return HeldByCap(test) ? QStringLiteral("封顶") : QStringLiteral(" ");
}

void DeriveWinner(TableState& table)
{
    // A winner already set is kept. Otherwise the last seat with a positive HandScore wins: scores
    // 0, 5, 0, 8 give seat 3. With no positive score, WinnerSeat stays as it was.
    if (table.WinnerSeat >= 0)
        return;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (table.SeatTable[seat].HandScore > 0)
            table.WinnerSeat = static_cast<int16_t>(seat);
    }
}

// Gold, wins or losses, points, the subtotal block and the cap mark of one seat.
void ApplySeat(ResultContext& c, int seat, QStringList& column, QStringList& final)
{
    TableState& table = c.table;
    PlayerRecord& player = c.players[seat];
    const RoundResultRow& row = table.RoundResult[seat];
    const double gain = table.Gains[seat];
    const double handScore = table.SeatTable[seat].HandScore;

    // Gold floors at 0, so gold 300 with a gain of -500 gives 0. A zero gain counts as a win only
    // when the hand score is positive.
    player.Gold = std::max(player.Gold + gain, 0.0);
    if (gain > 0 || (gain == 0 && handScore > 0))
        ++player.Wins;
    else
        ++player.Losses;
    player.Points += gain;
    // A negative points total is reset to 1, not 0.
    if (player.Points < 0)
        player.Points = 1;

    // Gold-coin seats get subtotal, multiplier and 包胡 lines but no line in `final` here. Gold-bar
    // seats get a final line here, and ShowHandSettlement later adds another for every seat.
    if (IsGoldCoinSeat(row)) {
        column << QStringLiteral("小计  ：") + MoneyText(handScore) + kGoldCoins << QString();
        if (table.DiceDouble)
            column << QStringLiteral("骰子加倍 ×") + (c.controls.lblDifen ? c.controls.lblDifen->text() : QString());
        if (table.WealthDouble)
            column << QStringLiteral("财富加倍 ×") + table.WealthText;
        column << (row[kPayAllMark] >= 1 ? QStringLiteral("包胡") : QString());
    } else {
        column << QStringLiteral("胡牌总分：") + MoneyText(handScore) + kGoldBars << QString();
        final << QStringLiteral("最终分：") + MoneyText(gain) + kGoldBars;
    }
    column << CapMark(c, seat);
}

// The plug-in's lines of the seat and its prop coins; returns the column's colour.
int32_t AddPropLines(ResultContext& c, int seat, QStringList& column, int32_t color)
{
    PropLinkState& prop = c.prop;
    // A seat with no plug-in text keeps the colour passed in, and its prop coins are not taken.
    if (prop.PropResultText[seat].isEmpty())
        return color;
    column << QString();
    // Entries are split on '|'. Each coloured entry overrides the colour, so the last coloured
    // entry decides the column's colour.
    for (const QString& entry : prop.PropResultText[seat].split(QLatin1Char('|'))) {
        const PropLine line = ReadPropLine(entry);
        if (line.color)
            color = *line.color;
        column << line.text;
    }
    column << QString();
    TakePropCoins(c, seat);
    return color;
}

void SetLines(QListWidget& list, const QStringList& lines)
{
    list.clear();
    list.addItems(lines);
}

} // namespace

bool HeldByCap(const CapTest& test)
{
    // There is no cap without dice doubling, with a gain of 0 or less, or when any player has 0
    // gold.
    if (!test.diceDouble || test.gain <= 0 || test.someoneBroke)
        return false;
    const std::optional<double> dice = ReadMultiplier(test.diceMultiplier, 32767);
    std::optional<double> wealth = ReadMultiplier(test.wealthMultiplier, 2147483647.0);
    // An empty wealth text counts as ×1. A non-empty text that cannot be read cancels the test.
    if (!wealth && test.wealthMultiplier.trimmed().isEmpty())
        wealth = 1;
    if (!dice || !wealth)
        return false;
    // With dice 2, hand score 100, wealth 1 and fee 5, expected = 2*100*1*95/100 = 190. A gain of
    // 180 is capped (183 < 190); a gain of 188 is not (191).
    const double expected = *dice * test.handScore * *wealth * (100 - test.feePercent) / 100;
    return test.gain + 3 < expected;
}

PropLine ReadPropLine(const QString& entry)
{
    // The last eight characters are read as a number, decimal or &H hex: "Bonus&H0000FF" gives
    // text "Bonus" and colour 255. An entry shorter than eight characters that is wholly numeric
    // keeps its text and becomes its own colour.
    const std::optional<double> number = ReadNumber(entry.right(kColorDigits));
    if (!number)
        return {entry, std::nullopt};
    PropLine line{entry.size() >= kColorDigits ? entry.left(entry.size() - kColorDigits) : entry, std::nullopt};
    // Outside 0..16777215 the suffix is still cut from the text, but no colour is set.
    if (*number >= 0 && *number <= 16777215)
        line.color = static_cast<int32_t>(std::lround(*number));
    return line;
}

void ShowHandSettlement(ResultContext& c)
{
    TableState& table = c.table;
    ResultColumns columns;
    std::array<QStringList, kSeatCount> finals;

    for (int seat = 0; seat < kSeatCount; ++seat) {
        // Gains and Totals are set before anything is displayed, so ApplySeat, the board and the
        // totals below all see this hand's gain.
        table.Gains[seat] = GainFromEntries(table.RoundResult[seat]);
        c.results.Totals[seat] += table.Gains[seat];
        c.players[seat].LevelText = TitleFromEntries(table.RoundResult[seat]);
        if (QLabel* level = c.controls.Level[seat])
            level->setText(c.players[seat].LevelText);
    }
    // The hand row is added before any Grade entries, so Num and the Grade lists gain one row each
    // for this hand.
    AddHandRow(c);
    DeriveWinner(table);

    for (int seat = 0; seat < kSeatCount; ++seat) {
        columns[seat] << QStringLiteral("   房间底金:  ") + QString::number(c.results.RoomBaseGold) << QStringLiteral(" ")
                      << QStringLiteral("初始金币:") + MoneyText(table.InitialGold[seat]) << QStringLiteral(" ");
    }
    ShowScoreDetail(table, columns);
    for (QStringList& column : columns)
        column << QString(30, QLatin1Char('-')) << QStringLiteral(" ");
    for (int seat = 0; seat < kSeatCount; ++seat)
        ApplySeat(c, seat, columns[seat], finals[seat]);
    // The winner note is added only when SettleFlag is 0, and only to seats with a positive gain.
    if (c.results.SettleFlag == 0) {
        for (int seat = 0; seat < kSeatCount; ++seat)
            columns[seat] << (table.Gains[seat] > 0 ? c.results.WinnerNote : QStringLiteral(" "));
    }

    for (int seat = 0; seat < kSeatCount; ++seat) {
        const QString word = CurrencyWord(table.RoundResult[seat]);
        columns[seat] << QStringLiteral("最终分:") + MoneyText(table.Gains[seat]) + word;
        // TakePropCoins runs inside this call and changes Gains, Gold and Totals. The column's 最终分
        // line above therefore excludes the prop coins, while the cash label, the final line, the
        // board entry and the total below include them.
        const int32_t color = AddPropLines(c, seat, columns[seat], kBlack);
        c.score.SetStateColor(seat, color);
        const PlayerRecord& player = c.players[seat];
        if (QLabel* cash = c.controls.Cash[seat])
            cash->setText(MoneyText(player.Gold) + word);
        finals[seat] << QStringLiteral("最终分：") + MoneyText(table.Gains[seat]) + word;
        c.hero.Grade[seat]->addItem(PadRight(MoneyText(table.Gains[seat]), kGradeWidth) + word);
        c.hero.sumScore[seat]->setText(MoneyText(c.results.Totals[seat]) + word);
    }

    for (int seat = 0; seat < kSeatCount; ++seat) {
        SetLines(*c.score.State[seat], columns[seat]);
        SetLines(*c.score.State[seat + kSeatCount], finals[seat]);
    }
    ShowSeatsOnSheet(c);
    PlaceOverTable(c, c.score);
    // While the main form is minimized the sheet is not shown, but it is still filled, placed and
    // recorded.
    if (!(c.mainForm.windowState() & Qt::WindowMinimized))
        c.score.show();

    OfferNextHand(c);
    table.InGame = false;
    table.HoldCmd21 = false;
    if (!table.WatchMode && !table.CountdownSuppress)
        StartStartClock(c);
    // The record is saved after the lists are written, so it holds this hand's sheet.
    // EndPropAfterResult runs last, after the prop coins have been taken.
    SaveRoundRecord(c.score, c.results.ResultSeats, c.recordFile, table.HandNo);
    EndPropAfterResult(c);
}
