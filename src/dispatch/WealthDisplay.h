#pragma once

#include <cstdint>

class QLabel;
struct DispatchContext;

// The wealth multiplier display: the label lbwealth and its picture Imgwealth.

// Where and how large the wealth multiplier label shows a value.
struct WealthLabelPlace {
    int fontSize = 0;
    double left = 0; // pixels, not rounded yet
    double top = 0;
};
// The place used when players arrive or leave.
WealthLabelPlace ArrivalWealthPlace(const DispatchContext& d, int32_t value);
// The place used by the ready phase between hands.
WealthLabelPlace ReadyPhaseWealthPlace(const DispatchContext& d, int32_t value);
// Sets the label's point size and position.
void PlaceWealthLabel(QLabel& label, const WealthLabelPlace& place);

// The wealth multiplier display after the seats' factors changed: the smallest positive factor
// shown and placed as when players arrive, with its picture; both hidden while wealth doubling
// is off.
void ShowLowestWealth(DispatchContext& d);
