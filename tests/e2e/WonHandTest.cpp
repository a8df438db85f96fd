#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "EndToEnd.h"
#include "LobbyMessages.h"
#include "RealDisplay.h"
#include "TableScene.h"
#include "platform/GbkText.h"
#include "tools/EventWait.h"

namespace {

using Keys = std::vector<std::pair<QString, QString>>;

struct Section {
    QString name;
    Keys keys;
};

// The sections of an INI file in the order they stand, each with its keys and values as written.
std::vector<Section> ReadSections(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Section> sections;
    for (const QByteArray& bytes : file.readAll().split('\n')) {
        const QString line = DecodeGbk(bytes.endsWith('\r') ? bytes.chopped(1) : bytes);
        if (line.startsWith(u'[') && line.endsWith(u']'))
            sections.push_back({line.mid(1, line.size() - 2), {}});
        else if (!sections.empty() && line.contains(u'='))
            sections.back().keys.emplace_back(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return sections;
}

QString Value(const Section& section, const QString& key)
{
    for (const auto& [k, v] : section.keys) {
        if (k == key)
            return v;
    }
    return QStringLiteral("<absent>");
}

// The lines of result list i as recorded.
QStringList RecordedList(const Section& section, int i)
{
    QStringList lines;
    const int count = Value(section, QStringLiteral("count( %1 )").arg(i)).toInt();
    for (int k = 0; k < count; ++k)
        lines << Value(section, QStringLiteral("count( %1 )( %2 )").arg(i).arg(k));
    return lines;
}

// The keys a recorded hand holds, in the order they are written: four seats, eight lists with
// their lines, four colours.
QStringList KeyOrder(const Section& section)
{
    QStringList keys;
    for (int i = 0; i < 4; ++i)
        keys << QStringLiteral("name( %1 )").arg(i) << QStringLiteral("PicIndex( %1 )").arg(i);
    for (int i = 0; i < 8; ++i) {
        keys << QStringLiteral("count( %1 )").arg(i);
        for (int k = 0; k < RecordedList(section, i).size(); ++k)
            keys << QStringLiteral("count( %1 )( %2 )").arg(i).arg(k);
    }
    for (int i = 0; i < 4; ++i)
        keys << QStringLiteral("count( %1 ) ForeColor").arg(i);
    return keys;
}

QStringList KeysOf(const Section& section)
{
    QStringList keys;
    for (const auto& key : section.keys)
        keys << key.first;
    return keys;
}

const QString kSeparator = QStringLiteral(" ") + QString(69, u'-') + QStringLiteral("   ");

// The history board's lists: the hand numbers and each seat's gains.
const QRect kHandNumbers{8, 74, 121, 316};
const QRect kGains[4] = {{134, 74, 123, 314}, {260, 74, 125, 314}, {394, 74, 127, 314}, {526, 74, 123, 314}};

bool HasInk(const QImage& shot, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(shot.pixel(x, y)) < 110)
                return true;
        }
    }
    return false;
}

// The runs of pixel rows of `area` that hold dark text pixels.
std::vector<std::pair<int, int>> InkRuns(const QImage& shot, const QRect& area)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y) {
        if (!HasInk(shot, QRect(area.left() + 3, y, area.width() - 6, 1)))
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

// The result window's four seat columns, in its own pixels.
const QRect kColumns[4] = {{6, 84, 151, 328}, {162, 84, 155, 328}, {322, 84, 155, 328}, {485, 84, 149, 328}};

// Which pixel rows of a list on the screen hold text, counted from the list's top.
class InkProfile {
public:
    InkProfile(const QImage& shot, const QRect& list)
    {
        prefix_.push_back(0);
        for (int y = list.top() + 2; y < list.bottom() - 1; ++y)
            prefix_.push_back(prefix_.back() + (HasInk(shot, QRect(list.left() + 3, y, list.width() - 23, 1)) ? 1 : 0));
    }
    int height() const { return static_cast<int>(prefix_.size()) - 1; }
    bool Any(int from, int to) const { return prefix_[to + 1] - prefix_[from] > 0; }

private:
    std::vector<int> prefix_;
};

// Rows of equal height from a first row's top, in pixels of an InkProfile.
struct RowLayout {
    double top = 0;
    double pitch = 0;
};

// For each whole row of the layout inside the list, whether it shows text.
std::vector<bool> RowsShown(const InkProfile& ink, const RowLayout& layout, int rows)
{
    std::vector<bool> shown;
    for (int k = 0; k < rows; ++k) {
        const int from = static_cast<int>(std::ceil(layout.top + k * layout.pitch)) + 1;
        const int to = static_cast<int>(std::floor(layout.top + (k + 1) * layout.pitch)) - 1;
        if (to >= ink.height())
            break;
        shown.push_back(ink.Any(std::max(from, 0), to));
    }
    return shown;
}

// Which of the recorded lines show text, as far as `shown` reaches.
std::vector<bool> LinesWithText(const QStringList& lines, std::size_t shown)
{
    std::vector<bool> rows;
    for (int k = 0; k < lines.size() && rows.size() < shown; ++k)
        rows.push_back(!lines[k].trimmed().isEmpty());
    return rows;
}

// The row layout under which the four columns' text agrees best with the recorded lines: the
// list boxes' rows are as high as their font makes them, which a test cannot know beforehand.
RowLayout FitRows(const std::vector<InkProfile>& columns, const std::vector<QStringList>& lines)
{
    RowLayout best;
    int fewest = std::numeric_limits<int>::max();
    for (double pitch = 8; pitch <= 26; pitch += 0.02) {
        for (double top = -2; top < 8; top += 0.25) {
            int mismatches = 0;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const std::vector<bool> shown = RowsShown(columns[i], {top, pitch}, static_cast<int>(lines[i].size()));
                const std::vector<bool> wanted = LinesWithText(lines[i], shown.size());
                for (std::size_t k = 0; k < shown.size(); ++k)
                    mismatches += shown[k] != wanted[k] ? 1 : 0;
            }
            if (mismatches < fewest) {
                fewest = mismatches;
                best = {top, pitch};
            }
        }
    }
    return best;
}

class WonHandFlow : public ::testing::Test {
protected:
    // The client's visible window of this size (an empty rectangle when none shows).
    QRect ShownWindow(QSize size)
    {
        for (const QRect& w : window_->VisibleWindowsOf(table_.client().processId())) {
            if (w.size() == size)
                return w;
        }
        return {};
    }

    QRect WaitForWindow(QSize size)
    {
        WaitFor([&] { return !ShownWindow(size).isEmpty(); }, 15000);
        return ShownWindow(size);
    }

    int Sent(int code)
    {
        int count = 0;
        for (const tableserver::Frame& frame : table_.server().received())
            count += frame[3] == code ? 1 : 0;
        return count;
    }


    // The person's part at the scenario's `count`-th press of the start button: pressed until
    // the client has sent its ready frame.
    void PressStart(int count)
    {
        const std::vector<Act> acts = PersonsPart(QStringLiteral("won-hand"));
        ASSERT_GT(acts.size(), static_cast<size_t>(count));
        PlayActOrFail(table_, *window_, acts[count - 1], QStringLiteral("won-hand"));
        EXPECT_EQ(Sent(16), count) << table_.Report();
    }

    // The result window's columns as shown in `shot` against the recorded lines of `hand`: text
    // where a line has text, none where it is blank, row by row; returns the rows' layout.
    RowLayout ExpectSheetShows(const QImage& shot, const QRect& sheet, const Section& hand, const char* what)
    {
        std::vector<InkProfile> columns;
        std::vector<QStringList> lines;
        for (int i = 0; i < 4; ++i) {
            columns.emplace_back(shot, kColumns[i].translated(sheet.topLeft()));
            lines.push_back(RecordedList(hand, i));
        }
        const RowLayout layout = FitRows(columns, lines);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << what << ", column " << i << ", rows of " << layout.pitch << " pixels");
            const std::vector<bool> shown = RowsShown(columns[i], layout, static_cast<int>(lines[i].size()));
            EXPECT_GE(shown.size(), 12u);
            EXPECT_EQ(shown, LinesWithText(lines[i], shown.size()));
        }
        if (HasFailure())
            shot.save(QDir::temp().filePath(QStringLiteral("won-hand-%1.png").arg(QLatin1String(what))));
        return layout;
    }

    // The result window lies centred over the table area.
    void ExpectCentredOverTable(const QRect& sheet)
    {
        const QPoint tableCentre = window_->ScreenPoint(512, 384);
        EXPECT_LE(std::abs(sheet.center().x() - tableCentre.x()), 2);
        EXPECT_LE(std::abs(sheet.center().y() - tableCentre.y()), 2);
    }

    XvfbDisplay display_;
    EndToEndTable table_;
    std::unique_ptr<TableWindowDriver> window_;
};

} // namespace

// Two won hands played by the real client: the result sheet on the screen, the round record
// beside the program, the history board and a hand reopened from it with a double click, the
// ready frames sent by the start button, and the record gone when the table closes.
TEST_F(WonHandFlow, ShowsRecordsAndReopensTheFirstHand)
{
    ASSERT_TRUE(display_.Start());
    const QString programFolder = table_.UseProgramCopy();
    ASSERT_FALSE(programFolder.isEmpty());
    const QString record = programFolder + QStringLiteral("/info.dv");
    ASSERT_TRUE(table_.StartServer(QStringLiteral("won-hand")));
    ASSERT_TRUE(table_.OpenLobby());
    ASSERT_TRUE(table_.StartClient(table_.DirectLine(), display_.name()));
    window_ = std::make_unique<TableWindowDriver>(display_);
    ASSERT_TRUE(window_->Find(table_.client().processId())) << window_->lastError().toStdString() << table_.Report();

    ASSERT_TRUE(table_.WaitForSnapshot(QStringLiteral("ready-phase"), 30000)) << table_.Report();
    PressStart(1);

    // During a hand the lobby hears that a hand is in progress; nothing is recorded yet.
    ASSERT_TRUE(table_.WaitForSnapshot(QStringLiteral("hand-1-dealt"), 30000)) << table_.Report();
    ASSERT_TRUE(table_.lobby().Request(lobby::kAskHandInProgress));
    EXPECT_TRUE(table_.WaitForLobby(lobby::kAskHandInProgress)) << table_.Report();
    EXPECT_FALSE(QFile::exists(record));

    // The first sheet, taken from the screen; the start button is pressed before its clock ends.
    ASSERT_TRUE(table_.WaitForSnapshot(QStringLiteral("sheet-1"), 60000)) << table_.Report();
    const QRect sheet1 = WaitForWindow(kSheetSize);
    ASSERT_FALSE(sheet1.isEmpty()) << table_.Report();
    const QImage shot1 = window_->SettledScreenshot();
    // With the sheet shown no hand is in progress any more.
    ASSERT_TRUE(table_.lobby().Request(lobby::kAskHandInProgress));
    EXPECT_TRUE(table_.WaitForLobby(lobby::kLeaveNow)) << table_.Report();
    PressStart(2);
    ExpectCentredOverTable(sheet1);

    std::vector<Section> sections = ReadSections(record);
    ASSERT_EQ(sections.size(), 1u) << record.toStdString();
    const Section hand1 = sections[0];
    EXPECT_EQ(hand1.name, QStringLiteral("juNum:1"));
    EXPECT_EQ(KeysOf(hand1), KeyOrder(hand1));
    const QStringList names{QStringLiteral("演示"), QStringLiteral("大卫"), QStringLiteral("卡罗"), QStringLiteral("小白")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Value(hand1, QStringLiteral("name( %1 )").arg(i)), names[i]);
        EXPECT_EQ(Value(hand1, QStringLiteral("count( %1 ) ForeColor").arg(i)), QStringLiteral("0"));
        bool number = false;
        const int avatar = Value(hand1, QStringLiteral("PicIndex( %1 )").arg(i)).toInt(&number);
        EXPECT_TRUE(number && avatar >= 0 && avatar < 20) << i;
    }
    // The winner's column: stake, gold, the breakdown of a plain self-drawn hand, the subtotal with
    // the dice doubling, the cap, the note and the final score; the dealer's column beside it.
    EXPECT_EQ(RecordedList(hand1, 1),
              (QStringList{QStringLiteral("   房间底金:  100"), QStringLiteral(" "), QStringLiteral("初始金币:38000"),
                           QStringLiteral(" "), QStringLiteral("胡牌类型："), QStringLiteral("    平胡"),
                           QStringLiteral("    "), QStringLiteral("自摸"), kSeparator, QStringLiteral("支番：×2 "),
                           QStringLiteral("    支数 4嘴"), QStringLiteral("    "), kSeparator, QStringLiteral("    "),
                           QStringLiteral("   "), QStringLiteral("底番 2嘴"), QString(30, u'-'), QStringLiteral(" "),
                           QStringLiteral("小计  ：3000金币"), QString(), QStringLiteral("骰子加倍 ×2"), QString(),
                           QStringLiteral("封顶"), QStringLiteral("自摸"), QStringLiteral("最终分:3000金币")}));
    EXPECT_EQ(RecordedList(hand1, 0),
              (QStringList{QStringLiteral("   房间底金:  100"), QStringLiteral(" "), QStringLiteral("初始金币:50000"),
                           QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("    "), QStringLiteral("    "),
                           QStringLiteral("  "), kSeparator, QStringLiteral("    "), QStringLiteral("    "),
                           QStringLiteral("    "), kSeparator, QStringLiteral("    "), QStringLiteral("庄家"),
                           QStringLiteral("底番 ×2"), QString(30, u'-'), QStringLiteral(" "),
                           QStringLiteral("小计  ：-1000金币"), QString(), QStringLiteral("骰子加倍 ×2"), QString(),
                           QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("最终分:-1000金币")}));
    const QStringList finals1{QStringLiteral("最终分：-1000金币"), QStringLiteral("最终分：3000金币"),
                              QStringLiteral("最终分：-1000金币"), QStringLiteral("最终分：-1000金币")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RecordedList(hand1, 4 + i), QStringList{finals1[i]}) << i;
    const RowLayout rows1 = ExpectSheetShows(shot1, sheet1, hand1, "sheet-1");

    // The second sheet starts from the gold the first hand left.
    ASSERT_TRUE(table_.WaitForSnapshot(QStringLiteral("sheet-2"), 60000)) << table_.Report();
    const QRect sheet2 = WaitForWindow(kSheetSize);
    ASSERT_FALSE(sheet2.isEmpty()) << table_.Report();
    const QImage shot2 = window_->SettledScreenshot();
    PressStart(3);
    sections = ReadSections(record);
    ASSERT_EQ(sections.size(), 2u) << record.toStdString();
    EXPECT_EQ(sections[0].keys, hand1.keys);
    const Section hand2 = sections[1];
    EXPECT_EQ(hand2.name, QStringLiteral("juNum:2"));
    EXPECT_EQ(KeysOf(hand2), KeyOrder(hand2));
    const QStringList gold2{QStringLiteral("初始金币:49000"), QStringLiteral("初始金币:41000"),
                            QStringLiteral("初始金币:60000"), QStringLiteral("初始金币:41000")};
    const QStringList finals2{QStringLiteral("最终分：-2000金币"), QStringLiteral("最终分：0金币"),
                              QStringLiteral("最终分：2000金币"), QStringLiteral("最终分：0金币")};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QStringList column = RecordedList(hand2, i);
        ASSERT_GE(column.size(), 3);
        EXPECT_EQ(column[2], gold2[i]);
        EXPECT_FALSE(column.contains(QStringLiteral("封顶")));
        EXPECT_EQ(RecordedList(hand2, 4 + i), QStringList{finals2[i]});
    }
    EXPECT_TRUE(RecordedList(hand2, 0).contains(QStringLiteral("点炮")));
    EXPECT_TRUE(RecordedList(hand2, 2).contains(QStringLiteral("    对对胡")));
    EXPECT_NEAR(ExpectSheetShows(shot2, sheet2, hand2, "sheet-2").pitch, rows1.pitch, 0.2);

    // The history board from the toolbar, centred across the table window and a little above its
    // middle, in place of the sheet: one row per hand.
    ASSERT_TRUE(table_.WaitForSnapshot(QStringLiteral("board"), 30000)) << table_.Report();
    ASSERT_TRUE(window_->ClickUntil(spots::kHistoryButton.x, spots::kHistoryButton.y, [&] { return !ShownWindow(kBoardSize).isEmpty(); })) << table_.Report();
    const QRect board = WaitForWindow(kBoardSize);
    const QRect main = window_->Geometry();
    EXPECT_NEAR(board.left(), main.left() + (main.width() - board.width()) / 2.0, 1.0);
    EXPECT_NEAR(board.top(), main.top() + (main.height() - 0.91 * board.height()) / 2.0, 1.0);
    EXPECT_TRUE(ShownWindow(kSheetSize).isEmpty());
    const QImage boardShot = window_->SettledScreenshot();
    const std::vector<std::pair<int, int>> rows = InkRuns(boardShot, kHandNumbers.translated(board.topLeft()));
    ASSERT_EQ(rows.size(), 2u) << "hand rows on the board";
    for (const QRect& gains : kGains)
        EXPECT_EQ(InkRuns(boardShot, gains.translated(board.topLeft())).size(), 2u) << "gain rows at " << gains.x();

    // A double click on the first row reopens the first hand over the table, the board goes.
    const QPoint firstRow = QPoint(board.left() + kHandNumbers.left() + 30, (rows[0].first + rows[0].second) / 2);
    const QPoint design = firstRow - window_->ScreenPoint(0, 0);
    ASSERT_TRUE(window_->DoubleClick(design.x(), design.y())) << window_->lastError().toStdString();
    ASSERT_TRUE(WaitFor([&] { return ShownWindow(kBoardSize).isEmpty(); }, 10000)) << "the board stays";
    const QRect reopened = WaitForWindow(kSheetSize);
    ASSERT_FALSE(reopened.isEmpty());
    ExpectCentredOverTable(reopened);
    EXPECT_NEAR(ExpectSheetShows(window_->SettledScreenshot(), reopened, hand1, "reopened").pitch, rows1.pitch, 0.2);

    // The lobby tells the client to leave: the leave frame, the end of the connection, and the
    // round record goes with the table.
    ASSERT_TRUE(table_.lobby().Request(lobby::kLeaveNow));
    ASSERT_TRUE(table_.WaitForScenario(30000)) << table_.Report();
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(record); }, 10000)) << record.toStdString();
    EXPECT_TRUE(table_.WaitForLobby(lobby::kLeaveNow, 2)) << table_.Report();
    // What the lobby heard: restored at the start, the session and the log-in, each hand's new
    // wall, the two answers to its question, and the table left.
    EXPECT_EQ(table_.LobbyMessages().join(u' '), QStringLiteral("restore 0x16 0x303 0x467 0x465 0x400 0x467 0x400"));

    // Every frame of the player's own (pass, discard, ready, leave) carries nothing beyond its header
    // and the session token.
    for (const tableserver::Frame& frame : table_.server().received()) {
        if (frame[3] == 18 || frame[3] == 24)
            continue;
        int stray = 0;
        for (int i = 0; i < 272; ++i) {
            if ((i < 2 || i == 4 || (i >= 16 && i < 260) || i >= 262) && frame[i] != 0)
                ++stray;
        }
        EXPECT_EQ(stray, 0) << "code " << int(frame[3]);
    }
    EXPECT_TRUE(table_.MessageBoxes().isEmpty()) << table_.MessageBoxes().join('\n').toStdString();
}
