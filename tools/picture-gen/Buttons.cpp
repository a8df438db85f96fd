#include "Buttons.h"

#include "Drawing.h"

#include <QPainter>

#include <array>

namespace {

// The captions of the ten toolbar picture pairs: send, chat, start, continue, settings, hide,
// this hand's result, all results, rules, exit.
std::array<QString, 10> ToolbarCaptions()
{
    return {QStringLiteral("发送"), QStringLiteral("聊天"), QStringLiteral("开始"),
            QStringLiteral("继续"), QStringLiteral("设置"), QStringLiteral("隐藏"),
            QStringLiteral("结果"), QStringLiteral("战绩"), QStringLiteral("规则"),
            QStringLiteral("退出")};
}

// Entries 0-19 of the toolbar pictures: entry 2k is pair k's normal picture, 2k + 1 its hover
// picture. Entries 0 and 1 exist once (48x30, ids 101 and 102); the others in a large set
// (55x31, 101 + entry) and a small one (43x24, 379 + entry).
void AddToolbarButtons(PictureList& list)
{
    const std::array<QString, 10> captions = ToolbarCaptions();
    for (int entry = 0; entry < 20; ++entry) {
        const QString& caption = captions[entry / 2];
        const ButtonStyle style = entry % 2 == 0 ? BlueButton() : GoldButton();
        if (entry < 2) {
            AddNumbered(list, 101 + entry, CaptionButton({48, 30}, caption, style));
            continue;
        }
        AddNumbered(list, 101 + entry, CaptionButton({55, 31}, caption, style));
        AddNumbered(list, 379 + entry, CaptionButton({43, 24}, caption, style));
    }
}

// A claim button: one large character on a tall plate.
QImage ClaimButton(const QString& word, const ButtonStyle& style)
{
    QImage image = NewPicture(50, 71);
    QPainter painter(&image);
    DrawPanel(painter, QRectF(0, 0, 50, 71), 9, style.top, style.bottom, style.outline);
    QColor ring = style.outline;
    ring.setAlpha(120);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(4.5, 4.5, 41, 62), 6, 6);
    DrawFittedText(painter, word, QRectF(8, 14, 34, 43), style.text, 0.05, style.halo, 1.5);
    return image;
}

// The five claim buttons, three pictures each from 141: the normal (grey) picture, the
// highlighted (gold) one and, for chi only, a third one (pressed).
void AddClaimButtons(PictureList& list)
{
    const std::array<QString, 5> words{QStringLiteral("吃"), QStringLiteral("对"),
                                       QStringLiteral("杠"), QStringLiteral("胡"),
                                       QStringLiteral("过")};
    ButtonStyle pressed = GoldButton();
    pressed.top = Colors::kGold;
    pressed.bottom = Colors::kGoldDark;
    for (int button = 0; button < 5; ++button) {
        const int first = 141 + 3 * button;
        AddNumbered(list, first, ClaimButton(words[button], GreyButton()));
        ButtonStyle offered = GoldButton();
        offered.text = Colors::kRed;
        offered.halo = Colors::kIvoryLight;
        AddNumbered(list, first + 1, ClaimButton(words[button], offered));
        if (button == 0) {
            pressed.text = Colors::kRed.darker(130);
            pressed.halo = Colors::kIvory;
            AddNumbered(list, first + 2, ClaimButton(words[button], pressed));
        }
    }
}

// OK and Cancel with their hover pictures, then the switch pictures that offer an action:
// turn off, turn on, Mandarin voices, regional-dialect voices.
void AddDialogButtons(PictureList& list)
{
    const QSize size(65, 30);
    AddNumbered(list, 130, CaptionButton(size, QStringLiteral("确定"), BlueButton()));
    AddNumbered(list, 131, CaptionButton(size, QStringLiteral("确定"), GoldButton()));
    AddNumbered(list, 132, CaptionButton(size, QStringLiteral("取消"), BlueButton()));
    AddNumbered(list, 133, CaptionButton(size, QStringLiteral("取消"), GoldButton()));
    AddNumbered(list, 134, CaptionButton(size, QStringLiteral("关闭"), RedButton()));
    AddNumbered(list, 135, CaptionButton(size, QStringLiteral("开启"), GreenButton()));
    AddNumbered(list, 136, CaptionButton(size, QStringLiteral("普通话"), BlueButton()));
    AddNumbered(list, 137, CaptionButton(size, QStringLiteral("方言"), BlueButton()));
}

} // namespace

ButtonStyle BlueButton()
{
    return {QColor(70, 136, 196), QColor(26, 70, 120), QColor(10, 34, 66), QColor(255, 246, 214),
            QColor(8, 30, 60)};
}

ButtonStyle GoldButton()
{
    return {Colors::kGoldLight, QColor(214, 146, 26), Colors::kGoldDark.darker(140),
            QColor(90, 40, 0), QColor(255, 244, 200)};
}

ButtonStyle GreyButton()
{
    return {QColor(196, 196, 192), QColor(132, 132, 128), QColor(70, 70, 68),
            QColor(92, 92, 90), QColor(220, 220, 216)};
}

ButtonStyle RedButton()
{
    return {QColor(226, 92, 80), QColor(150, 28, 22), QColor(80, 10, 6), QColor(255, 244, 220),
            QColor(70, 8, 4)};
}

ButtonStyle GreenButton()
{
    return {QColor(90, 190, 100), QColor(24, 112, 44), QColor(8, 56, 20), QColor(255, 250, 220),
            QColor(6, 48, 16)};
}

QImage CaptionButton(const QSize& size, const QString& caption, const ButtonStyle& style)
{
    QImage image = NewPicture(size.width(), size.height());
    QPainter painter(&image);
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    DrawPanel(painter, whole, size.height() * 0.3, style.top, style.bottom, style.outline);
    const qreal padX = size.width() * 0.14;
    const qreal padY = size.height() * 0.2;
    DrawFittedText(painter, caption, whole.adjusted(padX, padY, -padX, -padY), style.text, 0.04,
                   style.halo, 1.2);
    return image;
}

void AddButtonPictures(PictureList& list)
{
    AddToolbarButtons(list);
    AddDialogButtons(list);
    AddClaimButtons(list);
    const QSize cover(55, 31);
    AddNumbered(list, 411, CaptionButton(cover, QStringLiteral("扣牌"), BlueButton()));
    AddNumbered(list, 412, CaptionButton(cover, QStringLiteral("扣牌"), GoldButton()));
    AddNumbered(list, 413, CaptionButton(cover, QStringLiteral("放弃"), BlueButton()));
    AddNumbered(list, 414, CaptionButton(cover, QStringLiteral("放弃"), GoldButton()));
    AddNumbered(list, 450, CaptionButton(cover, QStringLiteral("道具"), GreenButton()));
    AddNumbered(list, 451, CaptionButton(cover, QStringLiteral("道具"), GoldButton()));
}
