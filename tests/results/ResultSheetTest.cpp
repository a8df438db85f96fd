/*
 * Covers the won-hand result sheet that ShowHandSettlement builds: each seat's column text, gold,
 * wins, losses and points, the board rows, the start clock and prompts, and the plug-in shutdown.
 * It also checks the free helpers HeldByCap and ReadPropLine. The fixture starts every seat at
 * 5000 gold and 100 points, with room base 100, a winner note, hand 1 and the latches the sheet
 * must clear. WonHand from ResultTest writes the RoundResult rows the sheet reads. Expected
 * columns are built from the spacing constants, so any mismatch shows the exact line.
 */
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>

#include "ResultFixture.h"
#include "results/ResultSheet.h"
#include "results/ResultState.h"

namespace {

// S3 and S4 are blank fillers. Sep is a 69-hyphen rule with one leading and three trailing spaces,
// and Hyphens is the 30-hyphen rule above the subtotal.
const QString S3 = QStringLiteral("   ");
const QString S4 = QStringLiteral("    ");
const QString Sep = QStringLiteral(" ") + QString(69, QLatin1Char('-')) + QStringLiteral("   ");
const QString Hyphens(30, QLatin1Char('-'));

class ResultSheetTest : public ResultTest {
protected:
    ResultSheetTest()
    {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            table().InitialGold[seat] = 5000;
            player(seat).Gold = 5000;
            player(seat).Points = 100;
        }
        results().state.RoomBaseGold = 100;
        results().state.WinnerNote = QStringLiteral("好运");
        table().HandNo = 1;
        table().InGame = true;
        table().HoldCmd21 = true;
        table().ButtonLatch[2] = true;
    }

    // The cap line of seat 0 for a hand score of 100 with the given gain.
    QString CapLine(int64_t gain)
    {
        WonHand(0, gain);
        table().SeatTable[0].HandScore = 100;
        results().ShowHandSettlement();
        const QStringList column = Lines(score().State[0]);
        // The cap line stands two rows above seat 0's final line, so it is found from the final
        // line's index.
        return column[column.indexOf(QStringLiteral("最终分:%1金币").arg(gain)) - 2];
    }
};

} // namespace

TEST_F(ResultSheetTest, WonHandFillsTheColumnsRecordsAndBoardAndOffersTheNextHand)
{
    // Seat 0 wins 900 and each other seat loses 900 / 3 = 300, so gold moves from 5000 to 5900 and
    // to 4700.
    WonHand(0, 900);
    results().ShowHandSettlement();

    // Every seat's column opens with the room base, a blank, the initial gold and a blank.
    const QStringList header{QStringLiteral("   房间底金:  100"), QStringLiteral(" "), QStringLiteral("初始金币:5000"),
                             QStringLiteral(" ")};
    EXPECT_EQ(Lines(score().State[0]),
              header + (QStringList{QStringLiteral("胡牌类型："), S4, QStringLiteral("自摸"), Sep,
                                   QStringLiteral("支番：×2 "), QStringLiteral("    支数 0嘴"), S4, Sep, S4, S3,
                                   QStringLiteral("底番 0嘴"), Hyphens, QStringLiteral(" "),
                                   QStringLiteral("小计  ：900金币"), QString(), QString(), QStringLiteral(" "),
                                   QStringLiteral("好运"), QStringLiteral("最终分:900金币")}));
    // A losing seat has the same rows, with fillers where the winner's breakdown stands, so the
    // rows line up across columns.
    EXPECT_EQ(Lines(score().State[1]),
              header + (QStringList{QStringLiteral("  "), S4, QStringLiteral("  "), Sep, S4, S4, S4, Sep, S4, S3, S4,
                                   Hyphens, QStringLiteral(" "), QStringLiteral("小计  ：-300金币"), QString(),
                                   QString(), QStringLiteral(" "), QStringLiteral(" "),
                                   QStringLiteral("最终分:-300金币")}));
    EXPECT_EQ(Lines(score().State[4]), QStringList{QStringLiteral("最终分：900金币")});
    EXPECT_EQ(Lines(score().State[7]), QStringList{QStringLiteral("最终分：-300金币")});

    EXPECT_EQ(player(0).Gold, 5900);
    EXPECT_EQ(player(0).Wins, 1u);
    EXPECT_EQ(player(3).Gold, 4700);
    EXPECT_EQ(player(3).Losses, 1u);
    EXPECT_EQ(controls().Cash[0]->text(), QStringLiteral("5900金币"));
    EXPECT_EQ(controls().Cash[2]->text(), QStringLiteral("4700金币"));

    EXPECT_EQ(Lines(hero().Num), QStringList{QStringLiteral("1           ")});
    EXPECT_EQ(Lines(hero().Grade[0]), QStringList{QStringLiteral("900      金币")});
    EXPECT_EQ(Lines(hero().Grade[1]), QStringList{QStringLiteral("-300     金币")});
    EXPECT_EQ(hero().sumScore[0]->text(), QStringLiteral("900金币"));
    EXPECT_EQ(results().state.Totals[1], -300);

    EXPECT_TRUE(score().isVisible());
    EXPECT_FALSE(table().InGame);
    EXPECT_FALSE(table().HoldCmd21);
    EXPECT_FALSE(table().ButtonLatch[2]);
    EXPECT_TRUE(client->jobs.StartClockOn);
    // The countdown starts at 15 and appears both in Number and in the second Sysmsg line.
    EXPECT_EQ(table().Countdown, 15);
    EXPECT_EQ(controls().Number->text(), QStringLiteral("15"));
    EXPECT_TRUE(controls().Number->isVisible());
    EXPECT_EQ(Lines(controls().Sysmsg[0]), QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
    EXPECT_EQ(Lines(controls().Sysmsg[1]), QStringList{QStringLiteral("游戏将在15秒内开始")});
    EXPECT_EQ(table().prop.PropAfterResult, 2);
    EXPECT_TRUE(QFile::exists(results().RoundRecordFile()));
}

TEST_F(ResultSheetTest, EveryTextLineOfALongSheetFitsItsColumnInTheSongFace)
{
    // Extreme values in every field the breakdown reads, together with huge gold and base, produce
    // the widest lines the sheet can show.
    WonHand(2, 1234567890);
    auto& winner = table().RoundResult[2];
    winner[5] = 0x8F;  // all hand types
    winner[9] = 4;     // exposed, concealed and robbed kongs
    winner[10] = 4;
    winner[11] = 1;
    winner[12] = 1;
    winner[13] = 3;
    winner[14] = 2;
    winner[15] = 1;
    winner[16] = 888;
    winner[17] = 666;
    winner[18] = 999;
    winner[21] = 1;
    results().state.RoomBaseGold = 1000000;
    for (int seat = 0; seat < kSeatCount; ++seat)
        table().InitialGold[seat] = 1234567890;
    results().ShowHandSettlement();
    QCoreApplication::processEvents(); // the lists lay their rows out

    std::vector<QListWidget*> lists(score().State.begin(), score().State.end());
    lists.push_back(hero().Num);
    lists.insert(lists.end(), hero().Grade.begin(), hero().Grade.end());
    for (QListWidget* list : lists) {
        EXPECT_EQ(QFontInfo(list->font()).family(), QStringLiteral("AR PL UMing CN"));
        const QFontMetrics metrics(list->font());
        for (const QString& line : Lines(list)) {
            // A line made only of hyphens is exempt from the width check.
            if (!line.trimmed().isEmpty() && line.trimmed().count(QLatin1Char('-')) == line.trimmed().size())
                continue; // a rule, cut at the column's edge as on the designed sheet
            // Every other line must fit its list's viewport, and no horizontal scrollbar may
            // appear.
            EXPECT_LE(metrics.horizontalAdvance(line), list->viewport()->width()) << line.toStdString();
        }
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    }
}

TEST_F(ResultSheetTest, GainsChangeGoldWinsLossesAndPoints)
{
    struct SeatCase {
        int64_t gain;
        double handScore;
        double gold, points;
        double goldAfter, pointsAfter;
        unsigned wins, losses;
    };
    const SeatCase cases[4] = {
        {-1500, -1500, 1000, 100, 0, 1, 0, 1},   // gold stops at 0, points at 1
        {0, 10, 5000, 200, 5000, 200, 1, 0},     // no gain but a positive hand score: a win
        {0, 0, 5000, 200, 5000, 200, 0, 1},      // no gain, no hand score: a loss
        {-500, -500, 5000, 200, 4500, 1, 0, 1},  // points of 200 and a loss of 500 leave 1
    };
    // Seat 1 is the winner yet gains nothing; its positive hand score alone makes the hand a win.
    table().WinnerSeat = 1;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        SetCurrency(seat, true);
        SetGain(seat, cases[seat].gain);
        table().SeatTable[seat].HandScore = cases[seat].handScore;
        player(seat).Gold = cases[seat].gold;
        player(seat).Points = cases[seat].points;
    }
    results().ShowHandSettlement();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(player(seat).Gold, cases[seat].goldAfter) << seat;
        EXPECT_EQ(player(seat).Points, cases[seat].pointsAfter) << seat;
        EXPECT_EQ(player(seat).Wins, cases[seat].wins) << seat;
        EXPECT_EQ(player(seat).Losses, cases[seat].losses) << seat;
    }
    // Seat 0's final line shows the raw gain of -1500, even though its gold stops at 0.
    EXPECT_EQ(Lines(score().State[4]), QStringList{QStringLiteral("最终分：-1500金币")});
    EXPECT_EQ(Lines(score().State[0]).last(), QStringLiteral("最终分:-1500金币"));
}

TEST(CapMark, ComparesTheGainWithTheHandsWorth)
{
    struct CapCase {
        const char* name;
        CapTest test;
        bool capped;
    };
    // Dice multiplier 2, hand score 100, wealth 1, no fee: the hand is worth 200.
    const CapCase cases[] = {
        {"held by the cap", {true, "2", "1", 100, 150, 0, false}, true},
        {"197 + 3 is not below 200", {true, "2", "1", 100, 197, 0, false}, false},
        {"a player's gold is used up", {true, "2", "1", 100, 150, 0, true}, false},
        {"no dice doubling", {false, "2", "1", 100, 150, 0, false}, false},
        {"no gain", {true, "2", "1", 100, 0, 0, false}, false},
        {"the fee lowers the worth", {true, "2", "1", 100, 150, 30, false}, false},
        {"no wealth multiplier yet counts as 1", {true, "2", "", 100, 150, 0, false}, true},
        {"wealth multiplier 3", {true, "2", "3", 100, 590, 0, false}, true},
        {"unreadable dice multiplier", {true, "x2", "1", 100, 150, 0, false}, false},
        {"dice multiplier beyond 16 bits", {true, "40000", "1", 100, 150, 0, false}, false},
        {"unreadable wealth multiplier", {true, "2", "abc", 100, 150, 0, false}, false},
        {"a multiplier of a half goes to the even whole number", {true, "2.5", "1", 100, 250, 0, false}, false},
    };
    // Each case changes one field of the first case. Either multiplier failing to parse gives no
    // cap, whatever the amounts.
    for (const CapCase& c : cases)
        EXPECT_EQ(HeldByCap(c.test), c.capped) << c.name;
}

TEST_F(ResultSheetTest, CapMarkStandsBeforeTheWinnerNote)
{
    // Dice doubling with multiplier 2, wealth 1 and a gain of 150 on a hand score of 100 is the
    // first CapCase, so the cap mark appears.
    table().DiceDouble = true;
    controls().lblDifen->setText(QStringLiteral("2"));
    table().WealthText = QStringLiteral("1");
    EXPECT_EQ(CapLine(150), QStringLiteral("封顶"));
}

TEST_F(ResultSheetTest, SubtotalBlockShowsMultipliersAndPayAll)
{
    // Seat 2 wins 600 and seat 1 loses 200. Entry 23 of seat 1's row adds the pay-all line after
    // the two multiplier lines.
    WonHand(2, 600);
    table().DiceDouble = true;
    controls().lblDifen->setText(QStringLiteral("2"));
    table().WealthDouble = true;
    table().WealthText = QStringLiteral("5");
    table().RoundResult[1][23] = 1;
    results().ShowHandSettlement();
    const QStringList column = Lines(score().State[1]);
    const qsizetype at = column.indexOf(QStringLiteral("小计  ：-200金币"));
    ASSERT_NE(at, -1);
    EXPECT_EQ(column.mid(at + 1, 4), (QStringList{QString(), QStringLiteral("骰子加倍 ×2"), QStringLiteral("财富加倍 ×5"),
                                                  QStringLiteral("包胡")}));
}

TEST_F(ResultSheetTest, GoldBarSeatsGetTheHandTotalAndTwoFinalLines)
{
    WonHand(0, 90);
    // Currency value 2 makes seat 0 a gold-bar seat. Its column shows the hand total instead of a
    // subtotal, and its final lines are 90 and then 90 + 10 = 100 with the prop score.
    SetCurrency(0, false);
    prop().PropResultText[0] = QStringLiteral("道具");
    prop().Prop_Score[0] = 10;
    results().ShowHandSettlement();
    const QStringList column = Lines(score().State[0]);
    EXPECT_TRUE(column.contains(QStringLiteral("胡牌总分：90金条")));
    EXPECT_FALSE(column.contains(QStringLiteral("小计  ：90金币")));
    EXPECT_EQ(Lines(score().State[4]), (QStringList{QStringLiteral("最终分：90金条"), QStringLiteral("最终分：100金条")}));
    EXPECT_EQ(Lines(score().State[5]), QStringList{QStringLiteral("最终分：-30金币")});
    EXPECT_EQ(Lines(hero().Grade[0]), QStringList{QStringLiteral("100      金条")});
}

TEST_F(ResultSheetTest, PropLinesAreShownAndTheLastColourReadColoursTheColumn)
{
    WonHand(1, 300);
    // Seat 0 loses 300 / 3 = 100, and the prop adds -40 for a total of -140, so gold goes 5000 to
    // 4860. The last colour read, 65535, colours the whole column.
    prop().PropResultText[0] = QStringLiteral("甲00000255|乙00065280|65535");
    prop().Prop_Score[0] = -40;
    prop().Prop_ScoreType[1][2] = QStringLiteral("x");
    results().ShowHandSettlement();
    const QStringList column = Lines(score().State[0]);
    EXPECT_EQ(column.mid(column.size() - 5), (QStringList{QString(), QStringLiteral("甲"), QStringLiteral("乙"),
                                                           QStringLiteral("65535"), QString()}));
    EXPECT_EQ(column[column.size() - 6], QStringLiteral("最终分:-100金币"));
    EXPECT_EQ(score().StateColor(0), 65535);
    EXPECT_EQ(score().StateColor(1), 0);
    EXPECT_EQ(Lines(score().State[4]), QStringList{QStringLiteral("最终分：-140金币")});
    EXPECT_EQ(player(0).Gold, 5000 - 100 - 40);
    EXPECT_EQ(results().state.Totals[0], -140);
    EXPECT_EQ(prop().Prop_Score[0], 0);
    EXPECT_TRUE(prop().PropResultText[0].isEmpty());
    EXPECT_TRUE(prop().Prop_ScoreType[1][2].isEmpty());
}

TEST(PropLine, ColourSuffixes)
{
    struct LineCase {
        QString entry;
        QString text;
        std::optional<int32_t> color;
    };
    // A trailing eight-digit decimal or an &H hex suffix is read as a colour and stripped.
    // 16777216, one past the largest 24-bit value, is stripped but gives no colour, and a bare
    // number stays as text while still giving its colour.
    const LineCase cases[] = {
        {QStringLiteral("甲00000255"), QStringLiteral("甲"), 255},
        {QStringLiteral("65535"), QStringLiteral("65535"), 65535},
        {QStringLiteral("道具卡&H0000FF"), QStringLiteral("道具卡"), 255},
        {QStringLiteral("text16777216"), QStringLiteral("text"), std::nullopt},
        {QStringLiteral("no colour here"), QStringLiteral("no colour here"), std::nullopt},
        {QString(), QString(), std::nullopt},
    };
    for (const LineCase& c : cases) {
        const PropLine line = ReadPropLine(c.entry);
        EXPECT_EQ(line.text, c.text) << c.entry.toStdString();
        EXPECT_EQ(line.color, c.color) << c.entry.toStdString();
    }
}

TEST_F(ResultSheetTest, SettleFlagLeavesOutTheWinnerNoteRow)
{
    WonHand(0, 900);
    // SettleFlag 1 drops the winner-note row, so the column ends with the cap row and then the
    // final line.
    results().state.SettleFlag = 1;
    results().ShowHandSettlement();
    const QStringList column = Lines(score().State[1]);
    EXPECT_FALSE(Lines(score().State[0]).contains(QStringLiteral("好运")));
    // Cap mark, then the final line directly.
    EXPECT_EQ(column.mid(column.size() - 2), (QStringList{QStringLiteral(" "), QStringLiteral("最终分:-300金币")}));
}

TEST_F(ResultSheetTest, TitleAndWinnerComeFromTheResult)
{
    WonHand(2, 300);
    // With WinnerSeat cleared, the sheet takes the winner from the row WonHand marked, and the
    // test expects seat 2 back.
    table().WinnerSeat = -1;
    // 高手 in GBK: B8 DF CA D6; seat 1's title starts with a zero lead byte.
    auto& row = table().RoundResult[0];
    row[34] = 0xB8;
    row[35] = 0xDF;
    row[36] = 0xCA;
    row[37] = 0xD6;
    // Seat 1's title starts with a zero byte, so its level label is emptied rather than left as
    // "old".
    table().RoundResult[1][34] = 0;
    table().RoundResult[1][35] = 0xDF;
    controls().Level[1]->setText(QStringLiteral("old"));
    results().ShowHandSettlement();
    EXPECT_EQ(player(0).LevelText, QStringLiteral("高手"));
    EXPECT_EQ(controls().Level[0]->text(), QStringLiteral("高手"));
    EXPECT_EQ(controls().Level[1]->text(), QString());
    EXPECT_EQ(table().WinnerSeat, 2);
    EXPECT_EQ(Lines(score().State[2])[4], QStringLiteral("胡牌类型："));
}

TEST_F(ResultSheetTest, WithoutAWinnerTheSheetHasNoBreakdown)
{
    // No row is marked as the winner, so WinnerSeat stays -1 and the fifth line is the rule
    // itself.
    for (int seat = 0; seat < kSeatCount; ++seat)
        SetCurrency(seat, true);
    table().WinnerSeat = -1;
    results().ShowHandSettlement();
    EXPECT_EQ(table().WinnerSeat, -1);
    EXPECT_EQ(Lines(score().State[0])[4], Hyphens);
    EXPECT_TRUE(score().isVisible());
}

TEST_F(ResultSheetTest, WhenTheStartClockStarts)
{
    struct ClockCase {
        const char* name;
        bool watchMode, suppress, minimised;
        bool clock, shown;
    };
    const ClockCase cases[] = {
        {"player", false, false, false, true, true},
        {"spectator", true, false, false, false, true},
        {"countdown suppressed", false, true, false, false, true},
        {"main window minimised", false, false, true, true, false},
    };
    for (const ClockCase& c : cases) {
        score().hide();
        client->jobs.StartClockOn = false;
        table().WatchMode = c.watchMode;
        table().CountdownSuppress = c.suppress;
        // A minimised main window still starts the clock but leaves the sheet hidden.
        client->form->setWindowState(c.minimised ? Qt::WindowMinimized : Qt::WindowNoState);
        WonHand(0, 300);
        results().ShowHandSettlement();
        EXPECT_EQ(client->jobs.StartClockOn, c.clock) << c.name;
        EXPECT_EQ(score().isVisible(), c.shown) << c.name;
        EXPECT_EQ(Lines(controls().Sysmsg[1]), QStringList{QStringLiteral("游戏将在15秒内开始")}) << c.name;
        EXPECT_FALSE(table().InGame) << c.name;
    }
    // Each of the four cases ends one hand, so the board holds four rows.
    EXPECT_EQ(hero().Num->count(), 4);
}

TEST_F(ResultSheetTest, APluginAskedToEndIsShutDownAfterTheSheet)
{
    // With PropExitAtEnd set and the plug-in state at 1, the sheet calls ExitProp(0) after it is
    // shown, and PropAfterResult ends at 0 instead of 2.
    table().prop.PropExitAtEnd = true;
    linkSeams->gameDllState = 1;
    WonHand(0, 300);
    results().ShowHandSettlement();
    EXPECT_EQ(linkSeams->log, QStringList{QStringLiteral("ExitProp 0")});
    EXPECT_EQ(table().prop.PropAfterResult, 0);
}
