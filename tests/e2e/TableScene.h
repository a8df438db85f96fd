#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

class EndToEndTable;
class TableWindowDriver;

// What the end-to-end tests on a real display click on the table and look for on it, in design
// positions of the 1024x768 table.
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

// Tile pictures of a view (0 the local seat, 1 left, 2 opposite, 3 right): the face of a tile
// code lies at 36 x view + 9 x suit row + rank - 1, the standing back at 7 and the lying back at
// 8 of each view (the places of an eighth and a ninth honour).
int Face(int view, int tile);
constexpr int StandingBack(int view) { return 36 * view + 7; }
constexpr int LyingBack(int view) { return 36 * view + 8; }

// Clicks the spots in order (each the last answer's chooser), again when the client sent nothing
// within a few seconds: on a loaded machine it may not yet have taken in the frames before the
// snapshot. True once the client has sent a frame other than the keep-alive.
bool ClickUntilAnswered(EndToEndTable& table, TableWindowDriver& window, const std::vector<DesignSpot>& spots);

// Waits for the scenario's snapshot `name` (and for the lit claim button `button`, when one is
// given, to stand whole on the screen), then clicks the spots until the client answers; fails the
// test with a screenshot saved as "<prefix>-<name>.png" in the temporary folder when it does not.
void ClickAtSnapshot(EndToEndTable& table, TableWindowDriver& window, const QString& name,
                     const std::vector<DesignSpot>& spots, const QString& prefix, int button = -1);

// A tile expected on the table: its design rectangle and picture; of a tile whose lower part lies
// under a control, only the top `shownHeight` design pixels are compared.
struct LaidTile {
    const char* what;
    double left;
    double top;
    double width;
    double height;
    int picture;
    double shownHeight = 0;
};

// Screenshots of the window until every tile's place shows its picture or the time is up; the last.
QImage ShotOnceLaid(const TableWindowDriver& window, const std::vector<LaidTile>& tiles, int milliseconds);

// Checks through the screenshot that each tile's place shows its picture, closer than any other
// picture of the same view; saves the screenshot under `name` in the temporary folder when not.
void ExpectTilesLaid(const TableWindowDriver& window, const QImage& shot, const std::vector<LaidTile>& tiles,
                     const QString& name);
