/*
 * Runs the treasure-box round between a hand's end and its result. PlayBaoXiang lays out the boxes
 * and the prompt and sets the plug-in's box countdown; OpenBox is then called with the local pick
 * or -1, slides the opened boxes to the centre and starts the prize count-up on the prop timer;
 * PrizeCountUpTick advances it through ShowPropScore, then slides the prizes to their seats and
 * shows the result. SlideTo's waits let window events run, so ExitProp can happen mid-slide, which
 * is why images are held in QPointers and the plug-in is tested with Usable after slides. The host
 * keeps the picks and count-up clocks, PropLinkState the countdown and plug-in.
 */
#include "props/TreasureBoxRound.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <random>

#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/PropLinkState.h"
#include "model/ImageControl.h"
#include "model/Rounding.h"
#include "model/TableState.h"
#include "model/Waits.h"
#include "props/PropContext.h"
#include "props/PropGeometry.h"
#include "props/PropHostState.h"
#include "props/PropLabel.h"
#include "props/PropScoreLabel.h"

namespace {

constexpr int kSlideSteps = 5;
constexpr float kSlideStepSeconds = 0.037f;
constexpr float kPauseAfterResultSeconds = 1.0f;
constexpr int16_t kChoosingSeconds = 5;
constexpr int kPromptColumnPixels = 14;
constexpr int kPromptHeight = 50;
constexpr int16_t kShowGifBoxes = 1;
// Pictures the plug-in supplies have no resource id; the images remember these instead.
constexpr int kBoxPictureId = 1;
constexpr int kPrizePictureId = 2;
// Bounds of the plug-in's count-up tick and step count. A plug-in counts up in about two
// seconds (200 ms, 10 steps); the bounds hold the count-up, and with it the hand's result, to
// 20 seconds at most whatever the plug-in supplies. Both are at least 1: a tick of 0 ms would
// never come and the step count divides the coins.
constexpr int kMinCountUpTickMs = 1;
constexpr int kMaxCountUpTickMs = 1000;
constexpr int kMinCountUpSteps = 1;
constexpr int kMaxCountUpSteps = 20;

const QString kChoosePrompt = QStringLiteral("请选择一个宝箱打开");
const QString kWaitPrompt = QStringLiteral("请等待其他玩家打开宝箱");

bool Entitled(const PropLinkState& prop, int seat)
{
    // A seat is entitled when the plug-in gave it a name or extra lines in either row of
    // Prop_ScoreType.
    return !prop.Prop_ScoreType[0][seat].isEmpty() || !prop.Prop_ScoreType[1][seat].isEmpty();
}

ImageControl* Box(PropContext& c, int index)
{
    // Any index out of range, kNoBoxPick included, gives null, so callers can pass a pick
    // unchecked.
    return index >= 0 && index < kPropBoxCount ? c.host.ImgProp[index].data() : nullptr;
}

void TellShowNext(PropContext& c)
{
    if (c.prop.Usable())
        c.prop.PropDll->InitShowNext(false);
}

void PutOutBox(PropContext& c, int k, bool enabled)
{
    ImageControl* box = Box(c, k);
    if (!box)
        return;
    const PropBoxLayout& layout = c.host.layout;
    // The position is per box; the size and picture are the same for all fifteen.
    PlacePropWidget(*box, layout.BoxPos[k][0], layout.BoxPos[k][1]);
    SizePropWidget(*box, layout.BoxSize[0], layout.BoxSize[1]);
    box->SetPicture(layout.BoxPicture, kBoxPictureId);
    box->show();
    box->setEnabled(enabled);
    box->raise();
}

// A random box among five from `first`: a fraction times four rounded half to even, so the
// outer two are half as likely as the inner three.
int16_t PresetPick(PropContext& c, int first)
{
    // Example: a fraction of 0.125 gives 0.5, rounded half to even to 0; 0.375 gives 1.5, rounded
    // to 2; 0.9 gives 3.6, rounded to 4.
    const double fraction = std::uniform_real_distribution<double>(0.0, 1.0)(c.host.random);
    return static_cast<int16_t>(first + RoundHalfEven(fraction * 4));
}

void ShowPrompt(PropContext& c, const QString& prompt)
{
    QLabel& label = c.LbProp;
    // The width is the prompt's display width at 14 pixels a column; the second line starts at the
    // choosing seconds.
    PlaceCentredPropLabel(c, static_cast<double>(DisplayWidth(prompt)) * kPromptColumnPixels, kPromptHeight);
    label.setText(prompt + QStringLiteral("\n") + QString::number(kChoosingSeconds));
    label.show();
    label.raise();
}

enum class Slide { Opening, Prize };

void MoveBox(PropContext& c, int box, Slide slide, int seat)
{
    QPointer<ImageControl> image = Box(c, box);
    if (!image)
        return;
    const PropBoxLayout& layout = c.host.layout;
    if (slide == Slide::Opening) {
        image->setEnabled(false);
        // The first box of the opened box's group: box 7 gives 7 / 5 * 5 = 5, so boxes 5 to 9 are
        // its group.
        const int group = box / kPropBoxGroupSize * kPropBoxGroupSize;
        for (int k = group; k < group + kPropBoxGroupSize; ++k) {
            ImageControl* other = Box(c, k);
            if (other && k != box && !other->isHidden()) {
                other->hide();
                other->setEnabled(false);
            }
        }
        // The target centres a box of the box size on BoxCentre.
        const double x1 = RoundHalfEven(layout.BoxCentre[0] - layout.BoxSize[0] / 2.0);
        const double y1 = RoundHalfEven(layout.BoxCentre[1] - layout.BoxSize[1] / 2.0);
        // Hidden at the centre only when the slide completed; a slide cut short leaves the image
        // as it is.
        if (SlideTo(c, image->x(), image->y(), x1, y1, image))
            image->hide();
        return;
    }
    // A prize slide needs a valid seat, since SeatPoint is indexed by it.
    if (seat < 0 || seat >= kSeatCount)
        return;
    // The opened box's own image becomes the prize: resized, centred on BoxCentre at the prize
    // size, given the prize picture and shown before it slides.
    SizePropWidget(*image, layout.PrizeSize[0], layout.PrizeSize[1]);
    const double x0 = layout.BoxCentre[0] - layout.PrizeSize[0] / 2.0;
    const double y0 = layout.BoxCentre[1] - layout.PrizeSize[1] / 2.0;
    PlacePropWidget(*image, RoundHalfEven(x0), RoundHalfEven(y0));
    image->SetPicture(layout.PrizePicture, kPrizePictureId);
    image->show();
    SlideTo(c, image->x(), image->y(), layout.SeatPoint[seat][0], layout.SeatPoint[seat][1], image);
}

} // namespace

void ShowPropResult(PropContext& c)
{
    if (c.table.prop.UsePropResult)
        c.seams.results->ShowPropSettlement();
    else
        c.seams.results->ShowHandSettlement();
}

bool SlideTo(PropContext& c, double x0, double y0, double x1, double y1, ImageControl* target)
{
    // A QPointer becomes null when its object is deleted, so a deletion during a wait, such as
    // RemoveBoxImages' deleteLater, is seen here.
    const QPointer<ImageControl> image = target;
    for (int i = 1; i <= kSlideSteps; ++i) {
        if (!image || image->isHidden())
            return false;
        // Step i goes i/5 of the way, so step 5 lands exactly on the target. Example: x from 100
        // to 200 passes 120, 140, 160, 180 and 200.
        const float x = static_cast<float>(x0 + i * (x1 - x0) / kSlideSteps);
        const float y = static_cast<float>(y0 + i * (y1 - y0) / kSlideSteps);
        PlacePropWidget(*image, RoundHalfEven(x), RoundHalfEven(y));
        WaitSeconds(c.clock, kSlideStepSeconds);
    }
    return image && !image->isHidden();
}

void PlayBaoXiang(PropContext& c)
{
    PropHostState& host = c.host;
    c.LbProp.clear();
    // All picks are cleared so no pick of an earlier round is opened again.
    host.Prop_BaoChs.fill(kNoBoxPick);

    int first = 0;
    // The lowest entitled seat; only seat 0 gets boxes it can choose from.
    while (first < kSeatCount && !Entitled(c.prop, first))
        ++first;
    // No seat entitled: the result comes at once, and a usable plug-in gets InitShowNext(false).
    if (first == kSeatCount) {
        ShowPropResult(c);
        TellShowNext(c);
        return;
    }
    QString prompt;
    if (first == 0) {
        // Only the first group, enabled; the choice comes back through OpenBox.
        for (int k = 0; k < kPropBoxGroupSize; ++k)
            PutOutBox(c, k, true);
        prompt = kChoosePrompt;
    } else {
        int group = 0;
        // Each entitled other seat gets the next group of five in seat order: with seats 1 and 3
        // entitled, seat 1 gets boxes 0-4 and seat 3 boxes 5-9.
        for (int s = first; s < kSeatCount; ++s) {
            if (!Entitled(c.prop, s))
                continue;
            const int base = group * kPropBoxGroupSize;
            for (int k = base; k < base + kPropBoxGroupSize; ++k)
                PutOutBox(c, k, false);
            host.Prop_BaoChs[s] = PresetPick(c, base);
            ++group;
        }
        prompt = kWaitPrompt;
    }
    ShowPrompt(c, prompt);
    // The prompt now holds the label, so PropLabelTick must leave it alone.
    host.PropLabelOn = false;
    // The round waits here until OpenBox is called; BoxCountdownOn also makes ExitProp show the
    // held result.
    c.prop.BoxCountdownOn = true;
    c.prop.BoxTick = 0;
    c.prop.BoxSeconds = kChoosingSeconds;
}

void OpenBox(PropContext& c, int16_t pick)
{
    PropHostState& host = c.host;
    c.prop.BoxCountdownOn = false; // the choice is made
    // -1: the local seat made no pick, so the other seats' preset picks open.
    if (pick == kNoBoxPick) {
        for (int s = 1; s < kSeatCount; ++s) {
            if (host.Prop_BaoChs[s] != kNoBoxPick)
                MoveBox(c, host.Prop_BaoChs[s], Slide::Opening, 0);
        }
    } else {
        host.Prop_BaoChs[0] = pick;
        MoveBox(c, pick, Slide::Opening, 0);
    }
    // Every picked box is hidden, covering slides cut short too; kNoBoxPick entries give null and
    // are skipped.
    for (const int16_t picked : host.Prop_BaoChs) {
        if (ImageControl* box = Box(c, picked)) {
            box->hide();
            box->setEnabled(false);
        }
    }
    // A shutdown during the slides took the round off the table: no count-up starts for a
    // stopped plug-in (its label would stay on the table), and the hand's result follows at once.
    if (!c.prop.Usable()) {
        ShowPropResult(c);
        return;
    }
    if (c.prop.Prop_GameDllState == kPropRunningWithBoxes)
        c.prop.PropDll->ShowGif(kShowGifBoxes, true);
    const auto& timer = c.host.layout.PropTimer;
    // The plug-in's tick and step count are clamped: a 0 ms tick becomes 1 ms and 50 steps become
    // 20.
    c.TimerProp.setInterval(std::clamp<int>(timer[0], kMinCountUpTickMs, kMaxCountUpTickMs));
    host.PropAnimTick = 0;
    host.PropAnimOn = true;
    host.PropLabelOn = false;
    // Set before ShowPropScore(-1), which divides each score by it.
    host.PropAnimSteps = std::clamp<int>(timer[1], kMinCountUpSteps, kMaxCountUpSteps);
    ShowPropScore(c, -1);
    c.TimerProp.start();
}

void PrizeCountUpTick(PropContext& c)
{
    PropHostState& host = c.host;
    // Stopped at once so no tick arrives during the slides below; it restarts only while steps
    // remain.
    c.TimerProp.stop();
    // With 10 steps, ticks 1 to 9 count up and the tenth shows the final amounts.
    if (++host.PropAnimTick < host.PropAnimSteps) {
        ShowPropScore(c, host.PropAnimTick);
        c.TimerProp.start();
        return;
    }
    host.PropAnimOn = false;
    host.PropAnimTick = 0;
    ShowPropScore(c, host.PropAnimSteps);
    if (c.prop.Usable())
        c.prop.PropDll->ShowGif(kShowGifBoxes, false);
    // The prizes follow OpenBox's choice: the local pick alone, else each preset pick to its own
    // seat.
    if (host.Prop_BaoChs[0] == kNoBoxPick) {
        for (int s = 1; s < kSeatCount; ++s) {
            if (host.Prop_BaoChs[s] != kNoBoxPick)
                MoveBox(c, host.Prop_BaoChs[s], Slide::Prize, s);
        }
    } else {
        MoveBox(c, host.Prop_BaoChs[0], Slide::Prize, 0);
    }
    // Shown whether or not the plug-in was shut down during the slides.
    ShowPropResult(c);
    if (c.prop.Usable()) {
        c.prop.PropDll->InitShowNext(false);
        // With a plug-in still usable, the label stays up for one second after the result and is
        // then hidden.
        SleepSeconds(c.clock, kPauseAfterResultSeconds);
        c.LbProp.hide();
    }
}
