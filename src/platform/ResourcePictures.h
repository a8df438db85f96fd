#pragma once

#include <QPixmap>
#include <QString>

// The client's own run-time pictures, by resource id (101-605), decoded from the resources
// compiled into the program. An id without a picture gives a null pixmap.
QPixmap ResourcePicture(int id);

// The pictures of the window layouts, by name; a name without a picture gives a null pixmap.
QPixmap LayoutPicture(const QString& name);
