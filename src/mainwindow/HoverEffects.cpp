/*
 * Handles hover effects on the table. A move over the table surface undoes the effects of earlier
 * hovers: hovered toolbar pictures are restored, one raised hand tile is lowered, the player card
 * is hidden and the bank picture is reloaded. The multiplier handlers set tool tips only while
 * their doubling is in force. The avatar handler places the player card in screen coordinates from
 * the main window's frame and the table area, fills its nine rows and shows it.
 */
#include "mainwindow/HoverEffects.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <array>

#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/InputState.h"
#include "mainwindow/Toolbar.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/Rounding.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "platform/PlainLabel.h"

namespace {

// Must match the lift used when HandTileInput raises a tile, or the raised test below never
// matches.
constexpr int kLift = 10;
constexpr int kBankPicture = 450;

void RestoreToolbarPictures(InputContext& input)
{
    TableState& table = input.table();
    TableControls& controls = input.controls();
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        // Only buttons marked hovered are reloaded, and their flag is cleared so the next move
        // skips them.
        if (!table.ButtonHover[i])
            continue;
        table.ButtonHover[i] = false;
        LoadResourcePicture(controls.pictures, *controls.AnNiu[i], input.ids().ButtonPics[ToolbarPicture(input, i, false)]);
    }
}

// Lowers the first raised tile of the local hand that the pointer is not on (nor on the strip
// below it that the raising uncovered).
void LowerRaisedTile(InputContext& input, int x, int y)
{
    const TableState& table = input.table();
    TableControls& controls = input.controls();
    const SeatRecord& seat = table.SeatTable[0];
    const int first = std::max<int>(seat.HandStart, 0);
    const int last = std::min<int>(seat.HandStart + seat.HandCount - 1, kSlotCount - 1);
    for (int k = first; k <= last; ++k) {
        const int index = seat.Slots[k].ImageIndex;
        if (index < 0 || index >= kTileImageCount)
            continue;
        ImageControl& image = *controls.MJ_Image[index];
        if (image.y() != seat.HandY - kLift)
            continue;
        // The hit area reaches kLift below the tile to cover the strip the raise uncovered; edges
        // count as outside.
        const bool over = x > image.x() && x < image.x() + image.width() && y > image.y() &&
                          y < image.y() + image.height() + kLift;
        if (!over) {
            image.move(image.x(), seat.HandY);
            // At most one tile is lowered per move, which is enough while the raising keeps only
            // one tile up.
            return;
        }
    }
}

// Numbers as the player card shows them: no grouping, no trailing zeros, 15 significant digits.
QString CardNumber(double value) { return QString::number(value, 'g', 15); }

// While the doubling is in force, both controls of a multiplier display tell it in their tool
// tips: the words and the multiplier the label shows.
void ExplainMultiplier(bool inForce, const QString& words, QWidget& picture, QLabel& label)
{
    if (!inForce)
        return;
    const QString tip = words + label.text();
    SetPlainToolTip(picture, tip);
    SetPlainToolTip(label, tip);
}

} // namespace

void Pic1_MouseMove(InputContext& input, int x, int y)
{
    RestoreToolbarPictures(input);
    const TableState& table = input.table();
    if (table.ButtonLatch[2] && !table.WatchMode)
        LowerRaisedTile(input, x, y);
    QWidget* card = input.seams.results->Information();
    if (card && card->isVisible())
        card->hide();
    // The bank picture is reloaded only when a hover marked it, and the mark is cleared.
    if (input.input.BankHover) {
        input.input.BankHover = false;
        TableControls& controls = input.controls();
        LoadResourcePicture(controls.pictures, *controls.Bank, kBankPicture);
    }
}

void DiceMultiplier_MouseMove(InputContext& input)
{
    TableControls& controls = input.controls();
    ExplainMultiplier(input.table().DiceDouble, QStringLiteral("骰子加倍 ×"), *controls.imgBeishu, *controls.lblDifen);
}

void WealthMultiplier_MouseMove(InputContext& input)
{
    TableControls& controls = input.controls();
    ExplainMultiplier(input.table().WealthDouble, QStringLiteral("财富加倍 ×"), *controls.Imgwealth, *controls.lbwealth);
}

void Tou_MouseMove(InputContext& input, int seat)
{
    if (seat < 0 || seat >= kSeatCount)
        return;
    QWidget* card = input.seams.results->Information();
    const PlayerRecord& player = input.link().PlayerInfo[seat];
    // A card already showing is left where it is, and an empty seat's nickname stops the card.
    if (!card || card->isVisible() || player.Nickname.isEmpty())
        return;

    const QRect main = input.net.seams.window->MainWindowGeometry();
    const QRect table = input.controls().Pic1->geometry();
    // Seats 1 to 3 sit 0.11 of the table height down and a third of its width apart; with a
    // 900-pixel width seat 3 is 600 pixels right. The division is integer.
    double left = main.left() + table.left();
    double top = main.top() + table.top() + 0.11 * table.height();
    if (seat == 0) {
        // The own seat's card goes lower: 0.3 of the height on a shrunk table, 0.42 otherwise.
        top = main.top() + table.top() + (input.table().ScaleX < 1.0f ? 0.3 : 0.42) * table.height();
    } else {
        left += ((seat - 1) * table.width()) / 3;
    }
    card->move(RoundHalfEven(left), RoundHalfEven(top));

    input.seams.results->FillInformation({
        player.Nickname,
        player.Sex != 0 ? QStringLiteral("男") : QStringLiteral("女"),
        player.Residence,
        CardNumber(player.Points),
        CardNumber(player.Credit),
        CardNumber(player.Logins),
        CardNumber(player.Drops),
        CardNumber(player.Wins),
        CardNumber(player.Losses),
    });
    card->show();
}
