/*
 * Builds the history board: a hand-number list Num with one Grade list per seat beside it, plus
 * avatars and names above and running totals below. Pressing a row in any list selects the same
 * row in all the others, so each row reads across as one hand. A double-click on Num or on a Grade
 * viewport reports row + 1 through reopenHand. The two Image1 pictures hide the board on release.
 * Presses on the window body drag it through SurfaceDrag.
 */
#include "results/Hero.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include "model/ImageControl.h"
#include "results/ResultWindowParts.h"

namespace {

// Per-seat x positions, indexed by seat. Each array lines up its control with that seat's Grade
// column.
constexpr std::array<int, 4> kTouX{136, 264, 392, 528};
constexpr std::array<int, 4> kIdX{176, 304, 432, 568};
constexpr std::array<int, 4> kGradeX{134, 260, 394, 526};
constexpr std::array<int, 4> kGradeWidth{123, 125, 127, 123};
constexpr std::array<int, 4> kSumX{144, 272, 400, 536};

// Rows outside the list are skipped. A shorter list, or currentRow() of -1 when nothing is
// selected, leaves that list's selection unchanged.
void SelectRow(QListWidget& list, int row)
{
    if (row >= 0 && row < list.count())
        list.setCurrentRow(row);
}

} // namespace

Hero::Hero(bool translucentWindows)
{
    SetUpResultWindow(*this, kWidth, kHeight, QStringLiteral("history"), translucentWindows);
    Label1 = AddCaption(*this, QStringLiteral("点击查看明细"), QPoint(16, 32), kLightYellow, 10.5);
    Num = AddResultList(*this, QRect(8, 74, 121, 316), kBlack, 10.5);
    // The filter sits on the viewport because a list's mouse events, double-clicks included,
    // arrive at its viewport rather than at the list widget itself.
    Num->viewport()->installEventFilter(this);
    connect(Num, &QListWidget::pressed, this, [this] { Num_MouseDown(); });
    for (int i = 0; i < 4; ++i) {
        Tou[i] = AddImage(*this, QRect(kTouX[i], 24, 41, 41), false);
        Tou[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        ID[i] = AddCaption(*this, QString(), QPoint(kIdX[i], 32), kLightYellow, 10.5);
        Grade[i] = AddResultList(*this, QRect(kGradeX[i], 74, kGradeWidth[i], 314), kBlack, 10.5);
        Grade[i]->viewport()->installEventFilter(this);
        connect(Grade[i], &QListWidget::pressed, this, [this, i] { Grade_MouseDown(i); });
        // The totals and their heading do not drag the board; its names, avatars and hint do.
        sumScore[i] = AddCaption(*this, QString(), QPoint(kSumX[i], 408), kRed, 12);
        KeepPressesFromWindow(*sumScore[i]);
        sumScore[i]->setFixedSize(113, 25);
        sumScore[i]->setAlignment(Qt::AlignCenter);
    }
    Label2 = AddCaption(*this, QStringLiteral("输赢总分："), QPoint(32, 408), kRed, 12);
    KeepPressesFromWindow(*Label2);
    Image1[0] = AddImage(*this, QRect(608, 8, 17, 17), false);
    Image1[1] = AddImage(*this, QRect(628, 8, 21, 17), false);
    // The close pictures go through the same filter, which hides the board when the button is
    // released over either one.
    for (ImageControl* close : Image1)
        close->installEventFilter(this);
}

void Hero::Num_MouseDown()
{
    // Num's current row is copied to every Grade list. Row 3 (hand 4) selects row 3 in each list
    // that has one.
    for (QListWidget* grade : Grade)
        SelectRow(*grade, Num->currentRow());
}

void Hero::Grade_MouseDown(int index)
{
    if (index < 0 || index >= static_cast<int>(Grade.size()))
        return;
    // The pressed list already has this row, so only the other Grade lists and Num are synced.
    const int row = Grade[index]->currentRow();
    for (QListWidget* grade : Grade) {
        if (grade != Grade[index])
            SelectRow(*grade, row);
    }
    SelectRow(*Num, row);
}

void Hero::Num_DblClick()
{
    // currentRow() is -1 when nothing is selected, so the callback then receives 0.
    if (reopenHand)
        reopenHand(Num->currentRow() + 1);
}

void Hero::Grade_DblClick(int index)
{
    if (index >= 0 && index < static_cast<int>(Grade.size()) && reopenHand)
        reopenHand(Grade[index]->currentRow() + 1);
}

void Hero::mousePressEvent(QMouseEvent* event) { drag_.Press(*this, *event); }

void Hero::mouseMoveEvent(QMouseEvent* event) { drag_.Move(*this, *event); }

void Hero::mouseReleaseEvent(QMouseEvent*) { drag_.Release(); }

bool Hero::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Either close picture hides the board, and the release is consumed.
    if (type == QEvent::MouseButtonRelease && (watched == Image1[0] || watched == Image1[1])) {
        hide();
        return true;
    }
    // Anything other than a double-click gets the default handling.
    if (type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    if (watched == Num->viewport())
        Num_DblClick();
    for (int i = 0; i < static_cast<int>(Grade.size()); ++i) {
        if (watched == Grade[i]->viewport())
            Grade_DblClick(i);
    }
    // Every double-click reaching this filter is consumed, including those on the close pictures,
    // so the lists never run their own double-click handling.
    return true;
}
