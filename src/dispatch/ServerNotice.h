#pragma once

struct DispatchContext;

// The server ends the stay at the table with a notice (code 22): the link watch and the start
// clock stop, the hand is over, and after a two-second pause the text shows in the ticker and
// in the notice dialog; the avatars are emptied and the plug-in shut down. The connection stays.
void HandleServerNotice(DispatchContext& d);
