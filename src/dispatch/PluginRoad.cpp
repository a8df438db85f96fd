/*
 * Both handlers hand the current link packet to the plug-in, and do nothing while its state is
 * zero or below.
 */
#include "dispatch/PluginRoad.h"

#include "dispatch/DispatchContext.h"
#include "mainwindow/PropLinkState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/NetContext.h"

void PassToPlugin(DispatchContext& d)
{
    if (d.net.seams.prop->GameDllState() <= 0)
        return;
    d.net.seams.prop->RecMsg(d.link.Packet);
}

void HandlePropResult(DispatchContext& d)
{
    if (d.net.seams.prop->GameDllState() <= 0)
        return;
    // Raised before the frame is handed on.
    d.prop.PropScorePending = true;
    d.net.seams.prop->RecMsg(d.link.Packet);
}
