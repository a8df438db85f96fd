/*
 * Helpers shared by the result sheets. They decode a seat's row of the round result table
 * (currency, gain and GBK title), format money, load avatars and place windows. They also carry
 * out the after-result steps: the ticker prompt, the start clock, the prop plug-in's end, and
 * moving prop coins into a seat's gain. Everything acts through the references in a ResultContext,
 * so each helper writes straight into the table state, the players, the result totals and the
 * plug-in state.
 */
#include "results/ResultDisplay.h"

#include <QLabel>
#include <QListWidget>

#include <cmath>

#include "mainwindow/PropLinkState.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TextHelpers.h"
#include "net/LinkSeams.h"
#include "net/SchedulerJobs.h"
#include "net/SystemTicker.h"
#include "platform/GbkText.h"
#include "results/Hero.h"
#include "results/ResultContext.h"
#include "results/ResultState.h"
#include "results/ResultWindowParts.h"
#include "results/Score.h"

namespace {

// Indices into a RoundResultRow, the sign value of entry 33, the start button's slot in
// ButtonLatch, and the start clock's length in seconds.
constexpr int kCurrency = 1;
constexpr int kGainLow = 25;
constexpr int kGainHigh = 32;
constexpr int kGainSign = 33;
constexpr int kTitleFirst = 34;
constexpr int kTitleLast = 49;
constexpr int kNegative = 2;
constexpr int kStartButton = 2;
constexpr int kStartSeconds = 15;

// Only the low byte of each 16-bit entry counts, and masking maps a negative entry into 0-255, so
// -1 reads as 255.
int Byte(const RoundResultRow& row, int k) { return row[k] & 0xFF; }

} // namespace

QString MoneyText(double amount)
{
    // Zero is returned directly, so a negative zero also prints as "0".
    if (amount == 0.0)
        return QStringLiteral("0");
    // Whole amounts under 1e18 print with no point, so -1500.0 gives "-1500". Fractions and larger
    // values use up to 15 significant digits.
    if (amount == std::trunc(amount) && std::fabs(amount) < 1e18)
        return QString::number(amount, 'f', 0);
    return QString::number(amount, 'g', 15);
}

bool IsGoldCoinSeat(const RoundResultRow& row) { return Byte(row, kCurrency) == 1; }

QString CurrencyWord(const RoundResultRow& row) { return IsGoldCoinSeat(row) ? kGoldCoins : kGoldBars; }

double GainFromEntries(const RoundResultRow& row)
{
    // The magnitude is folded from the high byte down. With byte 25 at 0xE8, byte 26 at 0x03 and
    // the rest 0, the result is 3*256 + 232 = 1000. Entry 33 is compared whole, not by its low
    // byte, and a value of 2 makes this -1000.
    double gain = Byte(row, kGainHigh);
    for (int k = kGainHigh - 1; k >= kGainLow; --k)
        gain = gain * 256 + Byte(row, k);
    return row[kGainSign] == kNegative ? -gain : gain;
}

QString TitleFromEntries(const RoundResultRow& row)
{
    QByteArray bytes;
    // Pairs start at entries 34, 36, ..., 48, so a title has at most 8 pairs (16 bytes). A 0 lead
    // byte stops the read before its pair is added.
    for (int k = kTitleFirst; k < kTitleLast; k += 2) {
        if (Byte(row, k) == 0)
            break;
        bytes.append(static_cast<char>(Byte(row, k)));
        bytes.append(static_cast<char>(Byte(row, k + 1)));
    }
    return DecodeGbk(bytes);
}

void LoadAvatar(const ResourceIdTables& ids, const PictureSource& pictures, ImageControl& image, const QString& picIndex)
{
    bool ok = false;
    const int index = picIndex.trimmed().toInt(&ok);
    if (!ok || index < 0 || index >= static_cast<int>(ids.AvatarPics.size()))
        return;
    LoadResourcePicture(pictures, image, ids.AvatarPics[index]);
}

void ShowSeatsOnSheet(ResultContext& c)
{
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const ResultSeat& identity = c.results.ResultSeats[seat];
        LoadAvatar(c.ids, c.pictures, *c.score.Tou[seat], identity.PicIndex);
        c.score.ID[seat]->setText(identity.name);
        c.score.ID[seat]->adjustSize();
    }
}

void PlaceOnLoad(const QRect& mainWindow, QWidget& window)
{
    const QSize size = window.frameGeometry().size();
    // With a 1000x700 main window at (100,50) and a 655x454 window, x = lround(345/2 + 100) = 273
    // and y = lround((700 - 413.14)/2 + 50) = 193. The 0.91 factor lifts the window slightly above
    // centre.
    window.move(static_cast<int>(std::lround((mainWindow.width() - size.width()) / 2.0 + mainWindow.left())),
                static_cast<int>(std::lround((mainWindow.height() - 0.91 * size.height()) / 2.0 + mainWindow.top())));
}

void PlaceOverTable(const ResultContext& c, QWidget& window)
{
    const QRect main = c.seams.window->MainWindowGeometry();
    // Without Pic1 the table rect is empty, so the window ends up centred on the main window's
    // top-left corner.
    const QRect table = c.controls.Pic1 ? c.controls.Pic1->geometry() : QRect();
    const QSize size = window.frameGeometry().size();
    window.move(main.left() + table.left() + (table.width() - size.width()) / 2,
                main.top() + table.top() + (table.height() - size.height()) / 2);
}

void OfferNextHand(ResultContext& c)
{
    SetTicker(c.net, QStringLiteral("请点击【继续】按钮继续游戏！"), QStringLiteral("游戏将在15秒内开始"));
    c.table.ButtonLatch[kStartButton] = false;
    c.table.RoundPrepared = false;
}

void StartStartClock(ResultContext& c)
{
    // Number and Time_Img are optional, and a null one is skipped. Number is raised after the
    // clock picture so the digits sit in front of it.
    c.jobs.ArmStartClock();
    c.table.Countdown = kStartSeconds;
    if (QLabel* number = c.controls.Number) {
        number->setText(QString::number(c.table.Countdown));
        SetTextColor(*number, kGreen);
        number->show();
    }
    if (ImageControl* clock = c.controls.Time_Img) {
        clock->show();
        clock->raise();
    }
    if (QLabel* number = c.controls.Number)
        number->raise();
}

void EndPropAfterResult(ResultContext& c)
{
    PropResultFlags& prop = c.table.prop;
    // With PropExitAtEnd set, the plug-in is told to exit only when GameDllState() is positive,
    // but PropAfterResult becomes 0 either way.
    if (prop.PropExitAtEnd) {
        if (c.seams.prop->GameDllState() > 0)
            c.seams.prop->ExitProp(0);
        prop.PropAfterResult = 0;
    } else {
        prop.PropAfterResult = 2;
    }
}

void AddHandRow(ResultContext& c)
{
    // This uses HandNo as it stands when called. The padding keeps hand numbers aligned with the
    // Grade rows beside them.
    c.hero.Num->addItem(PadRight(QString::number(c.table.HandNo), 12));
}

void TakePropCoins(ResultContext& c, int seat)
{
    PropLinkState& prop = c.prop;
    // If Prop_Score is 200 and the gain is -500, the gain becomes -300 and Gold rises by 200. No
    // floor at 0 is applied here, unlike in ApplySeat.
    const double coins = prop.Prop_Score[seat];
    c.table.Gains[seat] += coins;
    c.players[seat].Gold += coins;
    c.results.Totals[seat] += coins;
    prop.Prop_Score[seat] = 0;
    prop.PropResultText[seat].clear();
    // Each call empties the score types of every seat, not only this seat's.
    for (auto& types : prop.Prop_ScoreType)
        types.fill(QString());
}
