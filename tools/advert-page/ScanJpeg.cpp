/*
 * Builds test JPEGs: a progressive picture of a gradient, and a copy in which its shortest scan is
 * repeated before the end marker, giving a file of many scans.
 */
#include "ScanJpeg.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

QByteArray ProgressiveJpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::darkCyan);
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

QByteArray WithRepeatedScan(const QByteArray& jpeg, qsizetype scans, qsizetype maxBytes)
{
    QByteArray smallest;
    qsizetype count = 0;
    // Each FF DA starts a scan that runs to the next marker; the shortest is kept, the first one
    // on ties.
    for (qsizetype at = jpeg.indexOf("\xFF\xDA"); at >= 0; at = jpeg.indexOf("\xFF\xDA", at + 2)) {
        qsizetype end = at + 2;
        // A marker is an FF followed by neither a stuffed 00 nor a restart marker's D0-D7.
        while (end + 1 < jpeg.size() &&
               !(uchar(jpeg[end]) == 0xFF && uchar(jpeg[end + 1]) != 0 && (uchar(jpeg[end + 1]) & 0xF8) != 0xD0))
            ++end;
        if (smallest.isEmpty() || end - at < smallest.size())
            smallest = jpeg.mid(at, end - at);
        ++count;
    }
    // Drops the last two bytes, taken to be the end marker FF D9, which is written back at the
    // end.
    QByteArray repeated = jpeg.chopped(2);
    // Stops at `scans` scans, the original ones counted, or before the file with its end marker
    // would pass maxBytes.
    for (; count < scans && repeated.size() + smallest.size() + 2 <= maxBytes; ++count)
        repeated += smallest;
    return repeated + "\xFF\xD9";
}
