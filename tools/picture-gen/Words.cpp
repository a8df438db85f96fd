/*
 * Draws the claim-word pictures and the follow-the-dealer bubbles and adds them to the list under
 * fixed numeric ids. Word draws one or two rows of haloed text into the fixed kWordSize picture.
 * FollowBubble draws a bubble outline and puts the two-character text in the part of the bubble
 * that is not tail.
 */
#include "Words.h"

#include "Drawing.h"

#include <QPainter>

#include <utility>
#include <vector>

namespace {

// A claim word: bold red characters with a gold halo on a transparent ground. A word of four
// characters stands in two rows of two, so that its characters stay as large as a shorter word's.
QImage Word(const QString& text, const QColor& color, const QColor& halo)
{
    QImage image = NewPicture(kWordSize.width(), kWordSize.height());
    QPainter painter(&image);
    const QRectF area(1, 1, kWordSize.width() - 2, kWordSize.height() - 2);
    const qreal haloWidth = 1.4;
    // Words of up to three characters go on one row. A three-character word such as 红中杠 therefore
    // shares a single row, and its glyphs come out narrower.
    if (text.size() < 4) {
        const qreal perGlyph = 26;
        // Each glyph is given 26 pixels, capped at the 43-pixel area. One character gets a
        // 26-pixel box centred in the picture, while two or three characters both get the full 43.
        const qreal width = std::min<qreal>(area.width(), perGlyph * text.size());
        const QRectF box(area.center().x() - width / 2, area.top(), width, area.height());
        DrawFittedText(painter, text, box, color, 0.06, halo, haloWidth);
        return image;
    }
    const qreal rowHeight = area.height() / 2;
    // Four characters split 2 + 2. With an odd length the second row gets the extra character,
    // since mid takes everything from half on.
    const qsizetype half = text.size() / 2;
    DrawFittedText(painter, text.left(half), QRectF(area.left(), area.top(), area.width(), rowHeight), color, 0.08,
                   halo, haloWidth);
    DrawFittedText(painter, text.mid(half), QRectF(area.left(), area.top() + rowHeight, area.width(), rowHeight),
                   color, 0.08, halo, haloWidth);
    return image;
}

// A speech bubble with the words 跟庄 (follow the dealer), its tail towards the seat.
QImage FollowBubble(TailSide tail)
{
    QImage image = NewPicture(96, 60);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(1, 1, 94, 58);
    const QPainterPath bubble = BubbleOutline(bounds, tail, 12, 14);
    painter.setPen(QPen(QColor(150, 100, 20), 1.6));
    painter.setBrush(QColor(255, 250, 226));
    painter.drawPath(bubble);
    // The text body leaves out the 12 pixels on the tail's side, matching the tail reach of 12
    // passed to BubbleOutline. Any tail other than Left or Right is trimmed from the top.
    const QRectF body = tail == TailSide::Left    ? bounds.adjusted(12, 0, 0, 0)
                        : tail == TailSide::Right ? bounds.adjusted(0, 0, -12, 0)
                                                  : bounds.adjusted(0, 12, 0, 0);
    DrawFittedText(painter, QStringLiteral("跟庄"), body.adjusted(12, 10, -12, -10), Colors::kRed,
                   0.05, Colors::kGoldLight, 1.5);
    return image;
}

} // namespace

void AddWordPictures(PictureList& list)
{
    const QColor red = Colors::kRed;
    const QColor halo = Colors::kGoldLight;
    // The alarm word reverses the usual colours: yellow glyphs with a dark red halo.
    AddNumbered(list, 182, Word(QStringLiteral("报警"), QColor(255, 236, 60), QColor(150, 0, 0)));
    // Ids 190 and 430 carry the same text, so they get identical pictures.
    const std::vector<std::pair<int, QString>> claims{
        {183, QStringLiteral("吃")},     {184, QStringLiteral("对")},
        {185, QStringLiteral("杠")},     {186, QStringLiteral("暗杠")},
        {187, QStringLiteral("红中杠")}, {188, QStringLiteral("赖子杠")},
        {189, QStringLiteral("开杠")},   {190, QStringLiteral("胡")},
        {430, QStringLiteral("胡")},     {431, QStringLiteral("对对胡")},
        {432, QStringLiteral("混一色")}, {433, QStringLiteral("清一色")},
        {434, QStringLiteral("杠后开花")}, {435, QStringLiteral("通天")},
        {436, QStringLiteral("四活")},   {437, QStringLiteral("双八支")},
        {438, QStringLiteral("双四活")}, {439, QStringLiteral("交")},
    };
    for (const auto& [id, text] : claims)
        AddNumbered(list, id, Word(text, red, halo));
    AddNumbered(list, 418, FollowBubble(TailSide::Left));
    AddNumbered(list, 419, FollowBubble(TailSide::Top));
    AddNumbered(list, 420, FollowBubble(TailSide::Right));
}
