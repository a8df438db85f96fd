#pragma once

#include <QPointF>

class TableWindowDriver;

// What a person clicks on the table and looks for on it, in design positions of the 1024x768
// table (see RealDisplay.h).
struct DesignSpot {
    double x;
    double y;
};

// The start button, and the local hand: a standing tile of slot s at 19 + 48 s, 564, 48 x 78.
constexpr DesignSpot kStartButton{748, 714};
constexpr double kHandX = 19;
constexpr double kHandY = 564;
inline DesignSpot HandSlot(int slot) { return {kHandX + 48 * slot + 24, kHandY + 39}; }

// Claim button b (0 chi, 1 peng, 2 kong, 3 hu, 4 pass) stands at 358 + 50 b, 461, 50 x 71, in
// front of the wall's bottom row; lit, it shows picture 142 + 3 b.
enum ClaimButton { kChi, kPeng, kKong, kHu, kPass };
DesignSpot ButtonMiddle(int button);
// The lit claim button stands whole on the screen: the client has shown the prompt, and nothing
// of the table lies over any part of the button.
bool LitButtonShown(const TableWindowDriver& window, int button);

// The notice dialog's OK button, centred with the dialog over the main window, as a design
// position of the table (the table is drawn at full scale).
QPointF NoticeOkButton(const TableWindowDriver& window);
