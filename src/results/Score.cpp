/*
 * Builds the result window. The background comes first; then each seat gets an avatar, a name
 * caption, a column list and a final-score list, and last come two close areas. The colour setters
 * do two things: they recolour the widget and they keep the number, so StateColor and IdColor can
 * hand it back to the round record. An out-of-range index is ignored on set and reads back as
 * kBlack. Presses on the background go to SurfaceDrag, and a release on either close area hides
 * the window.
 */
#include "results/Score.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include "model/ImageControl.h"
#include "results/ResultWindowParts.h"

namespace {

// Each array holds four entries, indexed by seat, giving that seat's x position or width in window
// pixels.
constexpr std::array<int, 4> kTouX{8, 168, 328, 488};
constexpr std::array<int, 4> kIdX{56, 216, 382, 536};
constexpr std::array<int, 4> kColumnX{6, 162, 322, 485};
constexpr std::array<int, 4> kColumnWidth{151, 155, 155, 149};
constexpr std::array<int, 4> kFinalX{8, 164, 326, 486};
constexpr std::array<int, 4> kFinalWidth{147, 151, 149, 147};

} // namespace

Score::Score(bool translucentWindows)
{
    SetUpResultWindow(*this, kWidth, kHeight, QStringLiteral("result"), translucentWindows);
    for (int i = 0; i < 4; ++i) {
        // Only the window's background drags it; the names and avatars do not.
        Tou[i] = AddImage(*this, QRect(kTouX[i], 32, 45, 41), false);
        KeepPressesFromWindow(*Tou[i]);
        ID[i] = AddCaption(*this, QStringLiteral("玩家%1").arg(i), QPoint(kIdX[i], 40), kLightYellow, 10.5);
        KeepPressesFromWindow(*ID[i]);
        State[i] = AddResultList(*this, QRect(kColumnX[i], 84, kColumnWidth[i], 328), kBlack, 9);
        // List i + 4 is the final-score line under seat i's column.
        State[i + 4] = AddResultList(*this, QRect(kFinalX[i], 422, kFinalWidth[i], 50), kRed, 9);
        stateColors_[i] = kBlack;
        stateColors_[i + 4] = kRed;
        idColors_[i] = kLightYellow;
    }
    Image1[0] = AddImage(*this, QRect(598, 8, 19, 23), true);
    Image1[1] = AddImage(*this, QRect(618, 8, 23, 21), true);
    // The filter lets this window see releases on the close images without a separate image
    // subclass.
    for (ImageControl* close : Image1)
        close->installEventFilter(this);
}

void Score::SetStateColor(int list, int32_t color)
{
    if (list < 0 || list >= static_cast<int>(State.size()))
        return;
    stateColors_[list] = color;
    SetTextColor(*State[list], color);
}

int32_t Score::StateColor(int list) const
{
    return list >= 0 && list < static_cast<int>(State.size()) ? stateColors_[list] : kBlack;
}

void Score::SetIdColor(int seat, int32_t color)
{
    if (seat < 0 || seat >= static_cast<int>(ID.size()))
        return;
    idColors_[seat] = color;
    SetTextColor(*ID[seat], color);
}

int32_t Score::IdColor(int seat) const
{
    return seat >= 0 && seat < static_cast<int>(ID.size()) ? idColors_[seat] : kBlack;
}

// Only presses that reach the window arrive here, which means the background and the pass-through
// captions.
void Score::mousePressEvent(QMouseEvent* event) { drag_.Press(*this, *event); }

void Score::mouseMoveEvent(QMouseEvent* event) { drag_.Move(*this, *event); }

void Score::mouseReleaseEvent(QMouseEvent*) { drag_.Release(); }

bool Score::eventFilter(QObject* watched, QEvent* event)
{
    // The window acts on release, not on press. It returns true so the image never gets the event.
    // The window is only hidden, not deleted, so it can be shown again with new content.
    if (event->type() == QEvent::MouseButtonRelease && (watched == Image1[0] || watched == Image1[1])) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
