#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "TableScene.h"

using tableserver::Frame;

namespace {

// The reconnect frame the client owes the scenario's server: its log-in frame with code 28, the
// session token 0x2A17 and the user number 70000 (0x11170), least significant byte first.
Frame ExpectedReconnectFrame()
{
    Frame frame = DirectLogInFrame();
    frame[3] = 28;
    frame[260] = 0x2A;
    frame[261] = 0x17;
    frame[268] = 0x70;
    frame[269] = 0x11;
    frame[270] = 0x01;
    return frame;
}

std::string ByteDifferences(const Frame& got, const Frame& want)
{
    std::string text;
    for (size_t i = 0; i < want.size(); ++i) {
        if (got[i] != want[i])
            text += "byte " + std::to_string(i) + ": " + std::to_string(got[i]) + " instead of " +
                    std::to_string(want[i]) + "\n";
    }
    return text;
}

// The table as the restore lays it out (design pixels): the melds face up in their rows, the
// player's standing tiles face up and every other standing tile as a back, the rivers face down.
// Overlapping rows are checked at the tile each seat draws on top.
std::vector<LaidTile> RestoredTable()
{
    std::vector<LaidTile> tiles = {
        // The player: the peng of 2 of dots in meld slots 3-5, 43 pixels apart; the east wind face
        // down at the river's start, whose lower half the claim buttons of the player's turn cover.
        {"player's peng, first", 19 + 43 * 1, 564, 45, 56, Face(0, 0x82)},
        {"player's peng, last", 19 + 43 * 3, 564, 45, 56, Face(0, 0x82)},
        {"player's river", 358, 438, 36, 50, LyingBack(0), 462 - 438},
        // Dave on the left: the peng of 8 of bamboo down from slot 4 (18 pixels down and 5 left
        // per slot), the last tile of it on top; his last standing back; his river's first tile.
        {"left peng, last", 163 - 5 * 6 + 10, 192 + 18 * 4, 45, 35, Face(1, 0x28)},
        {"left last standing tile", 163 - 5 * 16, 192 + 17.5 * 16, 35, 66, StandingBack(1)},
        {"left river", 287, 238, 48, 35, LyingBack(1)},
        // Carol opposite: thirteen standing backs from slot 4 leftwards, 36 pixels apart.
        {"opposite first standing tile", 842 - 36 * 4, 122, 36, 50, StandingBack(2)},
        {"opposite last standing tile", 842 - 36 * 16, 122, 36, 50, StandingBack(2)},
        // Bob on the right: thirteen standing backs upwards from slot 4, the lowest on top; his
        // river's first tile.
        {"right first standing tile", 942 - 5 * 5, 560 - 17.5 * 5, 35, 66, StandingBack(3)},
        {"right river", 758, 438, 48, 35, LyingBack(3)},
    };
    // The player's ten restored tiles from slot 7 on, each standing face up, and the white dragon
    // he draws after the restore, half a tile apart.
    const int restored[] = {0x83, 0x84, 0x86, 0x47, 0x47, 0x47, 0x25, 0x26, 0x27, 0x29};
    const char* names[] = {"player's standing tile 1", "player's standing tile 2", "player's standing tile 3",
                           "player's standing tile 4", "player's standing tile 5", "player's standing tile 6",
                           "player's standing tile 7", "player's standing tile 8", "player's standing tile 9",
                           "player's standing tile 10"};
    for (int k = 0; k < 10; ++k)
        tiles.push_back({names[k], 19 + 48.0 * (7 + k), 564, 48, 78, Face(4, restored[k])});
    tiles.push_back({"player's drawn tile", 19 + 48 * 17 + 24, 564, 48, 78, Face(4, 0x17)});
    return tiles;
}

} // namespace

// The server drops the link in the middle of a hand: about four seconds later the client comes
// back on a new connection with the reconnect frame as its first frame, the server restores the
// table, the restored melds, hands and rivers are on screen and stay so when the next tile
// arrives, and the hand is played to its end.
TEST(EndToEnd, ReconnectsInTheMiddleOfAHandAndPlaysItOutOnTheRestoredTable)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("reconnect-mid-hand")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine(), display.name()));
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << window.lastError().toStdString() << table.Report();

    // The person's part: the start button, the peng, a discard; after the restore another
    // discard and the start button on the result sheet.
    const std::vector<Act> acts = PersonsPart(QStringLiteral("reconnect-mid-hand"));
    ASSERT_EQ(acts.size(), 5u);
    const auto play = [&](const Act& act) {
        PlayActOrFail(table, window, act, QStringLiteral("reconnect"));
        return !HasFatalFailure();
    };
    ASSERT_TRUE(play(acts[0]) && play(acts[1]) && play(acts[2]));

    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("restored"), 60000)) << table.Report();
    const std::vector<qint64>& arrivals = table.server().arrivals();
    const std::vector<qint64>& closings = table.server().closings();
    ASSERT_EQ(arrivals.size(), 2u) << table.Report();
    ASSERT_EQ(closings.size(), 1u) << table.Report();
    // One second of countdown, then the first try at the next three-second tick.
    EXPECT_GE(arrivals[1] - closings[0], 3500) << table.Report();
    EXPECT_LE(arrivals[1] - closings[0], 5500) << table.Report();
    const std::vector<Frame>& sent = table.server().received();
    const auto reconnect = std::find_if(sent.begin(), sent.end(), [](const Frame& frame) { return frame[3] == 28; });
    ASSERT_NE(reconnect, sent.end()) << table.Report();
    EXPECT_EQ(ByteDifferences(*reconnect, ExpectedReconnectFrame()), "");

    const std::vector<LaidTile> restored = RestoredTable();
    ExpectTilesLaid(window, ShotOnceLaid(window, restored, 10000), restored, QStringLiteral("reconnect-restored"));

    // The player throws a restored standing tile, then readies for the next hand.
    ASSERT_TRUE(play(acts[3]) && play(acts[4]));
    ASSERT_TRUE(table.WaitForScenario(30000)) << table.Report();

    // The lobby hears of the log-in, the hand's wall and the reconnect, and its window stays down.
    EXPECT_EQ(table.LobbyMessages().join(u' ').toStdString(), "restore 0x16 0x303 0x467 0x16") << table.Report();
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.MessageBoxes().join('\n').toStdString();
}
