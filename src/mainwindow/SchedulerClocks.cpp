/*
 * Runs the scheduler's display jobs on the client's table state and form controls: blinking the
 * last discard and the chat button, the once-a-second turn and start clocks, and hiding claim
 * bubbles. Each job zeroes its own tick counter at its end. The turn and start clocks share
 * TableState::Countdown and the Number and Time_Img controls, and StopTurnClock reloads Countdown
 * from TurnSeconds. A turn clock that runs out goes through TimeOut to the automatic discard. A
 * start clock that runs out sends the ready frame and may start the seat-shuffle display.
 */
#include "mainwindow/SchedulerClocks.h"

#include <QLabel>

#include "mainwindow/ClientCore.h"
#include "mainwindow/HotKeys.h"
#include "mainwindow/MainForm.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/SendQueue.h"

namespace {

// Indices into the AnNiu button array.
constexpr int kChatButton = 1;
constexpr int kStartButton = 2;
constexpr int kChatButtonPicture = 2;      // ButtonPics entry of the chat button; the next one lights it
constexpr int kStartButtonPressedPicture = 6;
constexpr int kWarningSound = 6;
constexpr int kFullVolume = 3000;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

ImageControl* TileImage(TableControls& c, int index)
{
    // Any index outside 0..kTileImageCount-1 gives null, and each caller checks for null.
    return index >= 0 && index < kTileImageCount ? c.MJ_Image[index] : nullptr;
}

void ShowPicture(ClientCore& c, ImageControl* control, int buttonPicture)
{
    if (control)
        LoadResourcePicture(c.pictures, *control, c.ids.ButtonPics[buttonPicture]);
}

// Shows the countdown in the clock's digits: red for the last five seconds, green before.
void ShowCountdown(ClientCore& c)
{
    QLabel* number = c.form->table.Number;
    if (!number)
        return;
    number->setText(QString::number(c.table.Countdown));
    QPalette palette = number->palette();
    // Below 6 means 5 or fewer seconds: 5 shows red, 6 shows green.
    palette.setColor(QPalette::WindowText, c.table.Countdown < 6 ? kRed : kGreen);
    number->setPalette(palette);
}

void HideClock(ClientCore& c)
{
    TableControls& controls = c.form->table;
    if (controls.Time_Img)
        controls.Time_Img->hide();
    if (controls.Number)
        controls.Number->hide();
}

// The turn clock stops and is ready for the next prompt.
void StopTurnClock(ClientCore& c)
{
    HideClock(c);
    c.table.Countdown = c.table.TurnSeconds;
    c.jobs.TurnClockOn = false;
}

// The local player let the clock run out: the automatic action, and after TimeoutLimit
// consecutive time-outs the boss key as well.
void TimeOut(ClientCore& c)
{
    TableState& table = c.table;
    // Oper_Mode 3 keeps RunTurnClockJob, which calls TimeOut only while Oper_Mode is below 2, from
    // taking a second automatic action.
    table.Oper_Mode = 3;
    // Time-outs count only while BossHidden is false; with TimeoutLimit 3, the third time-out and
    // each later one press F1, while a limit of 0 or less never does.
    if (!table.BossHidden) {
        ++table.TimeoutCount;
        if (table.TimeoutLimit > 0 && table.TimeoutCount >= table.TimeoutLimit) {
            if (c.linkSeams.prop->GameDllState() > 0)
                c.seams.prop->SetKeyDown(kKeyF1);
            c.seams.keys->Pic1_KeyDown(kKeyF1, 0);
        }
    }
    StopTurnClock(c);
    c.seams.autoPlay->AutoDiscard();
}

void SendReady(ClientCore& c)
{
    MessageHeader ready;
    ready.code = kCodeReady;
    ready.seat = c.table.SeatTable[0].SeatBit;
    ready.value = {0, 0, 0, 1};
    SendCommand(*c.link, c.jobs, ready);
}

} // namespace

void RunBlinkJob(ClientCore& c)
{
    TableState& table = c.table;
    TableControls& controls = c.form->table;
    if (table.BlinkCount > 0) {
        --table.BlinkCount;
        ImageControl* previous = TileImage(controls, table.BlinkPrevImage);
        // If the last discard changed mid-blink, the previous tile is shown again, so it is not
        // left hidden by the toggle.
        if (previous && table.BlinkPrevImage != table.LastDiscardImage)
            previous->show();
        if (ImageControl* last = TileImage(controls, table.LastDiscardImage))
            last->setVisible(!last->isVisible());
        table.BlinkPrevImage = table.LastDiscardImage;
    } else if (ImageControl* last = TileImage(controls, table.LastDiscardImage)) {
        last->show();
    }

    // ChatBlink 4 runs as normal, lit, normal, lit, and after that stays normal: an even count
    // after the decrement selects the next ButtonPics entry.
    if (table.ChatBlink < 1) {
        ShowPicture(c, controls.AnNiu[kChatButton], kChatButtonPicture);
    } else {
        --table.ChatBlink;
        ShowPicture(c, controls.AnNiu[kChatButton], kChatButtonPicture + (table.ChatBlink % 2 == 0 ? 1 : 0));
    }
    c.jobs.BlinkTicks = 0;
}

void RunTurnClockJob(ClientCore& c)
{
    TableState& table = c.table;
    if (table.Countdown > 0) {
        --table.Countdown;
        ShowCountdown(c);
        // The warning plays every second the count is below 6 after the decrement, when sound is
        // on.
        if (table.Countdown < 6 && c.linkSeams.sound->SoundOn()) {
            c.seams.sound->PlaySoundFile(kWarningSound, false);
            c.seams.sound->SetSoundVolume(kFullVolume);
        }
    } else if (!table.AutoOnTimeout) {
        StopTurnClock(c);
    } else if (table.Oper_Mode < 2) {
        TimeOut(c);
    }
    c.jobs.TurnClockTicks = 0;
}

void RunStartClockJob(ClientCore& c)
{
    TableState& table = c.table;
    TableControls& controls = c.form->table;
    if (table.Countdown > 0) {
        --table.Countdown;
        ShowCountdown(c);
        c.jobs.StartClockTicks = 0;
        return;
    }
    HideClock(c);
    // RoundPrepared keeps the hand reset from running twice; the start button is shown pressed and
    // latched.
    if (!table.RoundPrepared) {
        ShowPicture(c, controls.AnNiu[kStartButton], kStartButtonPressedPicture);
        table.ButtonLatch[kStartButton] = true;
        ResetHandState(c.tableContext);
        ResetTableDisplay(c.tableContext);
        ResetRoundData(table);
        table.RoundPrepared = true;
    }
    // Ready is sent each time the clock reaches 0, whether or not the hand was just prepared.
    SendReady(c);
    if (table.ShufflePending && table.ShuffleOn) {
        // Every SeatBit is cleared, including seat 0's, which outgoing frames carry.
        for (SeatRecord& seat : table.SeatTable)
            seat.SeatBit = 0;
        c.seams.web->StartShuffleDisplay();
        table.Shuffling = true;
        table.ShufflePending = false;
    }
    // Switching the clock off makes this its last run.
    c.jobs.StartClockOn = false;
    if (controls.Label3)
        controls.Label3->clear();
    c.jobs.StartClockTicks = 0;
}

void RunBubbleJob(ClientCore& c)
{
    TableControls& controls = c.form->table;
    const int seat = c.table.BubbleSeat;
    // The bound comes from Speak alone, so tsSpeak must be at least as long.
    if (seat >= 0 && seat < static_cast<int>(controls.Speak.size())) {
        for (ImageControl* bubble : {controls.Speak[seat], controls.tsSpeak[seat]})
            if (bubble)
                bubble->hide();
    }
    if (controls.Words)
        controls.Words->hide();
    c.jobs.BubbleTicks = 0;
}
