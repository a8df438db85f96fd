/*
 * Loads resource pictures into image controls through the PictureSource held in TableControls.
 * SetTilePicture checks both numbers, maps the picture number to a resource id through
 * ResourceIdTables, and shows the tile only when the load succeeded.
 */
#include "model/PictureLoading.h"

#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"

bool LoadResourcePicture(const PictureSource& pictures, ImageControl& control, int resourceId)
{
    // An empty std::function counts as a failed load.
    if (!pictures)
        return false;
    const QPixmap picture = pictures(resourceId);
    if (picture.isNull())
        return false;
    control.SetPicture(picture, resourceId);
    return true;
}

void SetTilePicture(TableControls& controls, const ResourceIdTables& ids, int image, int picture)
{
    if (image < 0 || image >= kTileImageCount || picture < 0 || picture >= kTilePictureCount)
        return;
    ImageControl* tile = controls.MJ_Image[image];
    if (tile == nullptr)
        return;
    if (LoadResourcePicture(controls.pictures, *tile, ids.TilePics[picture]))
        tile->show();
}
