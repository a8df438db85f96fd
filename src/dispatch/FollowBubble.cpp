/*
 * Shows the follow-the-dealer bubble for a side or opposite seat. It places the bubble, loads its
 * picture and hides that seat's claim bubble. It then arms the scheduler's bubble job by setting
 * BubbleOn, zeroing BubbleTicks and recording the seat index.
 */
#include "dispatch/FollowBubble.h"

#include "dispatch/DispatchContext.h"
#include "model/DesignScale.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/SchedulerJobs.h"

void ShowFollowBubble(DispatchContext& d, int rel)
{
    if (rel < 1 || rel > 3 || !d.controls.tsSpeak[rel - 1])
        return;
    const int b = rel - 1;
    ImageControl& bubble = *d.controls.tsSpeak[b];
    const DesignScale scale(d.table.ScaleX, d.table.ScaleY);
    // The opposite seat's bubble follows its avatar, offset by 80% of the avatar's width and
    // height. The side seats use fixed design coordinates, scaled to the window.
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
}
