#pragma once

#include <cstdint>

struct PropContext;

// The prop coins of the treasure-box round in the prop label: step -1 sizes and places the
// label for the coin lines and the extra lines; a step from 0 below the step count shows the
// amounts counted up so far and adds one step; the step count and above shows the final
// amounts with the extra lines, which also go to the chat history and the ticker.
void ShowPropScore(PropContext& c, int32_t step);
