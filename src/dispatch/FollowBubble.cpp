#include "dispatch/FollowBubble.h"

#include <QTimer>

#include "dispatch/DispatchContext.h"
#include "dispatch/DispatchState.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/SchedulerJobs.h"

namespace {

constexpr int kBubbleMilliseconds = 2000;

// The bubble of seat b + 1, made hidden on its first use with the timer that hides it again.
ImageControl& Bubble(DispatchContext& d, int b)
{
    ImageControl*& bubble = d.state.hand.tsSpeak[b];
    if (!bubble) {
        bubble = new ImageControl(d.controls.Pic1, false);
        bubble->hide();
        auto* hide = new QTimer(bubble);
        hide->setSingleShot(true);
        hide->setInterval(kBubbleMilliseconds);
        QObject::connect(hide, &QTimer::timeout, bubble, &QWidget::hide);
    }
    return *bubble;
}

} // namespace

void ShowFollowBubble(DispatchContext& d, int rel)
{
    if (rel < 1 || rel > 3 || !d.controls.Pic1)
        return;
    const int b = rel - 1;
    ImageControl& bubble = Bubble(d, b);
    const DesignScale scale(d.table.ScaleX, d.table.ScaleY);
    if (rel == 2) {
        const ImageControl& avatar = *d.controls.Tou[2];
        DesignScale::Place(bubble, avatar.x() + 0.8 * avatar.width(), avatar.y() + 0.8 * avatar.height());
    } else {
        DesignScale::Place(bubble, scale.X(rel == 1 ? 8 : 936), scale.Y(280));
    }
    LoadResourcePicture(d.controls.pictures, bubble, d.tableContext.ids.FollowBubblePics[b]);
    if (ImageControl* claimBubble = d.controls.Speak[b])
        claimBubble->hide();
    bubble.raise();
    bubble.show();
    d.jobs.BubbleOn = true;
    d.jobs.BubbleTicks = 0;
    d.table.BubbleSeat = static_cast<int16_t>(b);
    bubble.findChild<QTimer*>()->start();
}
