/*
 * Starts, informs and stops the prop plug-in through PropLinkState, and keeps the host's box
 * images in step with it. InitProp creates the plug-in object through the supplied factory when
 * there is none, starts it, reads its box layout and copies the box images. SetUserinfo then
 * passes each seat's player to it, HideProps clears the props at a hand's start, and ExitProp
 * shuts it down, removes the copies and shows the hand's result if the plug-in was holding it.
 * Prop_GameDllState records the outcome of each step, and PropPumpOn is set only while a start has
 * succeeded.
 */
#include "props/PropStartup.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QtGlobal>

#include "mainwindow/InputState.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/PropLinkState.h"
#include "model/ClockRandom.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "props/PropContext.h"
#include "props/PropHostState.h"
#include "props/TreasureBoxRound.h"

namespace {

constexpr int16_t kFullScale = 1;
constexpr int16_t kSmallScale = 2;

// The plug-in holds a hand's result back: it waits for the plug-in's score information, its
// treasure boxes are being chosen, or its prize count-up runs. Each of these ends in showing it.
bool HoldsHandResult(const PropContext& c)
{
    const PropLinkState& prop = c.prop;
    return prop.PropResultPending || prop.BoxCountdownOn || c.host.PropAnimOn;
}

void HideBox(ImageControl& box)
{
    box.hide();
    box.setEnabled(false);
}

// ImgProp(1-14), each a hidden, disabled copy of ImgProp(0); those already there stay.
void MakeBoxImages(PropHostState& host)
{
    // A QPointer reads as null once its element is gone; without ImgProp(0) no copies are made.
    ImageControl* first = host.ImgProp[0];
    if (!first)
        return;
    HideBox(*first);
    for (int k = 1; k < kPropBoxCount; ++k) {
        if (host.ImgProp[k])
            continue;
        ImageControl* box = first->CreateCopy();
        box->setEnabled(false);
        // Kept in a QPointer, so a copy deleted elsewhere reads as null and is made again on the
        // next start.
        host.ImgProp[k] = box;
    }
}

void RemoveBoxImages(PropHostState& host)
{
    for (int k = 1; k < kPropBoxCount; ++k) {
        if (ImageControl* box = host.ImgProp[k]) {
            HideBox(*box);
            // Later: a slide of this very image may be waiting further up the stack.
            box->deleteLater();
        }
        // Every slot from 1 to 14 is emptied, even one whose image was already gone, so the next
        // InitProp makes fresh copies; ImgProp(0) is only hidden.
        host.ImgProp[k] = nullptr;
    }
    if (ImageControl* first = host.ImgProp[0])
        HideBox(*first);
}

} // namespace

QString PropPluginLibraryPath()
{
    return QLatin1String(kPropPluginFolder) + QStringLiteral("PropDll.dll");
}

bool InitProp(PropContext& c, const CreatePropPlugin& create, quintptr mainWindow)
{
    // The bank control is shown and raised whatever the outcome of the start below.
    if (c.controls.Bank) {
        c.controls.Bank->show();
        c.controls.Bank->raise();
    }
    c.input.KeyPreview = true;
    // Seeded from the clock on every call, so each start gives a new sequence of preset picks.
    c.host.random = ClockSeededRandom(c.clock);
    c.host.PropSeatText = {};

    PropLinkState& prop = c.prop;
    // An existing object is reused; the online and library-file checks apply only when one must be
    // created.
    if (!prop.PropDll) {
        const QString library = PropPluginLibraryPath();
        if (!c.table.Online || !QFileInfo(library).isFile()) {
            prop.Prop_GameDllState = kPropNotAllowed;
            return false;
        }
        QString error;
        prop.PropDll = create(library, error);
        if (!prop.PropDll) {
            // Not made this time (a library still being put in place, say): the next player's
            // information tries again.
            qWarning("prop plug-in not created: %s", qPrintable(error));
            return false;
        }
    }
    // An existing object is kept while offline but not started.
    if (!c.table.Online) {
        prop.Prop_GameDllState = kPropNotAllowed;
        return false;
    }

    // Stays not allowed while Initdll runs; success replaces it below, and failure replaces it
    // with kPropStopped.
    prop.Prop_GameDllState = kPropNotAllowed;
    // Full scale only when the table's vertical scale is exactly 1.0; any other scale passes 2.
    int16_t scaleMode = c.table.ScaleY == 1.0f ? kFullScale : kSmallScale;
    if (!prop.PropDll->Initdll(c.main.PropUser, c.main.PropPass, QStringLiteral("DLL"), mainWindow,
                               QStringLiteral("dudovu"), scaleMode, c.main.PropInitArg)) {
        prop.PropPumpOn = false;
        prop.Prop_GameDllState = kPropStopped;
        // A failed start drops the object, so the next call creates a new one.
        prop.PropDll.reset();
        return false;
    }
    // Reset before asking, so a plug-in without boxes leaves default values rather than an earlier
    // layout.
    c.host.layout = PropBoxLayout{};
    // GetBaoInfo's answer picks the running state; OpenBox starts the box animation only in
    // kPropRunningWithBoxes.
    prop.Prop_GameDllState = prop.PropDll->GetBaoInfo(c.host.layout) ? kPropRunningWithBoxes : kPropRunning;
    MakeBoxImages(c.host);
    prop.PropPumpOn = true;
    return true;
}

void ExitProp(PropContext& c, int16_t code)
{
    PropLinkState& prop = c.prop;
    if (!prop.Usable())
        return;
    // Read before the flags below are cleared, because clearing them would hide that the result
    // was held.
    const bool resultHeld = HoldsHandResult(c);
    prop.PropDll->InitExit(code);
    prop.Prop_GameDllState = kPropStopped;
    prop.PropPumpOn = false;
    prop.BoxCountdownOn = false;
    c.host.PropAnimOn = false;
    // The prop timer drives both the count-up and the timed label, so stopping it ends both.
    c.TimerProp.stop();
    RemoveBoxImages(c.host);
    c.LbProp.clear();
    c.LbProp.hide();
    prop.PropResultPending = false;
    prop.EndScoreWait();
    // The plug-in's part of the result ends with it; the hand's result itself is not lost.
    if (resultHeld)
        ShowPropResult(c);
}

void HideProps(PropContext& c)
{
    // PropsHidden makes a second call do nothing.
    if (c.table.prop.PropsHidden)
        return;
    c.table.prop.PropsHidden = true;
    for (ImageControl* box : c.host.ImgProp) {
        // Only boxes that are visible or still enabled are touched; empty slots are skipped.
        if (box && (!box->isHidden() || box->isEnabled()))
            HideBox(*box);
    }
    if (!c.LbProp.isHidden()) {
        c.LbProp.clear();
        c.LbProp.hide();
    }
    if (c.prop.Usable())
        c.prop.PropDll->InitShowNext(true);
    c.prop.PropResultText = {};
    // Emptied so that AddPropResult and the score label find nothing left from the previous hand.
    c.prop.Prop_Score = {};
}

bool SetUserinfo(PropContext& c, int16_t seat)
{
    // No object, or a seat outside 0 to kSeatCount-1, counts as success, so the caller carries on.
    if (!c.prop.PropDll || seat < 0 || seat >= kSeatCount)
        return true;
    PlayerRecord& player = c.net.link.PlayerInfo[seat];
    SeatRecord& record = c.table.SeatTable[seat];
    uint8_t knownBit = static_cast<uint8_t>(1u << seat);
    // seatBit refers to the record's SeatBit when that is non-zero, else to a local bit 1 << seat,
    // e.g. 4 for seat 2.
    uint8_t& seatBit = record.SeatBit != 0 ? record.SeatBit : knownBit;
    int16_t relativeSeat = seat;
    if (c.prop.PropDll->SetUserinfo(player.Nickname, record.SeatAccount, seatBit, relativeSeat, player.Credit != 0,
                                    player.Sex, player.Badge, player.Avatar))
        return true;
    // ExitProp sets kPropStopped; the line after it overrides that with kPropNotAllowed.
    ExitProp(c, 0);
    c.prop.Prop_GameDllState = kPropNotAllowed;
    return false;
}
