#include "platform/ResourcePictures.h"

QPixmap ResourcePicture(int id)
{
    QPixmap picture;
    picture.load(QStringLiteral(":/pictures/%1.png").arg(id));
    return picture;
}
