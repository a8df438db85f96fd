#pragma once

#include "Picture.h"

// One sheet showing every picture at its own size with its name under it, for review.
QImage ContactSheet(const PictureList& pictures);
