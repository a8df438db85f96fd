#pragma once

#include "Picture.h"

// Twenty avatar figures, 85x90: ten male (191-200) and ten female (401-410).
void AddAvatarPictures(PictureList& list);
