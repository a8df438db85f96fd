#pragma once

#include <QPixmap>

#include "platform/PlainLabel.h"

// An image control of the table: shows one picture, either stretched to the control's size or,
// when not stretched, at the picture's own size (setting a picture then resizes the control).
// It remembers the resource id of the picture it shows, so code and tests can tell which
// picture is up without comparing pixels.
class ImageControl final : public PlainLabel {
    Q_OBJECT

public:
    static constexpr int kNoPicture = -1;
    static constexpr int kLayoutPicture = 0; // a picture of the window layout, not a resource

    ImageControl(QWidget* parent, bool stretch);

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    // Shows the picture (id: the resource it came from). An empty pixmap changes nothing.
    void SetPicture(const QPixmap& picture, int pictureId);
    // Shows the very picture another image shows, without loading it again.
    void SharePicture(const ImageControl& other);
    // Removes the picture.
    void ClearPicture();

    int PictureId() const { return pictureId_; }
    bool HasPicture() const { return pictureId_ != kNoPicture; }
    const QPixmap& Picture() const { return picture_; }

    // A new element of the same control array: a copy of this one in its current state (size,
    // place, picture, stretching, pointer, tool tip), hidden.
    ImageControl* CreateCopy() const;

private:
    void Show(const QPixmap& picture, int pictureId);

    bool stretch_;
    QPixmap picture_;
    int pictureId_ = kNoPicture;
};
