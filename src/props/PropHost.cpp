/*
 * Owns the prop host's state, its timer, its mouse routing and a context holding the client parts
 * that the free prop routines take. Most members forward either to those routines or to the
 * plug-in object, calling the plug-in only while its link state reports it usable. The constructor
 * makes the first box image, connects the prop timer, starts routing the button and box events and
 * installs two small adapters as the link's prop seam and the input's prop host seam. InitProp
 * routes the boxes again afterwards, so images made during start-up are covered too.
 */
#include "props/PropHost.h"

#include <QLabel>

#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "props/PropControlEvents.h"
#include "props/PropLabel.h"
#include "props/PropStartup.h"
#include "props/TreasureBoxRound.h"

namespace {

// The value handed to the plug-in's setbankstate for a warehouse click.
constexpr int16_t kBankClicked = 0;
// The resource picture loaded onto the warehouse button when the pointer first moves over it.
constexpr int kBankHoverPicture = 451;

// ImgProp(0), the one box image the table has from the start: stretched, hidden and disabled.
ImageControl* MakeFirstBox(QWidget* table)
{
    // Without a table widget ImgProp[0] stays null, and the event routing skips null boxes.
    if (!table)
        return nullptr;
    auto* box = new ImageControl(table, true);
    box->hide();
    box->setEnabled(false);
    return box;
}

} // namespace

// context_ takes references to state and TimerProp, which are declared before it and so are
// already built; CreatePlugin starts as LoadPropPlugin.
PropHost::PropHost(ClientCore& client)
    : CreatePlugin(LoadPropPlugin)
    , linkProp_(*this)
    , inputProp_(*this)
    , client_(client)
    , context_{client.input->prop,   state,      client.table,          client.form->table, *client.input->LbProp,
               TimerProp,            client.net, client.main,           client.input->state, client.input->seams,
               client.platform.clock}
    , events_(std::make_unique<PropControlEvents>(*this))
{
    // The box exists before Watch, so the WatchBoxes call inside Watch filters it.
    state.ImgProp[0] = MakeFirstBox(client.form->table.Pic1);
    QObject::connect(&TimerProp, &QTimer::timeout, [this] { TimerProp_Timer(); });
    events_->Watch(client.form->table.Bank);
    client_.linkSeams.prop = &linkProp_;
    client_.input->seams.propHost = &inputProp_;
}

PropHost::~PropHost() = default;

bool PropHost::InitProp()
{
    // The main form's native window id goes to the start-up routine with the plug-in factory.
    const bool running = ::InitProp(context_, CreatePlugin, static_cast<quintptr>(client_.form->winId()));
    // Running WatchBoxes again is harmless: a filter installed twice is kept once.
    events_->WatchBoxes();
    return running;
}

void PropHost::ExitProp(int16_t code) { ::ExitProp(context_, code); }

void PropHost::HideProps() { ::HideProps(context_); }

bool PropHost::HasPlugin() const { return client_.input->prop.PropDll != nullptr; }

int16_t PropHost::GameDllState() const { return client_.input->prop.Prop_GameDllState; }

void PropHost::DisallowProps() { client_.input->prop.Prop_GameDllState = kPropNotAllowed; }

void PropHost::Rec_MSG(MessageFrame& frame)
{
    // Usable decides whether the plug-in hears the frame; otherwise the frame is dropped.
    if (context_.prop.Usable())
        context_.prop.PropDll->Rec_MSG(frame);
}

void PropHost::rec_state(int16_t kind, bool value, int16_t seat)
{
    if (context_.prop.Usable())
        context_.prop.PropDll->rec_state(kind, value, seat);
}

void PropHost::ClearUser(int16_t seat)
{
    if (context_.prop.Usable())
        context_.prop.PropDll->ClearUser(seat);
}

void PropHost::Ainit(const QString& file)
{
    if (context_.prop.Usable())
        context_.prop.PropDll->Ainit(file);
}

void PropHost::InitShowEnd()
{
    if (context_.prop.Usable())
        context_.prop.PropDll->InitShowEnd();
}

bool PropHost::PropHandOver(bool drawnHand)
{
    PropLinkState& prop = context_.prop;
    if (!prop.Usable())
        return false;
    // The pending flag and the table flags are set, and the score fields emptied, before the
    // plug-in is told the hand is over.
    prop.PropResultPending = true;
    if (drawnHand)
        client_.table.prop.UsePropResult = true;
    client_.table.prop.PropAfterResult = 1;
    prop.Prop_Score = {};
    prop.PropResultText = {};
    prop.Prop_ScoreType = {};
    prop.PropDll->InitShowEnd();
    return true;
}

bool PropHost::SetUserinfo(int16_t seat) { return ::SetUserinfo(context_, seat); }

void PropHost::AddSystemMessage(const QString& text) { ::AddSystemMessage(context_, text); }

void PropHost::ShowPropLabel(const QString& text, const std::vector<int32_t>& rect, const std::vector<int32_t>& style)
{
    ::ShowPropLabel(context_, text, rect, style);
}

void PropHost::PlayBaoXiang() { ::PlayBaoXiang(context_); }

void PropHost::OpenBox(int16_t pick) { ::OpenBox(context_, pick); }

void PropHost::TimerProp_Timer()
{
    // One timer serves both jobs; PropAnimOn picks the count-up over the label.
    if (state.PropAnimOn)
        PrizeCountUpTick(context_);
    else
        PropLabelTick(context_);
}

void PropHost::ImgProp_Click(int index)
{
    PropLinkState& prop = context_.prop;
    // Ignored unless the index is a box, the plug-in runs with boxes and no box has been chosen;
    // BoxChosen is set before OpenBox, so a second click opens nothing.
    if (index < 0 || index >= kPropBoxCount || prop.Prop_GameDllState != kPropRunningWithBoxes || prop.BoxChosen)
        return;
    prop.BoxChosen = true;
    OpenBox(static_cast<int16_t>(index));
}

void PropHost::Bank_Click()
{
    if (context_.prop.Usable())
        context_.prop.PropDll->setbankstate(kBankClicked);
}

void PropHost::Bank_MouseMove()
{
    InputState& input = client_.input->state;
    ImageControl* bank = client_.form->table.Bank;
    // The picture is loaded on the first move only; later moves do nothing while BankHover is set.
    if (input.BankHover || !bank)
        return;
    LoadResourcePicture(client_.form->table.pictures, *bank, kBankHoverPicture);
    input.BankHover = true;
}

int PropHost::LinkProp::GameDllState() { return host.GameDllState(); }

void PropHost::LinkProp::RecMsg(MessageFrame& frame) { host.Rec_MSG(frame); }

// The plug-in is reached through the input's link state, with the same Usable check the host's own
// members use.
void PropHost::LinkProp::UpdataMyProp(bool value)
{
    if (host.client_.input->prop.Usable())
        host.client_.input->prop.PropDll->UpdataMyProp(value);
}

// The link's int code is narrowed to the host's int16_t.
void PropHost::LinkProp::ExitProp(int code) { host.ExitProp(static_cast<int16_t>(code)); }
