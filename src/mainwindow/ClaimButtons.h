#pragma once

struct InputContext;

// The claim buttons Operation(0 chi, 1 peng, 2 kong, 3 hu, 4 pass) and the chi and kong choosers.
// A button acts only when the open prompt offers it, the client is online and no button has acted
// on the prompt yet; it hands its claim to table play or passes. A chooser picture sends the chi
// pair or kong candidate it shows, unless the turn clock has already run out.

void Operation_Click(InputContext& input, int index);
void Chi_Click(InputContext& input, int index);
void Gang_Click(InputContext& input, int index);
