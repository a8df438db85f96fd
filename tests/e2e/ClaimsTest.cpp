#include <gtest/gtest.h>

#include <QDir>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "platform/ResourcePictures.h"
#include "tools/EventWait.h"

namespace {

// Design places of the start button, the claim buttons, the chooser pictures the test picks, and
// the local hand: a standing tile of slot s at 19 + 48 s, 564, 48 x 78.
struct DesignSpot {
    double x;
    double y;
};
constexpr DesignSpot kStartButton{748, 714};
// Claim button b (0 chi, 1 peng, 2 kong, 3 hu, 4 pass) stands at 358 + 50 b, 461, 50 x 71, in
// front of the wall's bottom row; lit, it shows picture 142 + 3 b.
enum ClaimButton { kChi, kPeng, kKong, kHu, kPass };
constexpr double kClaimButtonLeft = 358;
constexpr double kClaimButtonTop = 461;
constexpr double kClaimButtonWidth = 50;
constexpr double kClaimButtonHeight = 71;
DesignSpot ButtonMiddle(int button)
{
    return {kClaimButtonLeft + kClaimButtonWidth * (button + 0.5), kClaimButtonTop + kClaimButtonHeight / 2};
}
// The second candidate of each chooser stands 0.8 picture heights above the first.
constexpr DesignSpot kSecondKongChoice{527, 430};
constexpr DesignSpot kSecondChiChoice{427, 430};
constexpr double kHandX = 19;
constexpr double kHandY = 564;
DesignSpot HandSlot(int slot) { return {kHandX + 48 * slot + 24, kHandY + 39}; }

// Tile pictures of the local view: lying faces 9 x suit row + rank - 1, the lying back 8 (the
// place of a ninth honour).
constexpr int kBack = 8;
int Face(int tile)
{
    const int suit = (tile >> 4) & 15;
    const int row = suit == 1 ? 0 : suit == 2 ? 1 : suit == 4 ? 2 : 3;
    return 9 * row + (tile & 15) - 1;
}
QImage TilePicture(int picture) { return ResourcePicture(201 + picture).toImage(); }

// The lit claim button stands whole on the screen: the client has shown the prompt, and nothing
// of the table lies over any part of the button.
bool LitButtonShown(const TableWindowDriver& window, int button)
{
    const QImage shot = window.WindowShot();
    const QRect area = window.WindowArea(kClaimButtonLeft + kClaimButtonWidth * button, kClaimButtonTop,
                                         kClaimButtonWidth, kClaimButtonHeight);
    return !shot.isNull() && PictureDifference(shot, area, ResourcePicture(142 + 3 * button).toImage()) < 24.0;
}

struct Click {
    const char* snapshot;
    std::vector<DesignSpot> spots; // clicked in order; the last until the client answers
    int button = -1;               // the claim button clicked first, awaited lit on the screen
};

// A tile expected on the table: its design rectangle and picture.
struct LaidTile {
    const char* what;
    double left;
    double top;
    double width;
    double height;
    int picture;
};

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

    const std::vector<Click> clicks = {
        {"start-clock", {kStartButton}},
        {"pass-offered", {ButtonMiddle(kPass)}, kPass},
        {"peng-offered", {ButtonMiddle(kPeng)}, kPeng},
        {"discard-east", {HandSlot(17)}},
        {"kong-offered", {ButtonMiddle(kKong)}, kKong},
        {"kongs-offered", {ButtonMiddle(kKong), kSecondKongChoice}, kKong},
        {"one-tile-kong-offered", {ButtonMiddle(kKong)}, kKong},
        {"discard-honour", {HandSlot(17)}},
        {"chi-offered", {ButtonMiddle(kChi), kSecondChiChoice}, kChi},
        {"discard-dots", {HandSlot(16)}},
        {"hu-offered", {ButtonMiddle(kHu)}, kHu},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.snapshot);
        ASSERT_TRUE(table.WaitForSnapshot(QString::fromLatin1(click.snapshot), 30000)) << table.Report();
        if (click.button >= 0 && !WaitFor([&] { return LitButtonShown(window, click.button); }, 30000)) {
            const QString saved = QDir::temp().filePath(QStringLiteral("claims-%1.png").arg(click.snapshot));
            window.WindowShot().save(saved);
            FAIL() << "the lit button never stood whole on the screen: " << saved.toStdString() << "\n"
                   << table.Report();
        }
        const size_t sent = table.server().received().size();
        const auto answered = [&] { return table.server().received().size() > sent; };
        // The whole sequence again when the client had not yet taken in the frames before it.
        bool done = false;
        for (int attempt = 0; attempt < 4 && !done; ++attempt) {
            for (size_t i = 0; i < click.spots.size(); ++i) {
                ASSERT_TRUE(window.Click(click.spots[i].x, click.spots[i].y)) << window.lastError().toStdString();
                WaitFor(answered, 700); // a chooser opens
            }
            done = WaitFor(answered, 2500);
        }
        if (!done) {
            const QString saved = QDir::temp().filePath(QStringLiteral("claims-%1.png").arg(click.snapshot));
            window.WindowShot().save(saved);
            FAIL() << "no answer to the clicks; the table as seen: " << saved.toStdString() << "\n" << table.Report();
        }
    }
    ASSERT_TRUE(table.WaitForScenario(30000)) << table.Report();

    // Four melds in one row at the hand's left, each a quarter step further on than the last:
    // the peng with carol's tile face down in the middle and the added 2 of bamboo on it, the
    // exposed and the concealed kong with their fourth tiles 18 pixels up on the middle ones, the
    // chi; the winning 3 of honours lies face up right of the last standing tile.
    const std::vector<LaidTile> laid = {
        {"peng, first", MeldLeft(1, 0), kHandY, 45, 60, Face(0x22)},
        {"peng, last", MeldLeft(3, 0), kHandY, 45, 60, Face(0x22)},
        {"one-tile kong", MeldLeft(2, 0), kHandY - 18, 45, 60, Face(0x22)},
        {"exposed kong, first", MeldLeft(4, 1), kHandY, 45, 60, Face(0x47)},
        {"exposed kong, last", MeldLeft(6, 1), kHandY, 45, 60, Face(0x47)},
        {"exposed kong, fourth", MeldLeft(5, 1), kHandY - 18, 45, 60, Face(0x47)},
        {"concealed kong, first", MeldLeft(7, 2), kHandY, 45, 60, kBack},
        {"concealed kong, last", MeldLeft(9, 2), kHandY, 45, 60, kBack},
        {"concealed kong, fourth", MeldLeft(8, 2), kHandY - 18, 45, 60, Face(0x29)},
        {"chi, first", MeldLeft(10, 3), kHandY, 45, 60, Face(0x84)},
        {"chi, middle", MeldLeft(11, 3), kHandY, 45, 60, Face(0x85)},
        {"chi, last", MeldLeft(12, 3), kHandY, 45, 60, Face(0x86)},
        {"winning tile", kHandX + 48 * 17, kHandY, 48, 78, Face(0x13)},
    };
    const QImage shot = window.WindowShot();
    ASSERT_FALSE(shot.isNull()) << window.lastError().toStdString();
    std::vector<QImage> lying; // every lying picture of the local view, the back too
    for (int p = 0; p < 36; ++p)
        lying.push_back(TilePicture(p));
    for (const LaidTile& tile : laid) {
        SCOPED_TRACE(tile.what);
        const ClosestPicture closest =
            FindClosestPicture(shot, window.WindowArea(tile.left, tile.top, tile.width, tile.height), lying);
        EXPECT_EQ(closest.index, tile.picture);
        EXPECT_LT(closest.difference, 24.0);
    }
    if (HasFailure()) {
        const QString saved = QDir::temp().filePath(QStringLiteral("claims-melds.png"));
        shot.save(saved);
        ADD_FAILURE() << "the table as seen: " << saved.toStdString();
    }
    EXPECT_TRUE(table.MessageBoxes().isEmpty()) << table.MessageBoxes().join('\n').toStdString();
}
