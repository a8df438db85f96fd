/*
 * Makes blank canvases in premultiplied ARGB cleared to transparent, and appends images to a
 * picture list under a number or a "layout/" name.
 */
#include "Picture.h"

QImage NewPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void AddNumbered(PictureList& list, int id, QImage image)
{
    list.push_back({QString::number(id), std::move(image)});
}

void AddLayout(PictureList& list, const QString& name, QImage image)
{
    list.push_back({QStringLiteral("layout/") + name, std::move(image)});
}
