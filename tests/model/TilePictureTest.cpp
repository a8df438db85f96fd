/*
 * Checks SetTilePicture, which puts a TilePics picture on one MJ_Image and shows it. Each case
 * builds a fresh table and requires that only an in-range image given an in-range picture changes,
 * and that a failed load leaves the image as it was.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"

TEST(TilePicture, OnlyImagesAndPicturesInRangeAreChanged)
{
    const struct {
        int image;
        int picture;
        int imageShown; // the image that must show the picture, -1 none
    } cases[] = {
        {5, 150, 5}, {111, 0, 111}, {112, 0, -1}, {0, 180, -1}, {-1, 3, -1}, {0, -1, -1}, {40000, 40000, -1},
    };
    // Images run from 0 to 111 and pictures from 0 to 179, so (111, 0) still changes image 111,
    // while 112, 180 and -1 change nothing.
    for (const auto& c : cases) {
        LaidOutTable table;
        TableControls& controls = table.controls();
        SetTilePicture(controls, table.ids, c.image, c.picture);
        for (int i = 0; i < kTileImageCount; ++i) {
            const ImageControl& tile = *controls.MJ_Image[i];
            const bool changed = (i == c.imageShown);
            // Every unchanged image keeps kNoPicture and stays hidden; the changed one shows 201 +
            // picture, for example 351 for picture 150.
            EXPECT_EQ(tile.PictureId(), changed ? 201 + c.picture : ImageControl::kNoPicture) << c.image << " " << i;
            EXPECT_EQ(!tile.isHidden(), changed) << c.image << " " << i;
        }
    }
}

TEST(TilePicture, AMissingPictureLeavesTheImageAsItWas)
{
    // The source fails only for id 210, which is picture 9, so the first call loads 209.
    LaidOutTable table(1.0f, [](int id) { return id == 201 + 9 ? QPixmap() : FakeResourcePicture(id); });
    TableControls& controls = table.controls();
    SetTilePicture(controls, table.ids, 7, 8);
    // Hiding the image after the good load lets the test see that the failed load neither shows it
    // nor replaces its picture.
    controls.MJ_Image[7]->hide();
    SetTilePicture(controls, table.ids, 7, 9);
    EXPECT_EQ(controls.MJ_Image[7]->PictureId(), 201 + 8);
    EXPECT_TRUE(controls.MJ_Image[7]->isHidden());
}
