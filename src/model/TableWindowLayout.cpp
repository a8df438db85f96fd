/*
 * Builds the table window's controls at their creation sizes as children of one background label,
 * pic1. pic1 covers the form at 1024x768 with a green fill. For each cloned array,
 * BuildTableWindowLayout creates only element 0; TableLayout makes the other elements and places
 * most controls afterwards. LoadTableWindowPictures must run after the build, because it uses the
 * built controls and the stored picture source. BuildChatBox needs Pic1 and Bird to exist already.
 */
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>

#include <utility>

#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "platform/PlainLabel.h"
#include "platform/ResourcePictures.h"
#include "platform/SongFont.h"

namespace {

constexpr int kTableWidth = 1024;
constexpr int kTableHeight = 768;
// Resource picture ids passed to LoadResourcePicture for the Bank and the small dice.
constexpr int kBankPicture = 450;
constexpr int kLayoutSmallDice = 600;

const QColor kYellow(255, 255, 0);
const QColor kLightCyan(128, 255, 255);
const QColor kGreen(0, 255, 0);

// The stretch flag goes to the ImageControl constructor; size and visibility are set afterwards.
ImageControl* Image(QWidget* parent, int width, int height, bool stretch, bool visible)
{
    auto* image = new ImageControl(parent, stretch);
    image->resize(width, height);
    image->setVisible(visible);
    return image;
}

// A Button is an Image that also shows the pointing-hand cursor.
ImageControl* Button(QWidget* parent, int width, int height, bool stretch, bool visible)
{
    ImageControl* button = Image(parent, width, height, stretch, visible);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A label on a transparent background.
QLabel* Caption(QWidget* parent, const QString& text, int width, int height, const QColor& colour,
                const QFont& font, Qt::Alignment alignment, bool visible)
{
    auto* label = new PlainLabel(text, parent);
    label->resize(width, height);
    QPalette palette = label->palette();
    // The colour goes into the WindowText palette role, so it colours the label's text.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setVisible(visible);
    return label;
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

void BuildLocationStrip(QLabel* pic1, TableControls& c)
{
    c.imgLocation = Image(pic1, 394, 39, false, true);
    c.imgword1 = Button(pic1, 57, 13, false, true);
    c.imgword2 = Button(pic1, 57, 13, false, true);
    c.Location = Caption(pic1, QString(), 161, 25, kGreen, SongFont(12), kLeft, true);
}

void BuildSeats(QLabel* pic1, TableControls& c)
{
    c.Tou[0] = Image(pic1, 85, 90, true, true);
    // Nid and Cash use the default font and Level uses SongFont(10.5). CreateLabelCopy carries
    // these settings over to seats 1-3.
    c.Nid[0] = Caption(pic1, QString(), 161, 25, kLightCyan, QFont(), kLeft, true);
    c.Cash[0] = Caption(pic1, QString(), 161, 17, kLightCyan, QFont(), kLeft, true);
    c.Level[0] = Caption(pic1, QString(), 161, 17, kLightCyan, SongFont(10.5), kLeft, true);
    c.OK[0] = Image(pic1, 45, 61, true, false);
}

void BuildWildTilePanel(QLabel* pic1, TableControls& c)
{
    c.Dovra = Image(pic1, 100, 105, false, false);
    c.DV_Image = Image(pic1, 36, 56, true, false);
    // Created with width 0, so PlaceWildTilePanel's centring puts its left edge at Dovra's
    // horizontal centre.
    c.Label3 = Caption(pic1, QString(), 0, 18, kYellow, SongFont(10.5, true), kCentre, true);
}

void BuildButtons(QLabel* pic1, TableControls& c)
{
    c.AnNiu[0] = Button(pic1, 50, 30, false, true);
    // Both cover buttons start hidden; PlaceCoverButtons loads their pictures.
    c.imgKoupai[0] = Button(pic1, 87, 31, false, false);
    c.imgKoupai[1] = Button(pic1, 87, 31, false, false);
    c.Operation[0] = Button(pic1, 50, 71, true, false);
}

void BuildClockDiceAndMarks(QLabel* pic1, TableControls& c)
{
    c.Time_Img = Image(pic1, 81, 38, true, false);
    c.Number = Caption(pic1, QStringLiteral("9"), 24, 24, kGreen, SongFont(18), kCentre, false);
    c.ZhiNan = Image(pic1, 77, 77, false, false);
    // The dealer marks stand at the left edge of the table, below the left player.
    c.Host = Image(pic1, 40, 40, false, false);
    // These two marks use fixed pixel positions and are not passed through the layout scale here.
    c.Host->move(8, 246);
    c.Zhuang = Caption(pic1, QString(), 40, 20, kYellow, SongFont(10.5, true), kCentre, false);
    c.Zhuang->move(58, 246);
    // Each of these arrays is created in full here, all hidden.
    for (auto& speak : c.Speak)
        speak = Image(pic1, 120, 60, false, false);
    for (auto& speak : c.tsSpeak)
        speak = Image(pic1, 120, 60, false, false);
    c.Words = Image(pic1, 120, 60, false, false);
    for (auto& chi : c.Chi)
        chi = Button(pic1, 36, 50, true, false);
    for (auto& gang : c.Gang)
        gang = Button(pic1, 36, 50, true, false);
    for (auto& die : c.Sai_Image)
        die = Image(pic1, 50, 56, false, false);
}

void BuildTickerChatAndAdvert(QLabel* pic1, TableControls& c)
{
    // Each ticker line has a transparent base so the felt shows through. It has no frame, scroll
    // bars or focus, and at 281x13 it is one line high.
    for (auto& list : c.Sysmsg) {
        list = new QListWidget(pic1);
        list->setFrameShape(QFrame::NoFrame);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFocusPolicy(Qt::NoFocus);
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, kYellow);
        list->setPalette(palette);
        list->resize(281, 13);
    }
    c.Lbchat = Caption(pic1, QString(), 25, 33, kYellow, QFont(), kCentre, true);
    c.Lbchat->setCursor(Qt::PointingHandCursor);
    c.Bird = Image(pic1, 82, 80, true, true);
    // WebBrowser1 is given the same 82x80 size as Bird and starts hidden.
    c.WebBrowser1 = new QWidget(pic1);
    c.WebBrowser1->resize(82, 80);
    c.WebBrowser1->hide();
}

void BuildMultiplierDisplays(QLabel* pic1, TableControls& c)
{
    c.imgBeishu = Image(pic1, 80, 29, false, false);
    c.lblDifen = Caption(pic1, QStringLiteral("1"), 60, 27, kGreen, SongFont(18), kLeft, false);
    c.Imgwealth = Image(pic1, 80, 29, false, false);
    c.lbwealth = Caption(pic1, QStringLiteral("10"), 60, 27, kGreen, SongFont(18), kLeft, false);
    for (auto& die : c.imgsezi)
        die = Image(pic1, 24, 24, false, false);
    // These captions go to lbfont[0-2] in order, all hidden when created.
    const QString captions[] = {QStringLiteral("骰子点数加倍"), QStringLiteral("最少金币定倍数"),
                                QStringLiteral("个人金币数封顶")};
    for (int i = 0; i < 3; ++i)
        c.lbfont[i] = Caption(pic1, captions[i], 179, 27, kYellow, SongFont(14.25, true), kCentre, false);
}

void BuildTilesAndBank(QLabel* pic1, TableControls& c)
{
    c.MJ_Image[0] = Button(pic1, 36, 50, true, false);
    c.SZ_Image[0] = Image(pic1, 50, 56, true, false);
    c.Bank = Button(pic1, 54, 29, true, true);
    SetPlainToolTip(*c.Bank, QStringLiteral("单击打开您的道具仓库"));
}

} // namespace

void BuildTableWindowLayout(QWidget& form, TableControls& controls, PictureSource pictures)
{
    // The picture source is stored before any control exists, so later LoadResourcePicture calls
    // can read controls.pictures.
    controls.pictures = std::move(pictures);
    auto* pic1 = new PlainLabel(&form);
    pic1->setGeometry(0, 0, kTableWidth, kTableHeight);
    pic1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Auto-fill paints the palette's Window colour behind every child control.
    pic1->setAutoFillBackground(true);
    QPalette felt = pic1->palette();
    felt.setColor(QPalette::Window, QColor(24, 92, 60));
    pic1->setPalette(felt);
    controls.Pic1 = pic1;

    // Qt stacks later-created siblings above earlier ones, so this call order sets the default
    // stacking: the location strip lies under everything built after it.
    BuildLocationStrip(pic1, controls);
    BuildSeats(pic1, controls);
    BuildWildTilePanel(pic1, controls);
    BuildButtons(pic1, controls);
    BuildClockDiceAndMarks(pic1, controls);
    BuildTickerChatAndAdvert(pic1, controls);
    BuildMultiplierDisplays(pic1, controls);
    BuildTilesAndBank(pic1, controls);
}

void LoadTableWindowPictures(TableControls& c)
{
    // Only Speak[0-2] get named layout pictures here; tsSpeak and Words get none in this function.
    const std::pair<ImageControl*, const char*> layoutPictures[] = {
        {c.imgLocation, "location-strip"},  {c.OK[0], "ready"},          {c.Dovra, "wild-tile-panel"},
        {c.Time_Img, "turn-clock"},         {c.Host, "dealer"},          {c.Bird, "advert-frame"},
        {c.imgBeishu, "dice-multiplier"},   {c.Imgwealth, "wealth-multiplier"},
        {c.Speak[0], "claim-bubble-1"},     {c.Speak[1], "claim-bubble-2"}, {c.Speak[2], "claim-bubble-3"},
    };
    for (const auto& [image, picture] : layoutPictures)
        image->SetPicture(LayoutPicture(QString::fromLatin1(picture)), ImageControl::kLayoutPicture);
    for (ImageControl* die : c.imgsezi)
        LoadResourcePicture(c.pictures, *die, kLayoutSmallDice);
    LoadResourcePicture(c.pictures, *c.Bank, kBankPicture);
}

void BuildChatBox(TableControls& c)
{
    // Created after Bird, so it would sit above Bird; stackUnder puts it below.
    c.Chat = new QLineEdit(c.Pic1);
    c.Chat->resize(244, 18);
    c.Chat->stackUnder(c.Bird);
}
