#include "platform/ResourcePictures.h"

#include <QtGlobal>

// Registers the compiled-in pictures. Calling the resource initialiser also makes the linker keep
// the pictures' object file, which nothing else refers to; registering again is a no-op. (The
// initialiser's declaration must not sit in a namespace.)
static void EnsurePicturesRegistered()
{
    Q_INIT_RESOURCE(velmo_pictures);
}

namespace {

QPixmap LoadPicture(const QString& path)
{
    EnsurePicturesRegistered();
    QPixmap picture;
    picture.load(path, "PNG");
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
