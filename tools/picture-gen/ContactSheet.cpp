/*
 * Lays every picture out on a fixed-width sheet row by row and draws each with its name under it.
 * PlaceAll computes all positions and the total height first, since the sheet must be sized before
 * painting.
 */
#include "ContactSheet.h"

#include "Drawing.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSheetWidth = 2200;
constexpr int kGap = 10;
constexpr int kLabelHeight = 16;

// The place of every picture on the sheet, filled row by row; returns the sheet height.
int PlaceAll(const PictureList& pictures, std::vector<QPoint>& places)
{
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const Picture& picture : pictures) {
        const QSize size = picture.image.size();
        // Cells are at least 30 wide so short labels have room.
        const int cellWidth = std::max(size.width(), 30);
        // Wraps when the cell would pass the right margin, never on an empty row, so an over-wide
        // picture gets a row of its own; a 48-wide picture at x = 2150 needs 2208 > 2200 and moves
        // down.
        if (x + cellWidth + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += cellWidth + kGap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight + kLabelHeight + kGap;
}

} // namespace

QImage ContactSheet(const PictureList& pictures)
{
    std::vector<QPoint> places;
    const int height = PlaceAll(pictures, places);
    QImage sheet(kSheetWidth, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(92, 96, 104));
    QPainter painter(&sheet);
    painter.setFont(CjkFont(11));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        const QPoint place = places[i];
        painter.drawImage(place, picture.image);
        const QString label = picture.name.startsWith(QLatin1String("layout/"))
                                  ? picture.name.mid(7)
                                  : picture.name;
        painter.setPen(Qt::white);
        painter.drawText(QRect(place.x(), place.y() + picture.image.height() + 1,
                               std::max(picture.image.width(), 30) + kGap, kLabelHeight),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
    return sheet;
}
