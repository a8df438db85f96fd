/*
 * Builds the coin lines of the treasure-box round in LbProp from the plug-in's Prop_Score and
 * Prop_ScoreType. ShowPropScore picks a stage by step: Prepare resets the host's count-up state,
 * copies the seat names, then sizes and places the label; CountUpStep shows the running amounts
 * and adds one step to each; FinalAmounts writes the exact amounts and the extra lines to the
 * label, the chat history and the ticker. Prepare must run first, because it fills the step
 * amounts and the AmountWidth that CoinLine pads with, and it divides by PropAnimSteps, which has
 * to be set beforehand.
 */
#include "props/PropScoreLabel.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "mainwindow/PropLinkState.h"
#include "model/Rounding.h"
#include "model/TableState.h"
#include "model/TextHelpers.h"
#include "net/LinkSeams.h"
#include "net/NetContext.h"
#include "props/PropContext.h"
#include "props/PropHostState.h"
#include "props/PropLabel.h"

namespace {

constexpr int kHistoryWidth = 44;
constexpr int kColumnPixels = 14;
constexpr int kBorderColumns = 4;
constexpr int kLineHeight = 30;
constexpr int kShortLabelHeight = 50;
constexpr int kShortLabelLines = 2;
constexpr int kLinesPerCoinSeat = 2;
const QString kCoins = QStringLiteral("金币");
const QString kEntrySeparator = QStringLiteral("|");

// A whole amount as decimal text: a minus sign for negatives, no separators, no fraction.
QString WholeText(double amount)
{
    // A non-finite amount shows as 0 rather than as text that is no number.
    if (!std::isfinite(amount))
        return QStringLiteral("0");
    double whole = std::round(amount);
    // Rounding -0.4 gives -0.0, which compares equal to 0 and is replaced by +0 so no sign is
    // printed.
    if (whole == 0.0)
        whole = 0.0; // no "-0"
    return QString::number(whole, 'f', 0);
}

QString CoinLine(const PropContext& c, int seat, const QString& amount)
{
    // Only the amount is padded, to AmountWidth, so the coin word lines up across seats; the name
    // is used as it stands.
    return c.host.PropSeatText[seat] + PadRight(amount, c.host.anim.AmountWidth) + kCoins;
}

void SetCaption(QLabel& label, const QStringList& lines)
{
    label.setText(lines.join(QLatin1Char('\n')));
    label.raise();
}

void Prepare(PropContext& c)
{
    PropAnim& anim = c.host.anim;
    // Clears the step and shown amounts of an earlier round, so every count starts from 0.
    anim = PropAnim{};
    for (int s = 0; s < kSeatCount; ++s) {
        // Row 0 of Prop_ScoreType holds the names put before the amounts; row 1 holds the extra
        // lines, separated by '|'.
        c.host.PropSeatText[s] = c.prop.Prop_ScoreType[0][s];
        anim.NameWidth = std::max(anim.NameWidth, DisplayWidth(c.host.PropSeatText[s]));
    }
    int lines = 0;
    double largest = 0.0;
    int widestExtra = 0;
    for (int s = 0; s < kSeatCount; ++s) {
        const double score = c.prop.Prop_Score[s];
        if (score > 0) {
            largest = std::max(largest, score);
            // Only positive scores count up. Example: 150 coins over 10 steps add 15 per step.
            // OpenBox sets PropAnimSteps to at least 1 before this runs.
            anim.StepAmount[s] = static_cast<float>(score / c.host.PropAnimSteps);
            // Each paying seat takes two lines of height, each extra entry one.
            lines += kLinesPerCoinSeat;
        }
        const QString& extra = c.prop.Prop_ScoreType[1][s];
        if (!extra.isEmpty()) {
            for (const QString& entry : extra.split(kEntrySeparator)) {
                widestExtra = std::max(widestExtra, DisplayWidth(entry));
                ++lines;
            }
        }
    }
    // The digits of the largest positive score: 1500 gives 4; with no positive score it is the
    // single digit of "0".
    anim.AmountWidth = static_cast<int32_t>(WholeText(largest).size());
    // Example: one paying seat (2 lines) gets the 50-pixel minimum; three paying seats and one
    // extra line make 7 lines, 210 pixels.
    const int height = lines <= kShortLabelLines ? kShortLabelHeight : kLineHeight * lines;
    const int columns = anim.AmountWidth + anim.NameWidth > widestExtra ? anim.AmountWidth + anim.NameWidth
                                                                         : widestExtra;
    // Example: 4 digits and a name of 8 columns against a widest extra line of 10 give 12 columns,
    // (12 + 4) * 14 = 224 pixels.
    const double width = static_cast<double>(columns + kBorderColumns) * kColumnPixels;

    QLabel& label = c.LbProp;
    label.clear();
    PlaceCentredPropLabel(c, width, height);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    label.setPalette(palette);
    label.show();
    label.raise();
}

void CountUpStep(PropContext& c)
{
    PropAnim& anim = c.host.anim;
    QStringList lines;
    for (int s = 0; s < kSeatCount; ++s) {
        // Negative scores are listed too, but their step amount stayed 0 in Prepare, so they show
        // 0 until FinalAmounts.
        if (c.prop.Prop_Score[s] == 0)
            continue;
        // Each call shows the amount before this step's addition, so the first shows 0 and the
        // exact score appears only in FinalAmounts.
        lines << CoinLine(c, s, QString::number(RoundHalfEven(anim.ShownAmount[s])));
        anim.ShownAmount[s] += anim.StepAmount[s];
    }
    SetCaption(c.LbProp, lines);
}

void FinalAmounts(PropContext& c)
{
    ChatSeam& chat = *c.net.seams.chat;
    QStringList lines;
    const auto add = [&](const QString& line) {
        chat.AddHistoryText(line, kHistoryWidth);
        lines << line;
    };
    for (int s = 0; s < kSeatCount; ++s) {
        if (c.prop.Prop_Score[s] != 0)
            add(CoinLine(c, s, WholeText(c.prop.Prop_Score[s])));
        const QString& extra = c.prop.Prop_ScoreType[1][s];
        if (!extra.isEmpty()) {
            for (const QString& entry : extra.split(kEntrySeparator))
                add(entry);
        }
    }
    // The ticker gets all lines as one newline-joined text, while the chat history got each line
    // on its own.
    PutPropTickerLine(c, lines.join(QLatin1Char('\n')));
    SetCaption(c.LbProp, lines);
}

} // namespace

void ShowPropScore(PropContext& c, int32_t step)
{
    // Example with 10 steps: -1 prepares, 0 to 9 count up, and 10 or more shows the final amounts.
    if (step < 0)
        Prepare(c);
    else if (step < c.host.PropAnimSteps)
        CountUpStep(c);
    else
        FinalAmounts(c);
}
