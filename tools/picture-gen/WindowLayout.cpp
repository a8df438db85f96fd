/*
 * Draws the dialog-window pictures for AddWindowLayoutPictures, which adds each to the list under
 * a layout name. Most are built by DialogBackground: a rounded teal panel with a title band, title
 * text and a gold rule under the band. The player card and the result and history backgrounds are
 * then painted on again with a second QPainter. The settings labels and the speech-bubble windows
 * are drawn by their own helpers. A speech-bubble picture has no alpha and uses a flat key colour
 * instead.
 */
#include "WindowLayout.h"

#include "Buttons.h"
#include "Drawing.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace {

// A close cross drawn into `rect`, for the close areas that lie over a background.
void DrawCloseMark(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    DrawPanel(painter, rect, 4, QColor(226, 92, 80), QColor(150, 28, 22), QColor(70, 8, 4));
    // The cross is inset by 30% of the rect on every side, so it fills the middle 40%. For the
    // 18x18 close areas that is a 7.2-pixel square starting 5.4 pixels in.
    const QRectF cross = rect.adjusted(rect.width() * 0.3, rect.height() * 0.3,
                                       -rect.width() * 0.3, -rect.height() * 0.3);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

// A dialog background: a dark teal panel with rounded corners, a gold rim and a title band; the
// corners outside the panel are transparent, and the window takes the panel's shape.
QImage DialogBackground(const QSize& size, const QString& title, int titleHeight = 28)
{
    QImage image = NewPicture(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    DrawPanel(painter, whole, 10, QColor(24, 84, 80), QColor(10, 44, 44), Colors::kGoldDark);
    QLinearGradient band(0, 0, 0, titleHeight);
    band.setColorAt(0, QColor(60, 120, 110));
    band.setColorAt(1, QColor(20, 70, 66));
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    // The band starts 2 pixels in and ends at titleHeight, so it sits inside the panel's rim. Its
    // rounded corners follow the panel's top corners.
    painter.drawRoundedRect(QRectF(2, 2, size.width() - 4, titleHeight - 2), 8, 8);
    painter.setPen(QPen(Colors::kGold, 1));
    // The half-pixel offset centres the 1-pixel pen on one pixel row, so the antialiased rule
    // stays one row thick instead of blurring over two.
    painter.drawLine(QPointF(6, titleHeight + 0.5), QPointF(size.width() - 6, titleHeight + 0.5));
    // The title box is 160 pixels wide, centred horizontally, 62% of the band high and centred in
    // it. With the default band of 28 it is about 17.4 pixels high and starts about 5.3 pixels
    // down.
    const qreal textHeight = titleHeight * 0.62;
    DrawFittedText(painter, title,
                   QRectF(size.width() / 2.0 - 80, (titleHeight - textHeight) / 2, 160, textHeight),
                   Colors::kGoldLight, 0.03);
    return image;
}

// Lighter rows behind the player card's nine lines (y = 40 + 32 r).
QImage PlayerCard()
{
    // The card is the 220x330 dialog background with a 30-pixel title band, painted over again
    // here.
    QImage image = DialogBackground({220, 330}, QStringLiteral("玩家信息"), 30);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 9; ++row) {
        painter.setBrush(row % 2 == 0 ? QColor(255, 255, 255, 22) : QColor(255, 255, 255, 10));
        // Each row is 28 pixels high on a 32-pixel pitch, leaving 4-pixel gaps. Even rows are a
        // little brighter than odd ones (alpha 22 against 10). Row 8 ends at y = 36 + 256 + 28 =
        // 320, inside the 330-pixel card.
        painter.drawRoundedRect(QRectF(10, 36 + 32 * row, 200, 28), 5, 5);
    }
    return image;
}

// The settings dialog's label picture, 91x35.
QImage SettingsLabel(const QString& text)
{
    QImage image = NewPicture(91, 35);
    QPainter painter(&image);
    DrawPanel(painter, QRectF(0, 0, 91, 35), 8, QColor(40, 100, 96), QColor(16, 56, 54),
              Colors::kGoldDark);
    // The text box is inset 9 pixels from the sides and 8 from the top and bottom of the 91x35
    // label.
    DrawFittedText(painter, text, QRectF(9, 8, 73, 19), Colors::kGoldLight, 0.03);
    return image;
}

// A speech-bubble window's picture: the bubble on a magenta key colour (pixel 0, 0) that the
// window cuts away; no edge pixel is blended with the key.
QImage SpeakBox(const QSize& size, TailSide tail)
{
    // RGB32 has no alpha, so the area outside the bubble stays opaque magenta, and that colour is
    // the one the window cuts away.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    // Antialiasing is off so that no edge pixel mixes the outline with magenta. A mixed pixel
    // would not match the key and would be left standing around the bubble.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(120, 80, 20), 2));
    painter.setBrush(QColor(255, 250, 226));
    // The tail's reach depends on the side: 24 for Left, 26 for Top and 20 for any other side.
    const qreal reach = tail == TailSide::Left ? 24 : tail == TailSide::Top ? 26 : 20;
    // The bubble's box is inset 2 pixels on every side, so the 2-pixel pen stays inside the
    // picture.
    painter.drawPath(BubbleOutline(QRectF(2, 2, size.width() - 4, size.height() - 4), tail, reach,
                                   18));
    return image;
}

} // namespace

void AddWindowLayoutPictures(PictureList& list)
{
    QImage result = DialogBackground({640, 480}, QStringLiteral("本局结果"));
    {
        QPainter painter(&result);
        // The close mark sits 5 pixels from the top, with its right edge 4 pixels inside the
        // 640-pixel width. In the history picture below, 629 + 18 leaves 8 pixels.
        DrawCloseMark(painter, QRectF(618, 5, 18, 18));
    }
    AddLayout(list, QStringLiteral("result"), result);

    QImage history = DialogBackground({655, 454}, QStringLiteral("历史战绩"));
    {
        QPainter painter(&history);
        DrawCloseMark(painter, QRectF(629, 5, 18, 18));
    }
    AddLayout(list, QStringLiteral("history"), history);

    AddLayout(list, QStringLiteral("player-card"), PlayerCard());
    // The settings background has the same size and 30-pixel band as the player card, without the
    // rows.
    AddLayout(list, QStringLiteral("settings"), DialogBackground({220, 330}, QStringLiteral("音效设置"), 30));
    const std::array<QString, 4> labels{QStringLiteral("背景音乐"), QStringLiteral("系统音效"),
                                        QStringLiteral("功能音效"), QStringLiteral("方言选择")};
    for (int i = 0; i < 4; ++i)
        AddLayout(list, QStringLiteral("settings-label-%1").arg(i), SettingsLabel(labels[i]));

    AddLayout(list, QStringLiteral("exit"), DialogBackground({320, 180}, QStringLiteral("退出")));
    AddLayout(list, QStringLiteral("notice"), DialogBackground({320, 180}, QStringLiteral("提示")));
    AddLayout(list, QStringLiteral("notice-ok"),
              CaptionButton({70, 29}, QStringLiteral("确定"), BlueButton()));
    AddLayout(list, QStringLiteral("notice-cancel"),
              CaptionButton({70, 29}, QStringLiteral("取消"), BlueButton()));

    // The chat and quick-phrase windows use a thin 17-pixel band, so their title text is about
    // 10.5 pixels high.
    AddLayout(list, QStringLiteral("chat-history"),
              DialogBackground({320, 180}, QStringLiteral("聊天"), 17));
    AddLayout(list, QStringLiteral("quick-phrases"),
              DialogBackground({320, 180}, QStringLiteral("快捷短语"), 17));

    AddLayout(list, QStringLiteral("speak-box-0"), SpeakBox({174, 92}, TailSide::BottomLeft));
    AddLayout(list, QStringLiteral("speak-box-1"), SpeakBox({198, 92}, TailSide::Left));
    AddLayout(list, QStringLiteral("speak-box-2"), SpeakBox({208, 104}, TailSide::Top));
    // Boxes 2 and 3 are drawn with identical size and tail, so the two pictures are the same.
    AddLayout(list, QStringLiteral("speak-box-3"), SpeakBox({208, 104}, TailSide::Top));
}
