/*
 * Checks ShowScoreDetail, which turns a TableState's winner seat and per-seat RoundResult entries
 * into four columns of text lines, one QStringList per seat. Each case writes seat, entry and
 * value triples into a default table and may adjust it further. It then renders the table and
 * compares the columns. The tests pin whole columns for worked hands and the order of hand-type
 * lines for each bit pattern. They also check that padding keeps every seat's column row-aligned,
 * and that a winner seat outside the seats leaves the result empty.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <vector>

#include "model/TableState.h"
#include "results/ScoreDetail.h"

namespace {

// Pads of two to five spaces act as blank rows, so that one seat's item line faces a pad in every
// other seat's column.
const QString S2 = QStringLiteral("  ");
const QString S3 = QStringLiteral("   ");
const QString S4 = QStringLiteral("    ");
const QString S5 = QStringLiteral("     ");
// The separator between the parts of a column: one space, 69 dashes, then three spaces.
const QString Sep = QStringLiteral(" ") + QString(69, QLatin1Char('-')) + QStringLiteral("   ");

// One write into table.RoundResult[seat][k]; value is narrowed to int16_t, so 0x84 and the like
// fit unchanged.
struct Entry {
    int seat;
    int k;
    int value;
};

// more runs after the entries are written, for fields outside RoundResult such as BaoHu; expected
// holds one column per seat, indexed by seat number.
struct DetailCase {
    const char* name;
    int winner;
    std::vector<Entry> entries;
    std::function<void(TableState&)> more;
    std::vector<QStringList> expected;
};

// Entries are applied in order, so a later entry for the same seat and k overwrites an earlier
// one; more then runs last and can override anything set before it.
ResultColumns Detail(const DetailCase& c)
{
    TableState table;
    table.WinnerSeat = static_cast<int16_t>(c.winner);
    for (const Entry& e : c.entries)
        table.RoundResult[e.seat][e.k] = static_cast<int16_t>(e.value);
    if (c.more)
        c.more(table);
    ResultColumns columns;
    ShowScoreDetail(table, columns);
    return columns;
}

} // namespace

TEST(ScoreDetail, WorkedExamplesLineByLine)
{
    // Winner seat 2, self-drawn, all pungs and mixed suit, 6 zhi, base fan 10, dealer seat 0.
    const std::vector<Entry> selfDrawn{{2, 7, 2}, {2, 5, 0x84}, {2, 16, 6}, {2, 18, 10}, {0, 15, 1}};
    // The fourteen rows a non-winning seat shows in the first case, up to the dealer row; the
    // winner's column there has sixteen rows, so every other column gets two more lines after this
    // head.
    const QStringList quietHead{S2, S4, S4, S4, S2, Sep, S4, S4, S4, Sep, S4, S4, S4, S4};

    std::vector<DetailCase> cases;
    // Seat 0's entry 15 = 1 is what puts 庄家 and 底番 ×2 at the foot of its column, while seats 1 and
    // 3 get S3 and S4 there. Hand bits 0x84 list 对对胡 before 混一色 under 胡牌类型, but the 20嘴 part lists
    // them the other way round.
    cases.push_back({"self-drawn with hand types", 2, selfDrawn, nullptr,
                     {quietHead + QStringList{QStringLiteral("庄家"), QStringLiteral("底番 ×2")},
                      quietHead + QStringList{S3, S4},
                      {QStringLiteral("胡牌类型："), QStringLiteral("    对对胡"), QStringLiteral("    混一色"), S4,
                       QStringLiteral("自摸"), Sep, QStringLiteral("支番：×2 "), QStringLiteral("    支数 6嘴"), S4, Sep,
                       QStringLiteral("嘴子： 20嘴"), QStringLiteral("    混一色"), QStringLiteral("    对对胡"), S4, S3,
                       QStringLiteral("底番 10嘴")},
                      quietHead + QStringList{S3, S4}}});

    // Won on seat 3's discard; seat 3 is the dealer and the discarder: "底番 ×2" only for it.
    // Exposed, concealed and robbed kongs; 压档 3.
    cases.push_back({"won on a discard, with kongs", 0,
                     {{0, 7, 1}, {0, 16, 2}, {0, 17, 3}, {0, 18, 4}, {0, 9, 2}, {0, 10, 1}, {0, 11, 1},
                      {3, 15, 1}, {3, 22, 1}},
                     nullptr,
                     {{QStringLiteral("胡牌类型："), S4, S4, Sep, QStringLiteral("支番："), QStringLiteral("    支数 2嘴"),
                       QStringLiteral("    压档 3嘴"), Sep, S4, S3, QStringLiteral("底番 4嘴"),
                       QStringLiteral("明杠 2嘴  ×2"), QStringLiteral("暗杠 4嘴  ×1"), QStringLiteral("抢杠 5嘴")},
                      {S2, S4, S2, Sep, S4, S4, S4, Sep, S4, S3, S4, S4, S5, S5},
                      {S2, S4, S2, Sep, S4, S4, S4, Sep, S4, S3, S4, S4, S5, S5},
                      {S2, S4, QStringLiteral("点炮"), Sep, S4, S4, S4, Sep, S4, QStringLiteral("庄家"),
                       QStringLiteral("底番 ×2"), S4, S5, S5}}});

    // The 交 hand: no fan lines, no 20-zui heading, no base fan and no kongs; items still listed.
    cases.push_back({"jiao hand", 1,
                     {{1, 7, 2}, {1, 19, 1}, {1, 5, 0x08}, {1, 9, 1}, {1, 21, 1}},
                     nullptr,
                     {{S2, S4, S4, S2, Sep, Sep, S4, S4, S4, S4, S4, S3},
                      {QStringLiteral("胡牌类型："), QStringLiteral("    清一色"), S4, QStringLiteral("自摸"), Sep, Sep, S4,
                       QStringLiteral("交： 100嘴"), QStringLiteral("    清一色"), QStringLiteral("    天胡"), S4, S3},
                      {S2, S4, S4, S2, Sep, Sep, S4, S4, S4, S4, S4, S3},
                      {S2, S4, S4, S2, Sep, Sep, S4, S4, S4, S4, S4, S3}}});

    // Neither way of winning: the winner's column is one line short from the win-kind row on and
    // two from the fan lines on; no base fan. Plain hand 0x40 alone; pay-all by seat 3.
    cases.push_back({"no win kind, plain hand, pay-all", 0,
                     {{0, 5, 0x40}},
                     [](TableState& t) {
                         t.BaoHu = true;
                         t.BaoHuSeat = 3;
                     },
                     {{QString(), QStringLiteral("胡牌类型："), QStringLiteral("    平胡"), S4, Sep,
                       QStringLiteral("    支数 0嘴"), S4, Sep, S4, S3},
                      {QString(), S2, S4, S4, S2, Sep, S4, S4, S4, Sep, S4, S3},
                      {QString(), S2, S4, S4, S2, Sep, S4, S4, S4, Sep, S4, S3},
                      {QStringLiteral("包胡"), S2, S4, S4, S2, Sep, S4, S4, S4, Sep, S4, S3}}});

    // Columns are compared seat by seat, so a failure names the case and the column that differ.
    for (const DetailCase& c : cases) {
        const ResultColumns columns = Detail(c);
        for (int seat = 0; seat < kSeatCount; ++seat)
            EXPECT_EQ(columns[seat], c.expected[seat]) << c.name << ", column " << seat;
    }
}

TEST(ScoreDetail, HandTypeBitsGiveTheirLinesInOrder)
{
    // The winner's column, hand-type part (after the heading) and 20-zui part, for entry 5 alone.
    struct BitsCase {
        int bits;
        QStringList handTypes;
        QStringList twentyZui; // after the heading, when there is one
    };
    const QString pung = QStringLiteral("    对对胡");
    const QString mixed = QStringLiteral("    混一色");
    const QString straight = QStringLiteral("    通天");
    // Traced from the rows: 0x40 alone gives 平胡 and no 20嘴 heading, while 0x44 gives a pad then
    // 混一色, so with 0x04 set the 0x40 bit shows no 平胡 line. Both 0x03 and 0x01 give one 通天 line,
    // and 0x30 gives no hand-type line at all. 0x8F lists four lines, and its 20嘴 part reorders
    // them as 混一色, 通天, 对对胡.
    const std::vector<BitsCase> cases{
        {0x40, {QStringLiteral("    平胡")}, {}},
        {0x44, {S4, mixed}, {mixed}},
        {0x03, {straight}, {straight}},
        {0x01, {straight}, {straight}},
        {0x30, {}, {}},
        {0x8F, {pung, QStringLiteral("    清一色"), mixed, straight}, {mixed, straight, pung}},
    };
    for (const BitsCase& bc : cases) {
        TableState table;
        table.WinnerSeat = 1;
        table.RoundResult[1][7] = 2;
        table.RoundResult[1][5] = static_cast<int16_t>(bc.bits);
        ResultColumns columns;
        ShowScoreDetail(table, columns);
        const QStringList& w = columns[1];
        // Row 0 of the winner's column is the 胡牌类型 heading, so hand-type lines start at index 1.
        ASSERT_GE(w.size(), 1 + bc.handTypes.size()) << bc.bits;
        EXPECT_EQ(w.mid(1, bc.handTypes.size()), bc.handTypes) << "bits " << bc.bits;
        // indexOf gives -1 when the 20嘴 heading is absent, which is what the empty-list rows
        // expect.
        const qsizetype heading = w.indexOf(QStringLiteral("嘴子： 20嘴"));
        if (bc.twentyZui.isEmpty()) {
            EXPECT_EQ(heading, -1) << "bits " << bc.bits;
        } else {
            ASSERT_NE(heading, -1) << "bits " << bc.bits;
            EXPECT_EQ(w.mid(heading + 1, bc.twentyZui.size()), bc.twentyZui) << "bits " << bc.bits;
        }
        // Every column keeps in step with the winner's: same number of lines.
        for (int seat = 0; seat < kSeatCount; ++seat) {
            EXPECT_EQ(columns[seat].size(), w.size()) << "bits " << bc.bits << ", seat " << seat;
        }
    }
}

TEST(ScoreDetail, AnotherSeatsHandTypesGoToItsColumnWithPadsElsewhere)
{
    TableState table;
    table.WinnerSeat = 0;
    table.RoundResult[0][7] = 1;
    // Only seat 2 has hand bits; the winner's own entry 5 stays zero.
    table.RoundResult[2][5] = 0x80;
    ResultColumns columns;
    ShowScoreDetail(table, columns);
    // Hand-type part: seat 2 gets the item and its own pad; seats 1 and 3 a pad; the winner nothing.
    EXPECT_EQ(columns[0].mid(0, 2), (QStringList{QStringLiteral("胡牌类型："), S4}));
    EXPECT_EQ(columns[2].mid(0, 3), (QStringList{S2, QStringLiteral("    对对胡"), S4}));
    EXPECT_EQ(columns[1].mid(0, 3), (QStringList{S2, S4, S4}));
    // The winner still gets the 20嘴 heading even though the only hand-type bit lies in seat 2's
    // row.
    EXPECT_TRUE(columns[0].contains(QStringLiteral("嘴子： 20嘴")));
}

TEST(ScoreDetail, WithoutAWinnerSeatNothingIsAdded)
{
    // -1, 4 and 300 all fall outside seats 0 to 3; even with every hand bit set in seat 0, no
    // column gets a single line.
    for (int winner : {-1, 4, 300}) {
        TableState table;
        table.WinnerSeat = static_cast<int16_t>(winner);
        table.RoundResult[0][5] = 0xFF;
        ResultColumns columns;
        ShowScoreDetail(table, columns);
        for (const QStringList& column : columns)
            EXPECT_TRUE(column.isEmpty()) << winner;
    }
}

TEST(ScoreDetail, ThreeFourLiveTakesAThreeSpacePad)
{
    TableState table;
    table.WinnerSeat = 0;
    table.RoundResult[0][7] = 2;
    // Entry 13 = 3 on seat 3 is what yields its 三四活 line.
    table.RoundResult[3][13] = 3;
    ResultColumns columns;
    ShowScoreDetail(table, columns);
    const qsizetype at = columns[3].indexOf(QStringLiteral("    三四活"));
    ASSERT_NE(at, -1);
    // The row after 三四活 in seat 3 is a three-space pad, and seat 1 has a three-space pad in the
    // 三四活 row itself, so both columns keep the same length.
    EXPECT_EQ(columns[3][at + 1], S3);
    EXPECT_EQ(columns[1][at], S3);
}
