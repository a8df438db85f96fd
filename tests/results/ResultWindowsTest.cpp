/*
 * Tests the result windows (the score sheet, the history board and the player card) by sending
 * them mouse events and reading back their geometry, text, colours and visibility. The fixture's
 * helpers fill the board's lists in step, click a list row at its drawn position, and compute
 * where a window centred over the table's picture area should sit. Tests that need a settled hand
 * set HandNo and call WonHand before ShowHandSettlement, then check what the windows show or how
 * they react.
 */
#include <QLabel>

#include <cmath>

#include "ResultFixture.h"
#include "results/Information.h"
#include "results/ResultState.h"

namespace {

class ResultWindowsTest : public ResultTest {
protected:
    // Adds count rows, numbered from 1, to the board's Num list and a "0" row to each grade list.
    // Every list then has the same row count, so a row index means the same row in all of them.
    void Rows(int count)
    {
        for (int row = 0; row < count; ++row) {
            hero().Num->addItem(QString::number(row + 1));
            for (QListWidget* grade : hero().Grade)
                grade->addItem(QStringLiteral("0"));
        }
    }
    // Sends the event at the centre of the row's drawn rect, in viewport coordinates, because the
    // items are painted on the viewport. A plain press is followed by a release to form a full
    // click; any other type, such as a double click, is sent alone.
    static void PressRow(QListWidget* list, int row, QEvent::Type type = QEvent::MouseButtonPress)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        Mouse(list->viewport(), type, at);
        if (type == QEvent::MouseButtonPress)
            Mouse(list->viewport(), QEvent::MouseButtonRelease, at);
    }
    // Expected top-left for a window centred over Pic1. Pic1's geometry is added to the form's
    // frame origin as an offset, then half the size difference is added. Example: form at (0,0),
    // Pic1 at (10,20) sized 400x300, window 200x100 gives (10+100, 20+100) = (110,120).
    QPoint CentreOverTable(const QWidget& window)
    {
        const QRect main = client->form->frameGeometry();
        const QRect pic1 = controls().Pic1->geometry();
        return {main.left() + pic1.left() + (pic1.width() - window.frameGeometry().width()) / 2,
                main.top() + pic1.top() + (pic1.height() - window.frameGeometry().height()) / 2};
    }
};

} // namespace

TEST_F(ResultWindowsTest, WindowsAreLaidOutAsTheirForms)
{
    Score& s = score();
    EXPECT_EQ(s.size(), QSize(640, 480));
    EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.State[0]->geometry(), QRect(6, 84, 151, 328));
    EXPECT_EQ(s.State[3]->geometry(), QRect(485, 84, 149, 328));
    EXPECT_EQ(s.State[7]->geometry(), QRect(486, 422, 147, 50));
    EXPECT_EQ(s.Tou[2]->geometry(), QRect(328, 32, 45, 41));
    EXPECT_EQ(s.ID[3]->text(), QStringLiteral("玩家3"));
    EXPECT_EQ(s.ID[3]->pos(), QPoint(536, 40));
    // The first list starts with colour 0 and the fifth with 255.
    EXPECT_EQ(s.StateColor(0), 0);
    EXPECT_EQ(s.StateColor(4), 255);

    Hero& h = hero();
    EXPECT_EQ(h.size(), QSize(655, 454));
    EXPECT_EQ(h.Label1->text(), QStringLiteral("点击查看明细"));
    EXPECT_EQ(h.Label2->text(), QStringLiteral("输赢总分："));
    EXPECT_EQ(h.Num->geometry(), QRect(8, 74, 121, 316));
    EXPECT_EQ(h.Grade[2]->geometry(), QRect(394, 74, 127, 314));
    EXPECT_EQ(h.sumScore[1]->geometry(), QRect(272, 408, 113, 25));

    // The card is reached through the results seam, and the cast takes the returned widget to be
    // an Information.
    Information& card = *static_cast<Information*>(client->input->seams.results->Information());
    EXPECT_EQ(card.size(), QSize(220, 330));
    const QStringList captions{QStringLiteral("玩家昵称"), QStringLiteral("性    别"), QStringLiteral("所 在 地"),
                               QStringLiteral("积    分"), QStringLiteral("信 用 度"), QStringLiteral("登录次数"),
                               QStringLiteral("掉线次数"), QStringLiteral("胜场次数"), QStringLiteral("败场次数")};
    // The nine value labels step down 32 pixels from y=40, so row 8 sits at 40+32*8 = 296.
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(card.Captions[row]->text(), captions[row]);
        EXPECT_EQ(card.Inf[row]->y(), 40 + 32 * row);
    }
}

// Both windows are centred across the main frame but sized vertically as if they were 0.91 of
// their height, which lifts them above the middle. Example: main 600 high at top 0 and a window
// 480 high gives round((600-436.8)/2) = round(81.6) = 82.
TEST_F(ResultWindowsTest, TheWindowsFirstStandAcrossTheMainWindowAboveItsMiddle)
{
    const QRect main = client->form->frameGeometry();
    for (QWidget* window : {static_cast<QWidget*>(&score()), static_cast<QWidget*>(&hero())}) {
        const QSize size = window->frameGeometry().size();
        EXPECT_EQ(window->pos(), QPoint(static_cast<int>(std::lround((main.width() - size.width()) / 2.0 + main.left())),
                                        static_cast<int>(std::lround((main.height() - 0.91 * size.height()) / 2.0 + main.top()))));
    }
}

TEST_F(ResultWindowsTest, PlayerCardShowsTheValuesAndIsMadeAnewAfterUnloading)
{
    ResultWindowsSeam& seam = *client->input->seams.results;
    // The nine values fill the card's labels in caption order, so "alice" lands in the name row
    // and "6" in the losses row.
    seam.FillInformation({QStringLiteral("alice"), QStringLiteral("女"), QStringLiteral("here"), QStringLiteral("1"),
                          QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                          QStringLiteral("6")});
    auto* card = static_cast<Information*>(seam.Information());
    EXPECT_EQ(card->Inf[0]->text(), QStringLiteral("alice"));
    EXPECT_EQ(card->Inf[8]->text(), QStringLiteral("6"));
    EXPECT_GT(card->Inf[0]->width(), card->Inf[8]->width());

    // After unloading, Information() hands back a fresh card whose labels are empty, not the
    // filled one.
    seam.UnloadInformation();
    EXPECT_FALSE(results().InformationLoaded());
    EXPECT_EQ(static_cast<Information*>(seam.Information())->Inf[0]->text(), QString());
}

TEST_F(ResultWindowsTest, CloseAreasHideTheirWindows)
{
    // Each window has two close areas, Image1[0] and Image1[1]. The window is reshown before every
    // click so that each area is checked on its own.
    for (QWidget* window : {static_cast<QWidget*>(&score()), static_cast<QWidget*>(&hero())}) {
        for (int area = 0; area < 2; ++area) {
            window->show();
            ImageControl* close = window == &score() ? score().Image1[area] : hero().Image1[area];
            Click(close);
            EXPECT_FALSE(window->isVisible()) << area;
        }
    }
}

TEST_F(ResultWindowsTest, OnlyTheBackgroundAndTheBoardsNamesAvatarsAndHintDragAWindow)
{
    // Names and totals get text, and each name is sized to its text, so every control in the cases
    // has an area the press can land on.
    for (int seat = 0; seat < 4; ++seat) {
        hero().ID[seat]->setText(QStringLiteral("玩家"));
        hero().ID[seat]->adjustSize();
        hero().sumScore[seat]->setText(QStringLiteral("100金币"));
    }
    Score& s = score();
    Hero& h = hero();
    // Each case names the window, the control pressed (null for bare background) and whether a
    // press-move-release of (50,30) should move the window by that much.
    const struct {
        QWidget* window;
        QWidget* control; // nullptr: the window's background
        bool drags;
        const char* name;
    } cases[] = {
        {&s, nullptr, true, "sheet background"},  {&s, s.State[0], false, "sheet list"},
        {&s, s.ID[1], false, "sheet name"},       {&s, s.Tou[2], false, "sheet avatar"},
        {&h, nullptr, true, "board background"},  {&h, h.ID[0], true, "board name"},
        {&h, h.Tou[3], true, "board avatar"},     {&h, h.Label1, true, "board hint"},
        {&h, h.sumScore[1], false, "board total"}, {&h, h.Label2, false, "board total heading"},
        {&h, h.Grade[2], false, "board list"},
    };
    for (const auto& c : cases) {
        c.window->move(100, 100);
        c.window->show();
        const QPoint at = c.control ? c.control->geometry().center() : QPoint(300, 20);
        // The press goes where the pointer would deliver it: to the topmost control under it
        // that takes mouse events, or to the window.
        QWidget* target = c.window->childAt(at);
        if (target == nullptr)
            target = c.window;
        // Stops a case that misses its control: the hit widget must be the control, one of its
        // children, or lie under a control that lets mouse events pass through.
        ASSERT_TRUE(c.control == nullptr || target == c.control || c.control->isAncestorOf(target)
                    || c.control->testAttribute(Qt::WA_TransparentForMouseEvents))
            << c.name;
        // Events go in the target's own coordinates. Only dragging cases should see the window
        // shift by the move offset, and the rest must leave it at (100,100).
        const QPoint local = target->mapFrom(c.window, at);
        Mouse(target, QEvent::MouseButtonPress, local);
        Mouse(target, QEvent::MouseMove, local + QPoint(50, 30));
        Mouse(target, QEvent::MouseButtonRelease, local + QPoint(50, 30));
        EXPECT_EQ(c.window->pos(), QPoint(100, 100) + (c.drags ? QPoint(50, 30) : QPoint())) << c.name;
    }
}

TEST_F(ResultWindowsTest, HistoryRowsStayLinked)
{
    // Pressing a row in any linked list makes that row current in all of them, both from Num to
    // the grades and from one grade list back to Num and the other grades.
    Rows(6);
    PressRow(hero().Num, 3);
    for (QListWidget* grade : hero().Grade)
        EXPECT_EQ(grade->currentRow(), 3);

    PressRow(hero().Grade[1], 5);
    EXPECT_EQ(hero().Num->currentRow(), 5);
    for (QListWidget* grade : hero().Grade)
        EXPECT_EQ(grade->currentRow(), 5);
}

TEST_F(ResultWindowsTest, DoubleClickOnTheBoardReopensTheHandOverTheTable)
{
    // Hand 1 is settled and shown, then the sheet is hidden, partly wiped and moved to (0,0). The
    // double click must therefore reload the hand's lines and names and also re-centre the sheet
    // over the table.
    table().HandNo = 1;
    results().state.ResultSeats[1] = {QStringLiteral("bob"), QStringLiteral("2")};
    WonHand(1, 300);
    results().ShowHandSettlement();
    score().hide();
    score().State[0]->clear();
    score().ID[1]->clear();
    score().move(0, 0);

    hero().show();
    // The press selects row 0 first, and the double click on that row then reopens the hand.
    PressRow(hero().Grade[2], 0);
    PressRow(hero().Grade[2], 0, QEvent::MouseButtonDblClick);
    EXPECT_FALSE(hero().isVisible());
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(score().ID[1]->text(), QStringLiteral("bob"));
    EXPECT_GT(score().State[0]->count(), 0);
    EXPECT_EQ(score().pos(), CentreOverTable(score()));
}

TEST_F(ResultWindowsTest, DoubleClickOnAnEmptyBoardOnlySwapsTheWindows)
{
    score().State[0]->addItem(QStringLiteral("kept"));
    score().ID[0]->setText(QStringLiteral("kept"));
    hero().show();
    // With no rows on the board, a double click at (5,5) hits empty viewport. It swaps which
    // window is visible but leaves the sheet's contents as they were.
    Mouse(hero().Num->viewport(), QEvent::MouseButtonDblClick, {5, 5});
    EXPECT_FALSE(hero().isVisible());
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(Lines(score().State[0]), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(score().ID[0]->text(), QStringLiteral("kept"));
}

TEST_F(ResultWindowsTest, ClosingTheTableEmptiesAndHidesBothWindows)
{
    results().SetResultSeat(0, QStringLiteral("alice"), 1);
    table().HandNo = 1;
    WonHand(0, 300);
    results().ShowResultSeats();
    results().ShowHandSettlement();
    hero().show();

    // Clearing through the link seam hides both windows and empties every list, label and avatar.
    // State[seat + 4] covers the sheet's second group of four lists.
    client->linkSeams.results->ClearResultWindows();
    EXPECT_FALSE(score().isVisible());
    EXPECT_FALSE(hero().isVisible());
    EXPECT_EQ(hero().Num->count(), 0);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(hero().Grade[seat]->count(), 0);
        EXPECT_EQ(hero().sumScore[seat]->text(), QString());
        EXPECT_EQ(hero().ID[seat]->text(), QString());
        EXPECT_FALSE(hero().Tou[seat]->HasPicture());
        EXPECT_FALSE(score().Tou[seat]->HasPicture());
        EXPECT_EQ(score().ID[seat]->text(), QString());
        EXPECT_EQ(score().State[seat]->count(), 0);
        EXPECT_EQ(score().State[seat + 4]->count(), 0);
    }
}
