/*
 * A picture label that records the resource id next to the pixmap it shows. SetPicture,
 * SharePicture and ClearPicture all go through Show. Show keeps picture_, pictureId_ and the
 * displayed pixmap in step, and resizes a control that is not stretched to the picture's size.
 */
#include "model/ImageControl.h"

ImageControl::ImageControl(QWidget* parent, bool stretch)
    : PlainLabel(parent)
    , stretch_(stretch)
{
    setScaledContents(stretch);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageControl::SetStretch(bool stretch)
{
    stretch_ = stretch;
    setScaledContents(stretch);
    // Turning stretching off resizes the control to the held picture at once. Turning it on leaves
    // the size as it is, and setScaledContents fills it.
    if (!stretch && !picture_.isNull())
        resize(picture_.size());
}

void ImageControl::SetPicture(const QPixmap& picture, int pictureId)
{
    if (picture.isNull())
        return;
    Show(picture, pictureId);
}

void ImageControl::SharePicture(const ImageControl& other)
{
    Show(other.picture_, other.pictureId_);
}

void ImageControl::ClearPicture()
{
    // Clearing sets the id to kNoPicture, so HasPicture turns false; the null pixmap leaves the
    // control's size unchanged.
    Show(QPixmap(), kNoPicture);
}

void ImageControl::Show(const QPixmap& picture, int pictureId)
{
    picture_ = picture;
    pictureId_ = pictureId;
    setPixmap(picture);
    if (!stretch_ && !picture.isNull())
        resize(picture.size());
}

ImageControl* ImageControl::CreateCopy() const
{
    auto* copy = new ImageControl(parentWidget(), stretch_);
    copy->setGeometry(geometry());
    copy->Show(picture_, pictureId_);
    copy->setGeometry(geometry());
    copy->setCursor(cursor());
    copy->setToolTip(toolTip());
    copy->hide();
    return copy;
}
