/*
 * Writes the breakdown of a won hand as text, one row at a time, into four columns that are shown
 * side by side. Breakdown wraps the round result rows and the columns. Its Add writes to one
 * column, AddAll and WinnerLine write a line to every column, and Item writes an item plus filler
 * lines. ShowScoreDetail runs the sections in a fixed order. When the winner's jiao entry is set,
 * the fan lines, the 20-zui heading, and the base fan and kong lines are left out, and a 100-zui
 * line is added instead.
 */
#include "results/ScoreDetail.h"

#include "model/TableState.h"

namespace {

// Entries of a seat's row of the round result table.
constexpr int kHandTypes = 5;
constexpr int kWinKind = 7;
constexpr int kExposedKongs = 9;
constexpr int kConcealedKongs = 10;
constexpr int kRobbedKong = 11;
constexpr int kKongBloom = 12;
constexpr int kFourLive = 13;
constexpr int kDoubleEight = 14;
constexpr int kDealer = 15;
constexpr int kZhiCount = 16;
constexpr int kYaDang = 17;
constexpr int kBaseFan = 18;
constexpr int kJiao = 19;
constexpr int kHeavenlyHand = 21;
constexpr int kDiscarder = 22;

// Hand-type bits of entry 5.
constexpr int kAllPungs = 0x80;
constexpr int kPlainHand = 0x40;
constexpr int kPureSuit = 0x08;
constexpr int kMixedSuit = 0x04;
constexpr int kStraight = 0x03;

constexpr int kDiscardWin = 1;
constexpr int kSelfDrawn = 2;

const QString kEmpty;
const QString kTwo = QStringLiteral("  ");
const QString kThree = QStringLiteral("   ");
const QString kFour = QStringLiteral("    ");
const QString kFive = QStringLiteral("     ");

QString Separator()
{
    // The separator is one space, 69 hyphens and three spaces, 73 characters in all, which is
    // wider than some columns.
    return QLatin1Char(' ') + QString(69, QLatin1Char('-')) + QStringLiteral("   ");
}

class Breakdown {
public:
    Breakdown(const TableState& table, ResultColumns& columns, int winner)
        : table_(table), columns_(columns), winner_(winner)
    {
    }

    // Does no range checking. Callers pass seats 0 to 3 and the fixed entry indexes declared
    // above.
    int Entry(int seat, int k) const { return table_.RoundResult[seat][k]; }
    int Winner(int k) const { return Entry(winner_, k); }
    bool IsWinner(int seat) const { return seat == winner_; }

    void Add(int seat, const QString& line) { columns_[seat] << line; }
    void AddAll(const QString& line)
    {
        for (QStringList& column : columns_)
            column << line;
    }
    // The item in the seat's column, then the pad: a line in every column but the winner's.
    void Item(int seat, const QString& line, const QString& pad = kFour)
    {
        Add(seat, line);
        for (int s = 0; s < kSeatCount; ++s) {
            if (!IsWinner(s))
                Add(s, pad);
        }
    }
    // The line in the winner's column, `other` in every other column.
    void WinnerLine(const QString& line, const QString& other)
    {
        for (int s = 0; s < kSeatCount; ++s)
            Add(s, IsWinner(s) ? line : other);
    }

private:
    const TableState& table_;
    ResultColumns& columns_;
    int winner_;
};

// Returns the number of items counted for the "嘴子：" heading.
int HandTypes(Breakdown& b)
{
    int items = 0;
    for (int s = 0; s < kSeatCount; ++s) {
        // Only all pungs, mixed suit and straight count towards the heading. Either straight bit
        // triggers the straight line.
        const int v = b.Entry(s, kHandTypes);
        if (v & kAllPungs) {
            b.Item(s, QStringLiteral("    对对胡"));
            ++items;
        }
        if (v & kPlainHand)
            b.Item(s, v == kPlainHand ? QStringLiteral("    平胡") : kFour);
        if (v & kPureSuit)
            b.Item(s, QStringLiteral("    清一色"));
        if (v & kMixedSuit) {
            b.Item(s, QStringLiteral("    混一色"));
            ++items;
        }
        if (v & kStraight) {
            b.Item(s, QStringLiteral("    通天"));
            ++items;
        }
    }
    return items;
}

void WinKind(Breakdown& b)
{
    for (int s = 0; s < kSeatCount; ++s) {
        if (!b.IsWinner(s)) {
            // If the winner's win kind is neither 1 nor 2, the winner's column gets no line in
            // this row.
            b.Add(s, b.Entry(s, kDiscarder) != 0 ? QStringLiteral("点炮") : kTwo);
        } else if (b.Winner(kWinKind) == kDiscardWin) {
            b.Add(s, kFour);
        } else if (b.Winner(kWinKind) == kSelfDrawn) {
            b.Add(s, QStringLiteral("自摸"));
        }
    }
}

void FanLines(Breakdown& b)
{
    for (int s = 0; s < kSeatCount; ++s) {
        // Every column receives three lines here, so the rows stay lined up with the winner's
        // three lines.
        if (!b.IsWinner(s)) {
            b.Add(s, kFour);
            b.Add(s, kFour);
            b.Add(s, kFour);
            continue;
        }
        // A discard win shows the heading with no multiplier, and a self-drawn win shows ×2. Any
        // other kind leaves out the heading, but the two lines below are still added.
        if (b.Winner(kWinKind) == kDiscardWin)
            b.Add(s, QStringLiteral("支番："));
        else if (b.Winner(kWinKind) == kSelfDrawn)
            b.Add(s, QStringLiteral("支番：×2 "));
        b.Add(s, QStringLiteral("    支数 %1嘴").arg(b.Winner(kZhiCount)));
        const int yaDang = b.Winner(kYaDang);
        b.Add(s, yaDang != 0 ? QStringLiteral("    压档 %1嘴").arg(yaDang) : kFour);
    }
}

void TwentyZuiItems(Breakdown& b)
{
    for (int s = 0; s < kSeatCount; ++s) {
        const int v = b.Entry(s, kHandTypes);
        if (v & kMixedSuit)
            b.Item(s, QStringLiteral("    混一色"));
        if (v & kStraight)
            b.Item(s, QStringLiteral("    通天"));
        if (v & kAllPungs)
            b.Item(s, QStringLiteral("    对对胡"));
        if (b.IsWinner(s) && b.Entry(s, kKongBloom) != 0)
            b.Item(s, QStringLiteral("    杠后开花"));
        if (b.IsWinner(s) && b.Entry(s, kFourLive) == 1)
            b.Item(s, QStringLiteral("    四活"));
    }
}

void HundredZuiItems(Breakdown& b)
{
    for (int s = 0; s < kSeatCount; ++s) {
        if (b.Entry(s, kHandTypes) & kPureSuit)
            b.Item(s, QStringLiteral("    清一色"));
        if (b.Entry(s, kDoubleEight) > 1)
            b.Item(s, QStringLiteral("    双八支"));
        if (b.Entry(s, kFourLive) == 2)
            b.Item(s, QStringLiteral("    双四活"));
        else if (b.Entry(s, kFourLive) == 3)
            b.Item(s, QStringLiteral("    三四活"), kThree);
        if (b.Entry(s, kHeavenlyHand) != 0)
            b.Item(s, QStringLiteral("    天胡"));
    }
}

void BaseFanAndKongs(Breakdown& b)
{
    const int winKind = b.Winner(kWinKind);
    if (winKind == kDiscardWin || winKind == kSelfDrawn) {
        const QString baseFan = QStringLiteral("底番 %1嘴").arg(b.Winner(kBaseFan));
        for (int s = 0; s < kSeatCount; ++s) {
            if (b.IsWinner(s)) {
                b.Add(s, baseFan);
                continue;
            }
            // For a discard win, a non-winner's base fan is doubled when its dealer and discarder
            // entries share a set bit, for example both equal to 1. For a self-drawn win, any
            // non-zero dealer entry is enough.
            const bool doubled = winKind == kDiscardWin ? (b.Entry(s, kDealer) & b.Entry(s, kDiscarder)) != 0
                                                        : b.Entry(s, kDealer) != 0;
            b.Add(s, doubled ? QStringLiteral("底番 ×2") : kFour);
        }
    }
    if (b.Winner(kExposedKongs) != 0)
        b.WinnerLine(QStringLiteral("明杠 2嘴  ×%1").arg(b.Winner(kExposedKongs)), kFour);
    if (b.Winner(kConcealedKongs) != 0)
        b.WinnerLine(QStringLiteral("暗杠 4嘴  ×%1").arg(b.Winner(kConcealedKongs)), kFive);
    if (b.Winner(kRobbedKong) != 0)
        b.WinnerLine(QStringLiteral("抢杠 5嘴"), kFive);
}

} // namespace

void ShowScoreDetail(const TableState& table, ResultColumns& columns)
{
    const int winner = table.WinnerSeat;
    // This guard also keeps every later Entry(winner_, k) inside the table.
    if (winner < 0 || winner >= kSeatCount)
        return;
    Breakdown b(table, columns, winner);
    const bool jiao = b.Winner(kJiao) != 0;

    if (table.BaoHu) {
        // This row is added to every column. If BaoHuSeat is outside 0 to 3, every column gets an
        // empty line.
        for (int s = 0; s < kSeatCount; ++s)
            b.Add(s, s == table.BaoHuSeat ? QStringLiteral("包胡") : kEmpty);
    }
    b.WinnerLine(QStringLiteral("胡牌类型："), kTwo);
    const int items = HandTypes(b);
    b.AddAll(kFour);
    WinKind(b);
    b.AddAll(Separator());
    if (!jiao)
        FanLines(b);
    b.AddAll(Separator());

    // The heading goes into the winner's column. TwentyZuiItems below runs whether or not the
    // heading was added.
    if (!jiao && (b.Winner(kFourLive) == 1 || b.Winner(kKongBloom) != 0 || items > 0))
        b.Item(winner, QStringLiteral("嘴子： 20嘴"));
    TwentyZuiItems(b);

    if (jiao) {
        // Adds an empty row to every column, then the 100-zui line in the winner's column.
        b.WinnerLine(kFour, kFour);
        b.WinnerLine(QStringLiteral("交： 100嘴"), kFour);
    }
    HundredZuiItems(b);

    b.AddAll(kFour);
    for (int s = 0; s < kSeatCount; ++s)
        b.Add(s, b.Entry(s, kDealer) != 0 ? QStringLiteral("庄家") : kThree);

    if (!jiao)
        BaseFanAndKongs(b);
}
