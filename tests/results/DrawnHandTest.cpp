/*
 * Checks the two ways a hand ends without a winner. ShowPropSettlement adds the plug-in's result
 * lines and coins for seats that have lines, and ShowDrawnHandSheet fills the same drawn-hand
 * columns without the plug-in. The fixture gives every seat 20 gold, hand number 3, an in-game
 * table and a set ButtonLatch[2]. Each test can then see the display clear InGame and the latch,
 * start the clock, write the round record and add one board row.
 */
#include <QFile>
#include <QLabel>

#include "ResultFixture.h"
#include "results/ResultState.h"

namespace {

// This is the drawn-hand label in each seat's first State column. Its leading spaces are part of
// the expected text.
const QString kDrawn = QStringLiteral("      黄  庄");

class DrawnHandTest : public ResultTest {
protected:
    DrawnHandTest()
    {
        for (int seat = 0; seat < kSeatCount; ++seat)
            player(seat).Gold = 20;
        table().HandNo = 3;
        table().InGame = true;
        table().ButtonLatch[2] = true;
    }
};

} // namespace

TEST_F(DrawnHandTest, PropSettlementWithoutPluginLinesIsAllZero)
{
    results().ShowPropSettlement();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(Lines(score().State[seat]), QStringList{kDrawn}) << seat;
        // State lists 4-7 hold each seat's final line, so seat s writes to list s + 4.
        EXPECT_EQ(Lines(score().State[seat + 4]), QStringList{QStringLiteral("最终分：0金币")}) << seat;
        EXPECT_EQ(Lines(hero().Grade[seat]), QStringList{QStringLiteral("0        金币")}) << seat;
        EXPECT_EQ(controls().Cash[seat]->text(), QStringLiteral("20金币")) << seat;
        EXPECT_EQ(hero().sumScore[seat]->text(), QStringLiteral("0金币")) << seat;
    }
    EXPECT_EQ(Lines(hero().Num), QStringList{QStringLiteral("3           ")});
    EXPECT_TRUE(score().isVisible());
    EXPECT_FALSE(table().InGame);
    EXPECT_FALSE(table().ButtonLatch[2]);
    EXPECT_TRUE(client->jobs.StartClockOn);
    // PropAfterResult ends at 2 after a prop settlement, as it does after a won-hand sheet.
    EXPECT_EQ(table().prop.PropAfterResult, 2);
    EXPECT_TRUE(QFile::exists(results().RoundRecordFile()));
}

TEST_F(DrawnHandTest, PropSettlementAddsThePluginLinesAndCoinsOfSeatsWithLines)
{
    // Text is split on '|' and framed by a blank line on each side. "a|b" gives blank, a, b,
    // blank; "c||" keeps its two empty pieces, giving blank, c, blank, blank, blank.
    prop().PropResultText[1] = QStringLiteral("a|b");
    prop().Prop_Score[1] = 30;
    prop().PropResultText[2] = QStringLiteral("c||");
    prop().Prop_Score[2] = -30;
    // Only seats with lines get their coins. Seat 1 goes 20 + 30 = 50 and seat 2 goes 20 - 30 =
    // -10, while seat 3 keeps Gold 20 and its Prop_Score of 50.
    prop().Prop_Score[3] = 50; // coins without lines stay where they are
    prop().Prop_ScoreType[0][0] = QStringLiteral("t");
    results().ShowPropSettlement();

    EXPECT_EQ(Lines(score().State[1]), (QStringList{kDrawn, QString(), QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_EQ(Lines(score().State[5]), QStringList{QStringLiteral("最终分：30金币")});
    EXPECT_EQ(player(1).Gold, 50);
    EXPECT_EQ(Lines(score().State[2]),
              (QStringList{kDrawn, QString(), QStringLiteral("c"), QString(), QString(), QString()}));
    EXPECT_EQ(player(2).Gold, -10);
    EXPECT_EQ(controls().Cash[2]->text(), QStringLiteral("-10金币"));
    EXPECT_EQ(Lines(hero().Grade[2]), QStringList{QStringLiteral("-30      金币")});
    EXPECT_EQ(results().state.Totals[1], 30);

    EXPECT_EQ(Lines(score().State[3]), QStringList{kDrawn});
    EXPECT_EQ(table().Gains[3], 0);
    EXPECT_EQ(prop().Prop_Score[3], 50);
    EXPECT_EQ(player(3).Gold, 20);
    // The seat entries that were used are cleared: text, score and score type.
    EXPECT_TRUE(prop().PropResultText[1].isEmpty());
    EXPECT_EQ(prop().Prop_Score[1], 0);
    EXPECT_TRUE(prop().Prop_ScoreType[0][0].isEmpty());
}

// The boss key hides the sheet but still starts the clock. Suppression or spectating shows the
// sheet without the clock. The continue prompt and round record appear in every case, for both
// displays.
TEST_F(DrawnHandTest, BossKeyAndSuppressedCountdown)
{
    struct Case {
        const char* name;
        bool bossHidden, suppress, watchMode;
        bool shown, clock;
    };
    const Case cases[] = {
        {"boss key", true, false, false, false, true},
        {"countdown suppressed", false, true, false, true, false},
        {"spectator", false, false, true, true, false},
    };
    // true runs ShowPropSettlement and false runs ShowDrawnHandSheet over the same cases.
    for (bool prop : {true, false}) {
        for (const Case& c : cases) {
            score().hide();
            client->jobs.StartClockOn = false;
            controls().Sysmsg[0]->clear();
            table().BossHidden = c.bossHidden;
            table().CountdownSuppress = c.suppress;
            table().WatchMode = c.watchMode;
            // The record file is removed first, so its existence afterwards proves this call wrote
            // it.
            QFile::remove(results().RoundRecordFile());
            if (prop)
                results().ShowPropSettlement();
            else
                results().ShowDrawnHandSheet();
            EXPECT_EQ(score().isVisible(), c.shown) << c.name << prop;
            EXPECT_EQ(client->jobs.StartClockOn, c.clock) << c.name << prop;
            EXPECT_EQ(Lines(controls().Sysmsg[0]), QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")}) << c.name;
            EXPECT_TRUE(QFile::exists(results().RoundRecordFile())) << c.name << prop;
        }
    }
}

TEST_F(DrawnHandTest, DrawnHandSheetWithoutThePlugin)
{
    // Colours set before the sheet must be reset on every seat: the ID colour to 255 and the state
    // colour to 0.
    score().SetIdColor(0, 0x00FF00);
    score().SetStateColor(1, 0x00FF00);
    results().ShowDrawnHandSheet();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(Lines(score().State[seat]), QStringList{kDrawn}) << seat;
        EXPECT_EQ(Lines(score().State[seat + 4]), QStringList{QStringLiteral("最终分：0金币")}) << seat;
        EXPECT_EQ(Lines(hero().Grade[seat]), QStringList{QStringLiteral("0        金币")}) << seat;
        EXPECT_EQ(score().IdColor(seat), 255) << seat;
        EXPECT_EQ(score().StateColor(seat), 0) << seat;
    }
    EXPECT_EQ(Lines(hero().Num), QStringList{QStringLiteral("3           ")});
    EXPECT_TRUE(score().isVisible());
    EXPECT_FALSE(table().InGame);
    EXPECT_TRUE(client->jobs.StartClockOn);
    // Number shows the 15-second start countdown.
    EXPECT_EQ(controls().Number->text(), QStringLiteral("15"));
}

// Every way a hand ends adds its board row the same way, so the rows stand in line: the hand
// number and the gain each followed by blanks up to the list's width.
TEST_F(DrawnHandTest, EveryEndOfHandPadsItsBoardRowsAlike)
{
    // One hand ends each way, with HandNo 3, 4 and 5, and each end adds one Num row and one Grade
    // row padded to the same width.
    WonHand(0, 900);
    results().ShowHandSettlement();
    table().HandNo = 4;
    results().ShowDrawnHandSheet();
    table().HandNo = 5;
    results().ShowPropSettlement();
    EXPECT_EQ(Lines(hero().Num),
              (QStringList{QStringLiteral("3           "), QStringLiteral("4           "), QStringLiteral("5           ")}));
    EXPECT_EQ(Lines(hero().Grade[0]), (QStringList{QStringLiteral("900      金币"), QStringLiteral("0        金币"),
                                                   QStringLiteral("0        金币")}));
}

TEST_F(DrawnHandTest, SettlementFramesEmptyTheirSeatsColumnsAndSeatsAreShown)
{
    for (int list = 0; list < 8; ++list)
        score().State[list]->addItem(QStringLiteral("old"));
    results().ClearSeatColumns(2);
    results().ClearSeatColumns(7); // no such seat
    EXPECT_EQ(score().State[2]->count(), 0);
    EXPECT_EQ(score().State[6]->count(), 0);
    EXPECT_EQ(score().State[3]->count(), 1);

    // SetResultSeat stores the name and the picture index as text and updates the hero form. Seat
    // 9 has no slot and must change nothing that is shown.
    results().SetResultSeat(1, QStringLiteral("bob"), 12);
    results().SetResultSeat(9, QStringLiteral("nobody"), 0);
    EXPECT_EQ(results().state.ResultSeats[1].name, QStringLiteral("bob"));
    EXPECT_EQ(results().state.ResultSeats[1].PicIndex, QStringLiteral("12"));
    EXPECT_EQ(hero().ID[1]->text(), QStringLiteral("bob"));
    EXPECT_EQ(hero().Tou[1]->PictureId(), client->ids.AvatarPics[12]);

    // ShowResultSeats copies the stored seats into the score form, so seat 0, never set, stays
    // blank with no picture.
    results().ShowResultSeats();
    EXPECT_EQ(score().ID[1]->text(), QStringLiteral("bob"));
    EXPECT_EQ(score().Tou[1]->PictureId(), client->ids.AvatarPics[12]);
    EXPECT_EQ(score().ID[0]->text(), QString());
    EXPECT_FALSE(score().Tou[0]->HasPicture());
}
