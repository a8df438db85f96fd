/*
 * Runs the prop plug-in's share of a scheduler tick in a fixed order. Pump takes the items the
 * plug-in queued and acts on each one. ResultStep then shows the hand's result once the plug-in's
 * score information is ready or has been given up on, and BoxCountdown counts down the
 * treasure-box choice. The steps share the PropLinkState in the input context, and a step that
 * returns Flow::Leave ends the remaining steps of the tick. PluginItemNumber turns an item's text
 * into the number that key and seat items carry.
 */
#include "mainwindow/PluginSteps.h"

#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "mainwindow/HotKeys.h"
#include "mainwindow/HoverEffects.h"
#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/PropLinkState.h"
#include "model/Rounding.h"
#include "model/TableState.h"
#include "net/LinkState.h"
#include "net/SendQueue.h"

namespace {

enum class Flow { Go, Leave };

constexpr int kLabelRectSize = 4;
constexpr int kLabelStyleSize = 5;
constexpr int kBoxCount = 5;
constexpr int kTicksPerSecond = 20;
// A plug-in that announced score information but never reports it ready does not hold the hand's
// result back for longer than this: the result is then shown without it.
constexpr int kScoreWaitLimitTicks = 10 * kTicksPerSecond;
// The most items one tick takes from the plug-in, whatever count it reports: as many frames as
// the send ring holds. Items left over are reported again on the next tick.
constexpr int32_t kMaxPumpItemsPerTick = 128;

// Filled by GetSendBuff; kind decides which of the other members HandleItem reads.
struct PumpItem {
    QPixmap picture;
    QString text;
    QByteArray data;
    int16_t kind = kPropItemNone;
    std::vector<int32_t> rect;
    std::vector<int32_t> style;
};

// An item of the wrong shape is dropped without notice: empty text, a frame that is not exactly
// kFrameSize bytes long, a seat click outside 1 to 3, or a hover outside 0 to 3.
void HandleItem(InputContext& input, PumpItem& item)
{
    switch (item.kind) {
    case kPropItemMessage:
        if (!item.text.isEmpty())
            input.seams.propHost->AddSystemMessage(item.text);
        break;
    case kPropItemLabel:
        // A label needs its four-value rectangle and its five style values.
        if (!item.text.isEmpty() && item.rect.size() == kLabelRectSize && item.style.size() >= kLabelStyleSize)
            input.seams.propHost->ShowPropLabel(item.text, item.rect, item.style);
        break;
    case kPropItemFrame:
        if (item.data.size() == kFrameSize) {
            MessageFrame frame{};
            std::copy(item.data.cbegin(), item.data.cend(), frame.begin());
            SendRawPacket(input.link(), input.jobs(), frame);
        }
        break;
    case kPropItemSeatClick:
        if (const auto seat = PluginItemNumber(item.text); seat && *seat >= 1 && *seat <= 3)
            input.seams.chat->Tou_Click(*seat);
        break;
    case kPropItemKey:
        if (const auto key = PluginItemNumber(item.text))
            Pic1_KeyDown(input, *key);
        break;
    case kPropItemSeatHover:
        if (const auto seat = PluginItemNumber(item.text); seat && *seat >= 0 && *seat <= 3)
            Tou_MouseMove(input, *seat);
        break;
    default:
        break;
    }
}

Flow Pump(InputContext& input)
{
    PropLinkState& prop = input.prop;
    if (!prop.Usable())
        return Flow::Go;
    // A report of 0 or less runs no item; a report of 500 runs 128 now and leaves the rest for the
    // next tick.
    const int32_t count = std::min(prop.PropDll->CheckSendBuff(), kMaxPumpItemsPerTick);
    for (int32_t i = 0; i < count; ++i) {
        // An item may have shut the plug-in down (a key that closed the table, for instance).
        if (!prop.Usable())
            return Flow::Leave;
        PumpItem item;
        prop.PropDll->GetSendBuff(item.picture, item.text, item.data, item.kind, item.rect, item.style);
        HandleItem(input, item);
    }
    return Flow::Go;
}

void ShowResult(InputContext& input)
{
    if (input.table().prop.UsePropResult)
        input.seams.results->ShowPropSettlement();
    else
        input.seams.results->ShowHandSettlement();
}

void ShowResultAndTellPlugin(InputContext& input)
{
    ShowResult(input);
    if (input.prop.Usable())
        input.prop.PropDll->InitShowNext(false);
}

Flow ResultStep(InputContext& input)
{
    PropLinkState& prop = input.prop;
    // Without a usable plug-in the plain result is shown and the box countdown is skipped for this
    // tick.
    if (!prop.Usable()) {
        prop.PropResultPending = false;
        ShowResult(input);
        return Flow::Leave;
    }
    if (!prop.PropScorePending) {
        prop.PropResultPending = false;
        ShowResultAndTellPlugin(input);
        return Flow::Go;
    }
    // Any answer but 1 means not ready. At 20 ticks a second the wait gives up after 200 ticks,
    // and the result is then shown without the score.
    if (prop.PropDll->GetScoreInfo(prop.PropResultText, prop.Prop_Score, prop.Prop_ScoreType) != 1) {
        if (++prop.ScoreWaitTicks < kScoreWaitLimitTicks)
            return Flow::Go; // asked again on the next tick
        prop.EndScoreWait();
        prop.PropResultPending = false;
        ShowResultAndTellPlugin(input);
        return Flow::Go;
    }
    prop.EndScoreWait();
    prop.PropResultPending = false;
    // Cleared before the boxes start, since BoxCountdown ends as soon as it sees it set.
    prop.BoxChosen = false;
    if (prop.Prop_GameDllState == kPropRunningWithBoxes)
        input.seams.propHost->PlayBaoXiang();
    else
        ShowResultAndTellPlugin(input);
    return Flow::Go;
}

void ShowBoxCountdown(InputContext& input, const QString& prompt)
{
    input.LbProp.setText(prompt + QStringLiteral("\n") + QString::number(input.prop.BoxSeconds));
}

void BoxCountdown(InputContext& input)
{
    PropLinkState& prop = input.prop;
    // Only every 20th tick counts down one second, and that second is taken off before any branch
    // looks at the count.
    if (++prop.BoxTick < kTicksPerSecond)
        return;
    prop.BoxTick = 0;
    --prop.BoxSeconds;
    if (prop.BoxChosen) {
        prop.BoxCountdownOn = false;
    } else if (prop.Prop_Score[0] <= 0 && prop.Prop_ScoreType[1][0].isEmpty()) {
        // The local player has no box: the other seats' preset picks open at 2 seconds left.
        ShowBoxCountdown(input, QStringLiteral("请等待玩家打开宝箱"));
        // For example, a count of 3 falls to 2 on this second and the preset picks open at once.
        if (prop.BoxSeconds <= 2) {
            prop.BoxCountdownOn = false;
            input.seams.propHost->OpenBox(-1);
        }
    } else {
        ShowBoxCountdown(input, QStringLiteral("请选择一个宝箱打开"));
        if (prop.BoxSeconds < 1) {
            prop.BoxCountdownOn = false;
            // A player who has not picked by 0 seconds gets one of the five boxes, 0 to 4, at
            // random.
            input.seams.propHost->OpenBox(static_cast<int16_t>(QRandomGenerator::global()->bounded(kBoxCount)));
        }
    }
}

} // namespace

// Reads the leading decimal number, skipping only spaces: "  7abc" gives 7, text without digits
// such as "" or "+" gives 0, and "40000" gives nullopt because it lies outside int16_t.
std::optional<int16_t> PluginItemNumber(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] == QLatin1Char(' '))
        ++end;
    const qsizetype start = end;
    if (end < text.size() && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
        ++end;
    bool digits = false;
    // The check below 128 keeps digits from other scripts from counting.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return int16_t{0};
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    if (!ok)
        return int16_t{0};
    // This first check keeps huge values away from the rounding to int.
    if (std::abs(value) > std::numeric_limits<int16_t>::max() + 1.0)
        return std::nullopt;
    const int rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

void RunPluginSteps(InputContext& input)
{
    // A Leave from Pump means the plug-in shut down during the pump, and it skips the result and
    // box steps for this tick.
    if (Pump(input) == Flow::Leave)
        return;
    if (input.prop.PropResultPending && ResultStep(input) == Flow::Leave)
        return;
    if (input.prop.BoxCountdownOn)
        BoxCountdown(input);
}
