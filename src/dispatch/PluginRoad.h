#pragma once

struct DispatchContext;

// The frames the client does not look into: the plug-in's own traffic and every code without a
// handler. While the plug-in runs the whole frame is handed to it; otherwise it is dropped.
void PassToPlugin(DispatchContext& d);

// The plug-in announces score information for the hand (code 46): while it runs, the scheduler
// is told to wait for it before showing the result, and the frame goes to the plug-in.
void HandlePropResult(DispatchContext& d);
