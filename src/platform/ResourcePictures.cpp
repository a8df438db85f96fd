#include "platform/ResourcePictures.h"

#include <QPixmapCache>
#include <QtGlobal>

// Registers the compiled-in pictures. Calling the resource initialiser also makes the linker keep
// the pictures' object file, which nothing else refers to; registering again is a no-op. (The
// initialiser's declaration must not sit in a namespace.)
static void EnsurePicturesRegistered()
{
    Q_INIT_RESOURCE(velmo_pictures);
}

namespace {

// The compiled-in pictures never change, so a picture is decoded once and then found in the
// pixmap cache by its path alone: loading by file name would ask the resource for its time stamp
// at every call, which costs more than the lookup of a small picture (a tile is drawn many times
// a hand).
QPixmap LoadPicture(const QString& path)
{
    EnsurePicturesRegistered();
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    if (picture.load(path, "PNG"))
        QPixmapCache::insert(path, picture);
    return picture;
}

} // namespace

QPixmap ResourcePicture(int id)
{
    return LoadPicture(QStringLiteral(":/pictures/%1.png").arg(id));
}

QPixmap LayoutPicture(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    return LoadPicture(QStringLiteral(":/pictures/layout/%1.png").arg(name));
}
