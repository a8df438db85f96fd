#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "TableScene.h"

namespace {

constexpr int kBack = LyingBack(0);

// Meld slot s of the local seat, in the n-th meld (n from 0): 19 + (s + 1 + n / 4) x 43.
double MeldLeft(int slot, int meld) { return kHandX + (slot + 1 + 0.25 * (meld + 1)) * 43; }

} // namespace

// The local player's claims with real clicks: the frames each click sends are checked by the
// scenario, the melds laid on the table by the picture found at each tile's place.
TEST(EndToEnd, LocalClaimsByMouseLayTheMelds)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("claims")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine(), display.name()));
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << window.lastError().toStdString() << table.Report();

    for (const Act& act : PersonsPart(QStringLiteral("claims"))) {
        PlayActOrFail(table, window, act, QStringLiteral("claims"));
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(table.WaitForScenario(30000)) << table.Report();

    // Four melds in one row at the hand's left, each a quarter step further on than the last:
    // the peng with carol's tile face down in the middle and the added 2 of bamboo on it, the
    // exposed and the concealed kong with their fourth tiles 18 pixels up on the middle ones, the
    // chi; the winning 3 of honours lies face up right of the last standing tile.
    const std::vector<LaidTile> laid = {
        {"peng, first", MeldLeft(1, 0), kHandY, 45, 60, Face(0, 0x22)},
        {"peng, last", MeldLeft(3, 0), kHandY, 45, 60, Face(0, 0x22)},
        {"one-tile kong", MeldLeft(2, 0), kHandY - 18, 45, 60, Face(0, 0x22)},
        {"exposed kong, first", MeldLeft(4, 1), kHandY, 45, 60, Face(0, 0x47)},
        {"exposed kong, last", MeldLeft(6, 1), kHandY, 45, 60, Face(0, 0x47)},
        {"exposed kong, fourth", MeldLeft(5, 1), kHandY - 18, 45, 60, Face(0, 0x47)},
        {"concealed kong, first", MeldLeft(7, 2), kHandY, 45, 60, kBack},
        {"concealed kong, last", MeldLeft(9, 2), kHandY, 45, 60, kBack},
        {"concealed kong, fourth", MeldLeft(8, 2), kHandY - 18, 45, 60, Face(0, 0x29)},
        {"chi, first", MeldLeft(10, 3), kHandY, 45, 60, Face(0, 0x84)},
        {"chi, middle", MeldLeft(11, 3), kHandY, 45, 60, Face(0, 0x85)},
        {"chi, last", MeldLeft(12, 3), kHandY, 45, 60, Face(0, 0x86)},
        {"winning tile", kHandX + 48 * 17, kHandY, 48, 78, Face(0, 0x13)},
    };
    ExpectTilesLaid(window, window.WindowShot(), laid, QStringLiteral("claims-melds"));
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.MessageBoxes().join('\n').toStdString();
}
