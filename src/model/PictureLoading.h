#pragma once

#include <QPixmap>

#include <functional>

class ImageControl;
struct ResourceIdTables;
struct TableControls;

// Where the client's own run-time pictures come from: a picture by resource id, a null pixmap
// when the id has none. The program uses the compiled-in resources (ResourcePicture); tests may
// hand in their own source.
using PictureSource = std::function<QPixmap(int resourceId)>;

// The picture step used for every picture of the client's own that changes at run time: the
// resource is decoded from memory into the control. Returns false, leaving the control as it
// was, when the resource does not exist.
bool LoadResourcePicture(const PictureSource& pictures, ImageControl& control, int resourceId);

// Shows tile picture `picture` (0-179) in MJ_Image(image) (0-111) and makes the image visible.
// Numbers outside those ranges, and a picture that does not exist, change nothing.
void SetTilePicture(TableControls& controls, const ResourceIdTables& ids, int image, int picture);
