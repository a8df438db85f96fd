#include "dispatch/ServerNotice.h"

#include "dispatch/DispatchContext.h"
#include "dispatch/NoticeDialog.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/Waits.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "net/SystemTicker.h"
#include "net/WireText.h"

namespace {

constexpr int kTextFirst = 16;
constexpr int kTextLength = 200; // a two-byte character starting at byte 215 ends at byte 216

} // namespace

void HandleServerNotice(DispatchContext& d)
{
    // First: a hand's result the plug-in still held back is shown as it shuts down, and the
    // notice then stops the start clock that result armed.
    if (d.net.seams.prop->GameDllState() > 0)
        d.net.seams.prop->ExitProp(0);
    d.jobs.LinkWatchOn = false;
    d.jobs.StartClockOn = false;
    d.table.InGame = false;
    SleepSeconds(d.net.platform.clock, 2);
    const QString text = LeadByteText(&d.link.Packet[kTextFirst], kTextLength, true);
    ShowTickerUpper(d.net, text);
    for (ImageControl* avatar : d.controls.Tou)
        avatar->ClearPicture();
    ShowNotice(d, text);
}
