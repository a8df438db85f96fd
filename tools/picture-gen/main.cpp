// Draws every picture the table client shows and writes them, with their resource list and a
// contact sheet, into the folder given as the only argument.
#include "Avatars.h"
#include "Buttons.h"
#include "ContactSheet.h"
#include "DiceAndCompass.h"
#include "Drawing.h"
#include "Output.h"
#include "TableLayout.h"
#include "TilePictures.h"
#include "WindowLayout.h"
#include "Words.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Every picture: the numbered ones in id order, then the layout pictures in drawing order.
PictureList DrawAll()
{
    PictureList numbered;
    AddButtonPictures(numbered);
    AddDiceAndCompassPictures(numbered);
    AddWordPictures(numbered);
    AddAvatarPictures(numbered);
    AddTilePictures(numbered);
    std::sort(numbered.begin(), numbered.end(), [](const Picture& a, const Picture& b) {
        return a.name.toInt() < b.name.toInt();
    });
    PictureList all = std::move(numbered);
    AddTableLayoutPictures(all);
    AddWindowLayoutPictures(all);
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture-gen <output folder>\n");
        return 2;
    }
    if (!CjkFontAvailable()) {
        std::fprintf(stderr, "picture-gen: the font \"%s\" is missing (Debian package "
                             "fonts-wqy-microhei; scripts/setup installs it)\n",
                     kCjkFamily);
        return 1;
    }

    const PictureList pictures = DrawAll();

    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!WritePictures(pictures, folder))
        return 1;
    if (!ContactSheet(pictures).save(QDir(folder).filePath(QStringLiteral("contact-sheet.png")))) {
        std::fprintf(stderr, "picture-gen: cannot write the contact sheet\n");
        return 1;
    }
    return 0;
}
