#pragma once

#include <QImage>
#include <QString>

#include <vector>

// One drawn picture and the file it is written to, relative to the output folder without the
// ".png": "201" for a numbered picture, "layout/table-1024" for a window-layout picture.
struct Picture {
    QString name;
    QImage image;
};

using PictureList = std::vector<Picture>;

// A transparent picture of the given size, ready to paint on.
QImage NewPicture(int width, int height);

// Appends a numbered picture.
void AddNumbered(PictureList& list, int id, QImage image);

// Appends a window-layout picture, written as layout/<name>.png.
void AddLayout(PictureList& list, const QString& name, QImage image);
