/*
 * Maps an avatar code to its picture index; any letter but 'w' picks the male set ("x3" gives 2),
 * and numbers above 10 fall to the set's first picture.
 */
#include "spectator/AvatarPicture.h"

int AvatarPictureIndex(const QString& code)
{
    if (code.size() < 2 || code.size() > 3)
        return -1;
    bool isNumber = false;
    const int number = code.mid(1).toInt(&isNumber);
    if (!isNumber || number < 1 || !code.at(1).isDigit())
        return -1;
    const int index = number - 1 < 10 ? number - 1 : 0;
    return code.at(0) == QLatin1Char('w') ? index + 10 : index;
}
