#pragma once

#include "Picture.h"

#include <QString>

// Writes every picture as <folder>/<name>.png and the resource list <folder>/pictures.qrc that
// puts them under ":/pictures/". Returns false, with a message on stderr, when a file cannot be
// written.
bool WritePictures(const PictureList& pictures, const QString& folder);
