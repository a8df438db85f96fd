#pragma once

#include <QImage>
#include <QString>

#include <vector>

#include "PersonsPart.h"
#include "TableSpots.h"

class EndToEndTable;
class TableWindowDriver;

// Tile pictures of a view (0 the local seat, 1 left, 2 opposite, 3 right): the face of a tile
// code lies at 36 x view + 9 x suit row + rank - 1, the standing back at 7 and the lying back at
// 8 of each view (the places of an eighth and a ninth honour).
int Face(int view, int tile);
constexpr int StandingBack(int view) { return 36 * view + 7; }
constexpr int LyingBack(int view) { return 36 * view + 8; }

// Plays an act of the scenario's person's part (PersonsPart.h); fails the test with a screenshot
// saved as "<prefix>-<snapshot>.png" in the temporary folder when it cannot.
void PlayActOrFail(EndToEndTable& table, TableWindowDriver& window, const Act& act, const QString& prefix);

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
