#include "TableScene.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "platform/ResourcePictures.h"
#include "tools/EventWait.h"

namespace {

constexpr int kPicturesPerView = 36;

QImage TilePicture(int picture) { return ResourcePicture(201 + picture).toImage(); }

constexpr double kClaimButtonLeft = 358;
constexpr double kClaimButtonTop = 461;
constexpr double kClaimButtonWidth = 50;
constexpr double kClaimButtonHeight = 71;

// The picture of the tile's view that its place shows best, and how far the place is from it.
ClosestPicture BestPicture(const TableWindowDriver& window, const QImage& shot, const LaidTile& tile)
{
    const double shown = tile.shownHeight > 0 ? tile.shownHeight : tile.height;
    const int first = tile.picture / kPicturesPerView * kPicturesPerView;
    std::vector<QImage> candidates; // every picture of the view, backs too; of each the part shown
    for (int p = first; p < first + kPicturesPerView; ++p) {
        const QImage picture = TilePicture(p);
        candidates.push_back(picture.copy(0, 0, picture.width(), qRound(picture.height() * shown / tile.height)));
    }
    ClosestPicture found =
        FindClosestPicture(shot, window.WindowArea(tile.left, tile.top, tile.width, shown), candidates);
    if (found.index >= 0)
        found.index += first;
    return found;
}

bool Laid(const ClosestPicture& found, const LaidTile& tile) { return found.index == tile.picture && found.difference < 24.0; }

} // namespace

int Face(int view, int tile)
{
    const int suit = (tile >> 4) & 15;
    const int row = suit == 1 ? 0 : suit == 2 ? 1 : suit == 4 ? 2 : 3;
    return kPicturesPerView * view + 9 * row + (tile & 15) - 1;
}

DesignSpot ButtonMiddle(int button)
{
    return {kClaimButtonLeft + kClaimButtonWidth * (button + 0.5), kClaimButtonTop + kClaimButtonHeight / 2};
}

bool LitButtonShown(const TableWindowDriver& window, int button)
{
    const QImage shot = window.WindowShot();
    const QRect area = window.WindowArea(kClaimButtonLeft + kClaimButtonWidth * button, kClaimButtonTop,
                                         kClaimButtonWidth, kClaimButtonHeight);
    return !shot.isNull() && PictureDifference(shot, area, ResourcePicture(142 + 3 * button).toImage()) < 24.0;
}

QPointF NoticeOkButton(const TableWindowDriver& window)
{
    constexpr QSize kDialog(320, 180);
    constexpr QPoint kOkCentre(100, 140);
    const QRect main = window.Geometry();
    const QPoint table = window.ScreenPoint(0, 0);
    return QPointF(main.left() + (main.width() - kDialog.width()) / 2 + kOkCentre.x() - table.x(),
                   main.top() + (main.height() - kDialog.height()) / 2 + kOkCentre.y() - table.y());
}

bool ClickUntilAnswered(EndToEndTable& table, TableWindowDriver& window, const std::vector<DesignSpot>& spots)
{
    constexpr int kKeepAlive = 24; // goes out every 5 s whatever the player does
    const std::vector<tableserver::Frame>& received = table.server().received();
    const size_t sent = received.size();
    const auto answered = [&] {
        return std::any_of(received.begin() + static_cast<std::ptrdiff_t>(sent), received.end(),
                           [](const tableserver::Frame& frame) { return frame[3] != kKeepAlive; });
    };
    for (int attempt = 0; attempt < 4; ++attempt) {
        for (const DesignSpot& spot : spots) {
            if (!window.Click(spot.x, spot.y))
                return false;
            WaitFor(answered, 700); // a chooser opens
        }
        if (WaitFor(answered, 2500))
            return true;
    }
    return false;
}

void ClickAtSnapshot(EndToEndTable& table, TableWindowDriver& window, const QString& name,
                     const std::vector<DesignSpot>& spots, const QString& prefix, int button)
{
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(table.WaitForSnapshot(name, 60000)) << table.Report();
    const QString saved = QDir::temp().filePath(QStringLiteral("%1-%2.png").arg(prefix, name));
    if (button >= 0 && !WaitFor([&] { return LitButtonShown(window, button); }, 30000)) {
        window.WindowShot().save(saved);
        FAIL() << "the lit button never stood whole on the screen: " << saved.toStdString() << "\n" << table.Report();
    }
    if (!ClickUntilAnswered(table, window, spots)) {
        window.WindowShot().save(saved);
        FAIL() << "no answer to the clicks; the table as seen: " << saved.toStdString() << "\n" << table.Report();
    }
}

QImage ShotOnceLaid(const TableWindowDriver& window, const std::vector<LaidTile>& tiles, int milliseconds)
{
    QImage shot;
    WaitFor(
        [&] {
            shot = window.WindowShot();
            return !shot.isNull() && std::all_of(tiles.begin(), tiles.end(), [&](const LaidTile& tile) {
                return Laid(BestPicture(window, shot, tile), tile);
            });
        },
        milliseconds);
    return shot;
}

void ExpectTilesLaid(const TableWindowDriver& window, const QImage& shot, const std::vector<LaidTile>& tiles,
                     const QString& name)
{
    ASSERT_FALSE(shot.isNull()) << window.lastError().toStdString();
    bool allLaid = true;
    for (const LaidTile& tile : tiles) {
        SCOPED_TRACE(tile.what);
        const ClosestPicture found = BestPicture(window, shot, tile);
        EXPECT_EQ(found.index, tile.picture);
        EXPECT_LT(found.difference, 24.0);
        allLaid = allLaid && Laid(found, tile);
    }
    if (!allLaid) {
        const QString saved = QDir::temp().filePath(name + QStringLiteral(".png"));
        shot.save(saved);
        ADD_FAILURE() << "the table as seen: " << saved.toStdString();
    }
}
