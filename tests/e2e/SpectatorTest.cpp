#include <gtest/gtest.h>

#include <QDir>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "platform/ResourcePictures.h"
#include "tools/EventWait.h"

using tableserver::ScenarioPlayer;

namespace {

// A picture expected on the table at a design rectangle: a tile picture (GIF 201 + p) or an
// avatar (GIF 191-200 for m1-m10, 401-410 for w1-w10).
struct Expected {
    QString what;
    double left;
    double top;
    double width;
    double height;
    int resource;
};

constexpr int kTileResource = 201;
constexpr int kTilePictures = 180;
constexpr int kMaleAvatar = 191;
constexpr int kFemaleAvatar = 401;
constexpr int kAvatars = 10;

// Tile pictures: lying faces of view v at 36 v + 9 x suit row + rank - 1, the watched player's
// standing faces at 144 + 9 x suit row + rank - 1, the standing backs of views 0 and 2 at 7 and 79.
int SuitRow(int tile)
{
    const int suit = (tile >> 4) & 15;
    return suit == 1 ? 0 : suit == 2 ? 1 : suit == 4 ? 2 : 3;
}
int LyingFace(int view, int tile) { return kTileResource + 36 * view + 9 * SuitRow(tile) + (tile & 15) - 1; }
int StandingFace(int tile) { return kTileResource + 144 + 9 * SuitRow(tile) + (tile & 15) - 1; }
constexpr int kWatchedBack = kTileResource + 7;
constexpr int kOppositeBack = kTileResource + 79;

// Hands: the watched player's standing tile of slot s at 19 + 48 s, 564 (48 x 78); the opposite
// seat's at 842 - 36 s, 122 (36 x 50). Melds: 43 pixels per slot from 19 at the bottom (45 x
// 56), 34 pixels per slot leftwards from 842 opposite (34 x 40). Rivers: from 358, 438 rightwards
// in steps of 36 at the bottom (36 x 50), from 635, 238 leftwards in steps of 30 opposite (30 x 36).
double WatchedSlot(int slot) { return 19 + 48 * slot; }
double OppositeSlot(int slot) { return 842 - 36 * slot; }

std::vector<Expected> Seating()
{
    // bob (m2) watched at the bottom, ann (w3) left, dave (m4) opposite, carol (w5) right.
    return {{"bob's avatar", 10, 668, 85, 90, kMaleAvatar + 1},
            {"ann's avatar", 7, 15, 70, 62, kFemaleAvatar + 2},
            {"dave's avatar", 350, 15, 70, 62, kMaleAvatar + 3},
            {"carol's avatar", 693, 15, 70, 62, kFemaleAvatar + 4}};
}

std::vector<Expected> DealtHands()
{
    std::vector<Expected> tiles;
    for (int slot = 4; slot <= 16; ++slot) {
        tiles.push_back({QStringLiteral("bob's slot %1").arg(slot), WatchedSlot(slot), 564, 48, 78, kWatchedBack});
        tiles.push_back({QStringLiteral("dave's slot %1").arg(slot), OppositeSlot(slot), 122, 36, 50, kOppositeBack});
    }
    return tiles;
}

std::vector<Expected> MeldsAndRivers()
{
    std::vector<Expected> tiles;
    for (int slot = 1; slot <= 3; ++slot)
        tiles.push_back({QStringLiteral("bob's peng, slot %1").arg(slot), 19.0 + 43 * slot, 564, 45, 56, LyingFace(0, 0x21)});
    for (int slot = 2; slot <= 4; ++slot)
        tiles.push_back({QStringLiteral("dave's peng, slot %1").arg(slot), 842.0 - 34 * slot, 122, 34, 40, LyingFace(2, 0x16)});
    tiles.push_back({"bob's first discard", 358, 438, 36, 50, LyingFace(0, 0x12)});
    tiles.push_back({"bob's second discard", 394, 438, 36, 50, LyingFace(0, 0x14)});
    // Dave's 6 of dots went to ann's chi: his next discard took its place.
    tiles.push_back({"dave's discard", 635, 238, 30, 36, LyingFace(2, 0x15)});
    return tiles;
}

std::vector<Expected> LaidOpenHands()
{
    std::vector<Expected> tiles;
    // Bob holds his last ten concealed tiles, sorted; dave's ten follow his peng, the 8 of dots
    // he won on at the end of his row.
    const int bob[] = {0x83, 0x84, 0x85, 0x46, 0x47, 0x48, 0x49, 0x25, 0x26, 0x27};
    const int dave[] = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x24, 0x25, 0x26};
    for (int i = 0; i < 10; ++i) {
        tiles.push_back({QStringLiteral("bob's slot %1").arg(7 + i), WatchedSlot(7 + i), 564, 48, 60, StandingFace(bob[i])});
        tiles.push_back({QStringLiteral("dave's slot %1").arg(7 + i), OppositeSlot(7 + i), 122, 36, 39, LyingFace(2, dave[i])});
    }
    tiles.push_back({"dave's winning tile", OppositeSlot(17) - 5, 122, 36, 39, LyingFace(2, 0x88)});
    return tiles;
}

// The expected pictures that are not the closest of their kind (tiles or avatars) at their place,
// each with what was found there.
QStringList Mismatches(const QImage& shot, const TableWindowDriver& window, const std::vector<Expected>& expected)
{
    static const std::vector<int> tiles = [] {
        std::vector<int> resources;
        for (int p = 0; p < kTilePictures; ++p)
            resources.push_back(kTileResource + p);
        return resources;
    }();
    static const std::vector<int> avatars = [] {
        std::vector<int> resources;
        for (int a = 0; a < kAvatars; ++a)
            resources.insert(resources.end(), {kMaleAvatar + a, kFemaleAvatar + a});
        return resources;
    }();
    const auto pictures = [](const std::vector<int>& resources) {
        std::vector<QImage> images;
        for (int resource : resources)
            images.push_back(ResourcePicture(resource).toImage());
        return images;
    };
    static const std::vector<QImage> tilePictures = pictures(tiles);
    static const std::vector<QImage> avatarPictures = pictures(avatars);

    QStringList mismatches;
    for (const Expected& e : expected) {
        const bool tile = e.resource >= kTileResource && e.resource < kTileResource + kTilePictures;
        const ClosestPicture closest = FindClosestPicture(shot, window.WindowArea(e.left, e.top, e.width, e.height),
                                                          tile ? tilePictures : avatarPictures);
        const int found = closest.index < 0 ? -1 : (tile ? tiles : avatars)[static_cast<size_t>(closest.index)];
        if (found != e.resource || closest.difference >= 24.0)
            mismatches << QStringLiteral("%1: GIF %2 expected, GIF %3 found (difference %4)")
                              .arg(e.what)
                              .arg(e.resource)
                              .arg(found)
                              .arg(closest.difference, 0, 'f', 1);
    }
    return mismatches;
}

struct Check {
    const char* snapshot;
    std::vector<Expected> expected;
};

} // namespace

// A spectator's client watches a whole hand at bob's table: the seats around bob, the hands, melds
// and rivers on screen at a few steps, nothing sent but keep-alives (the scenario fails on any
// other frame), and the end of watching when a player leaves.
TEST(EndToEnd, SpectatorWatchesAWholeHandUntilAPlayerLeaves)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());
    EndToEndTable table;
    ASSERT_TRUE(table.StartServer(QStringLiteral("spectator")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(QStringLiteral("kibitz$secret$127.0.0.1$%1$本地$20002").arg(table.ServerPort()),
                                  display.name()));
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << window.lastError().toStdString() << table.Report();

    const std::vector<Check> checks = {
        {"seated", Seating()},
        {"dealt", DealtHands()},
        {"melds", MeldsAndRivers()},
        {"laid-open", LaidOpenHands()},
    };
    // At each hold the client may still be working through the frames sent before it: the
    // screen is looked at until it shows the expected tiles.
    for (const Check& check : checks) {
        SCOPED_TRACE(check.snapshot);
        const QString hold = QString::fromLatin1(check.snapshot);
        WaitFor([&] { return table.WaitForSnapshot(hold, 0) || table.server().outcome() != ScenarioPlayer::Outcome::Running; },
                90000);
        ASSERT_TRUE(table.WaitForSnapshot(hold, 0)) << table.Report();
        QImage shot;
        QStringList mismatches;
        WaitFor(
            [&] {
                shot = window.WindowShot();
                mismatches = shot.isNull() ? QStringList{window.lastError()} : Mismatches(shot, window, check.expected);
                return mismatches.isEmpty();
            },
            28000);
        if (!mismatches.isEmpty()) {
            const QString saved = QDir::temp().filePath(QStringLiteral("spectator-%1.png").arg(hold));
            shot.save(saved);
            FAIL() << mismatches.join(u'\n').toStdString() << "\nthe table as seen: " << saved.toStdString() << "\n"
                   << table.Report();
        }
        ASSERT_TRUE(table.server().Release(hold)) << table.Report();
    }

    // The player's leaving ends the watching: the client says so, restores the lobby and ends.
    ASSERT_TRUE(table.WaitForScenario(90000)) << table.Report();
    ASSERT_TRUE(table.WaitForClientEnd(10000)) << table.Report();
    EXPECT_EQ(table.MessageBoxes(), QStringList{QStringLiteral("Velmo麻将\t有用户退出，旁观结束！")});
    const QStringList lobbyMessages = table.LobbyMessages();
    EXPECT_TRUE(!lobbyMessages.isEmpty() && lobbyMessages.last() == QStringLiteral("restore"))
        << lobbyMessages.join(u' ').toStdString();
}
