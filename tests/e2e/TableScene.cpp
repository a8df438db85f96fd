/*
 * Checks tiles on a screenshot of the table window by matching pictures. Face maps a tile code to
 * a picture index within a view. BestPicture compares a tile's place against every picture of that
 * tile's view, each cropped to the part that is shown, and Laid accepts the result only if the
 * expected picture is closest and its difference is under 24. ShotOnceLaid polls screenshots until
 * all tiles match, ExpectTilesLaid reports each tile through gtest, and PlayActOrFail plays one
 * scenario act; both save the screenshot when they fail.
 */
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

// Picture indices are offsets from GIF resource 201.
QImage TilePicture(int picture) { return ResourcePicture(201 + picture).toImage(); }

// The picture of the tile's view that its place shows best, and how far the place is from it.
ClosestPicture BestPicture(const TableWindowDriver& window, const QImage& shot, const LaidTile& tile)
{
    // A shownHeight of 0 means the whole tile is visible.
    const double shown = tile.shownHeight > 0 ? tile.shownHeight : tile.height;
    // Integer division finds the first picture of the view: picture 79 gives 72, which is view 2.
    const int first = tile.picture / kPicturesPerView * kPicturesPerView;
    std::vector<QImage> candidates; // every picture of the view, backs too; of each the part shown
    for (int p = first; p < first + kPicturesPerView; ++p) {
        const QImage picture = TilePicture(p);
        // Each candidate is cut to the same share of its height as the shown part of the tile, so
        // a tile showing 39 of 50 design pixels is compared with the top 78% of each picture.
        candidates.push_back(picture.copy(0, 0, picture.width(), qRound(picture.height() * shown / tile.height)));
    }
    ClosestPicture found =
        FindClosestPicture(shot, window.WindowArea(tile.left, tile.top, tile.width, shown), candidates);
    // Turns the index within the candidates into a picture index; a negative index (no match) is
    // left as it is.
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
    // Suit nibbles 1, 2 and 4 give rows 0 to 2 and any other suit gives row 3, and the rank in the
    // low nibble counts from 1: view 2, tile 0x16 gives 72 + 0 + 5 = 77.
    return kPicturesPerView * view + 9 * row + (tile & 15) - 1;
}

void PlayActOrFail(EndToEndTable& table, TableWindowDriver& window, const Act& act, const QString& prefix)
{
    // Acts without a snapshot are named "notice" in the trace and in the screenshot's file name.
    const QString name = act.snapshot ? QString::fromLatin1(act.snapshot) : QStringLiteral("notice");
    SCOPED_TRACE(name.toStdString());
    QString error;
    if (!PlayAct(table, window, act, error)) {
        const QString saved = QDir::temp().filePath(QStringLiteral("%1-%2.png").arg(prefix, name));
        window.WindowShot().save(saved);
        // FAIL returns only from this function, so callers check HasFatalFailure after it.
        FAIL() << error.toStdString() << "; the table as seen: " << saved.toStdString() << "\n" << table.Report();
    }
}

QImage ShotOnceLaid(const TableWindowDriver& window, const std::vector<LaidTile>& tiles, int milliseconds)
{
    QImage shot;
    WaitFor(
        [&] {
            // The shot from the last attempt is kept, so after a timeout the caller gets that last
            // screenshot, which may be null.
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
    // Each tile is reported on its own, but the screenshot is saved only once for all of them.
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
