// advert-page: writes a small advert page for the demo's web server: index.html with a link
// around an animated 82 x 80 GIF banner, banner.gif.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

#include "GifWriter.h"

namespace {

// The banner's size in pixels, the same as the width and height written into index.html.
constexpr int kWidth = 82;
constexpr int kHeight = 80;
// Each frame shows for 0.6 s, stored in the GIF as 60 hundredths.
constexpr int kFrameMs = 600;

// One frame: a 3-pixel border and two lines of Chinese text in `ink` on `background`.
QImage Banner(QColor background, QColor ink)
{
    QImage banner(kWidth, kHeight, QImage::Format_RGB32);
    banner.fill(background);
    QPainter painter(&banner);
    painter.setPen(QPen(ink, 3));
    painter.drawRect(QRect(1, 1, kWidth - 3, kHeight - 3));
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 8, kWidth, 32), Qt::AlignCenter, QStringLiteral("今日特惠"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QRect(0, 42, kWidth, 30), Qt::AlignCenter, QStringLiteral("金币加倍"));
    return banner;
}

// False when the file cannot be opened or fewer bytes than given are written.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    // QPainter needs a QGuiApplication to draw text with fonts.
    QGuiApplication app(argc, argv);
    // Exit code 2 for wrong usage, 1 when a file cannot be written.
    if (argc != 2) {
        std::fputs("usage: advert-page FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QColor red(0xC0, 0x10, 0x10);
    const QColor gold(0xFF, 0xD7, 0x00);
    // The second frame swaps the colours, so the banner flashes between red and gold.
    const QByteArray gif = AnimatedGif({Banner(red, gold), Banner(gold, red)}, kFrameMs);
    // The link points back at the page itself.
    const QByteArray page = "<html><head><meta charset=\"utf-8\"></head>"
                            "<body style=\"margin: 0\"><a href=\"index.html\"><img src=\"banner.gif\" width=\"82\" "
                            "height=\"80\"></a></body></html>\n";
    // mkpath(".") creates the folder and its parents; the writes stop at the first failure.
    if (!folder.mkpath(QStringLiteral(".")) || !Write(folder.filePath(QStringLiteral("banner.gif")), gif) ||
        !Write(folder.filePath(QStringLiteral("index.html")), page)) {
        std::fprintf(stderr, "advert-page: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
