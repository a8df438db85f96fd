/*
 * Renders a hand-start table at both scales with the program's resource pictures and saves each
 * grab as a PNG beside the build output. One helper fills in seat names, cash, levels and avatars,
 * runs the hand reset and wall-drawing steps, shows the dice and indicator, and then grabs the
 * window. The tests only check the grab's size and that setup never asked the program to end,
 * since the saved pictures are for a person to look at.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <array>

#include "TableFixture.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/SeatDraw.h"
#include "model/WallDrawing.h"
#include "platform/ResourcePictures.h"

namespace {

// Sets up a hand on a table of the scale with the program's own pictures, as a hand start leaves
// it (wall, dice, compass, indicator, players), and writes a picture of it into the build folder
// for review.
QImage SetUpHandAndGrab(float scale, const QSize& table, const QString& fileName)
{
    HandTable hand(scale, ResourcePicture);
    hand.form->resize(table);
    hand.controls().Pic1->resize(table);
    // The table background is shown only for the small table, with a scale below 1.
    hand.form->ShowTableBackground(scale < 1.0f);
    TableControls& c = hand.controls();
    const QString names[] = {QStringLiteral("本家玩家"), QStringLiteral("上家"), QStringLiteral("对家"), QStringLiteral("下家")};
    for (int s = 0; s < kSeatCount; ++s) {
        c.Nid[s]->setText(names[s]);
        c.Cash[s]->setText(QStringLiteral("金币: %1").arg(1000 * (s + 1)));
        c.Level[s]->setText(QStringLiteral("雀士"));
        // Avatars take every fifth AvatarPics entry: 0, 5, 10 and 15 for seats 0 to 3.
        LoadResourcePicture(c.pictures, *c.Tou[s], hand.ids.AvatarPics[s * 5]);
    }
    c.Location->setText(QStringLiteral("北京"));

    hand.state.SeatTable[0].SeatBit = 2;
    ResetHandState(hand.context);
    ResetTableDisplay(hand.context);
    ResetRoundData(hand.state);
    DrawWall(hand.context);
    std::array<int16_t, 4> dice = {3, 5, 2, 6};
    RollDice(hand.context, 0, dice);
    ShowCompass(hand.context);
    hand.state.WallBack = 39;
    hand.state.IndicatorTile = 0x23;
    ShowWallIndicator(hand.context, 20);
    c.Dovra->show();
    c.DV_Image->show();
    for (ImageControl* die : c.Sai_Image)
        die->show();

    const QImage picture = hand.form->grab().toImage();
    // The file goes into the folder one level above the test executable's directory.
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../") + fileName);
    picture.save(path);
    // No setup step may have asked the program to end.
    EXPECT_FALSE(hand.platform.programEnd.ended());
    return picture;
}

} // namespace

TEST(TableScreenshot, FullTableIsWrittenForReview)
{
    const QImage picture = SetUpHandAndGrab(1.0f, QSize(1024, 768), QStringLiteral("table-1024.png"));
    EXPECT_EQ(picture.size(), QSize(1024, 768));
}

TEST(TableScreenshot, SmallTableIsWrittenForReview)
{
    const QImage picture = SetUpHandAndGrab(kSmallScale, QSize(800, 600), QStringLiteral("table-800.png"));
    EXPECT_EQ(picture.size(), QSize(800, 600));
}
