/*
 * Ties the chat pieces to the main window. The constructor installs TableChat as the link's and
 * the input's chat seam, sets up the 800 ms gate timer and routes clicks on the phrase buttons and
 * chat label through ControlEvents. The history and phrase windows are made on first use, and each
 * seat's speech bubble on its first phrase. All are parented to the main form and deleted in the
 * destructor. Each chat handler builds a fresh ChatContext and calls the free function of the same
 * name.
 */
#include "chat/TableChat.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include "chat/ChatContext.h"
#include "chat/ChatFilter.h"
#include "chat/ChatInput.h"
#include "chat/HuifuForm.h"
#include "chat/QuickPhrases.h"
#include "chat/SpeakBoxes.h"
#include "chat/TalkForm.h"
#include "chat/frmSpeakBox.h"
#include "mainwindow/ClientCore.h"
#include "mainwindow/InputState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PopupWindows.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "net/LinkState.h"
#include "platform/Translucency.h"

namespace {

// Relative seats 0 to kSeatCount - 1.
bool ValidSeat(int seat) { return seat >= 0 && seat < kSeatCount; }

} // namespace

// Clicks on the table's phrase buttons and chat label: a left press and its release over the
// control. The press is taken here, so the table area under the control sees neither. Also the
// context of the chat's connections to controls that outlive it.
class TableChat::ControlEvents final : public QObject {
public:
    explicit ControlEvents(TableChat& chat) : chat_(chat) {}

    void Watch(QWidget* control)
    {
        if (control)
            control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events other than mouse presses, releases and double clicks pass through untouched.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease
            && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const auto& control = static_cast<QWidget&>(*watched);
        // A click needs a left release inside the control, so releasing after dragging off the
        // control does nothing.
        if (event->type() == QEvent::MouseButtonRelease && mouse.button() == Qt::LeftButton
            && control.rect().contains(mouse.position().toPoint())) {
            const TableControls& c = chat_.client_.form->table;
            if (watched == c.imgword1)
                chat_.imgword1_Click();
            else if (watched == c.imgword2)
                chat_.imgword2_Click();
            else if (watched == c.Lbchat)
                chat_.Lbchat_Click();
        }
        // Presses, releases and double clicks of any button are swallowed, whether or not they
        // count as a click.
        event->accept();
        return true;
    }

private:
    TableChat& chat_;
};

TableChat::TableChat(ClientCore& client)
    : client_(client)
    , controlEvents_(std::make_unique<ControlEvents>(*this))
{
    client.linkSeams.chat = this;
    client.input->seams.chat = this;
    TimerChat.setInterval(kChatGateMs);
    // The timer repeats by default; TimerChat_Timer stops it at its first tick.
    QObject::connect(&TimerChat, &QTimer::timeout, [this] { TimerChat_Timer(); });
    const TableControls& c = client.form->table;
    controlEvents_->Watch(c.imgword1);
    controlEvents_->Watch(c.imgword2);
    controlEvents_->Watch(c.Lbchat);
}

void TableChat::ConnectChatBox()
{
    QLineEdit& box = *client_.form->table.Chat;
    box.setMaxLength(kChatBoxLength);
    // Using controlEvents_ as the context ends this connection when TableChat is destroyed, though
    // the box lives on.
    QObject::connect(&box, &QLineEdit::textChanged, controlEvents_.get(), [this] { Chat_Change(); });
}

TableChat::~TableChat()
{
    // Bubbles are removed first; the two windows are deleted here rather than left to their
    // parent, the main form.
    UnloadSpeechBubbles();
    delete huifu_;
    delete talk_;
}

// A fresh context per call. TalkWindow() creates the history window if it does not exist yet.
ChatContext TableChat::Context() { return {client_.input->context, state, TimerChat, TalkWindow()}; }

TalkForm& TableChat::TalkWindow()
{
    if (!talk_)
        talk_ = new TalkForm(client_.input->state.AltCKeys, client_.windowLink.MainWindowGeometry().size(),
                             client_.platform.translucentWindows, client_.form.get());
    return *talk_;
}

HuifuForm& TableChat::HuifuWindow()
{
    if (!huifu_) {
        // The phrase file is read only here, so changes to chat.ini after the window exists are
        // not seen.
        huifu_ = new HuifuForm(client_.link->settings.ProgramFolder + QStringLiteral("/chat.ini"),
                               client_.platform.translucentWindows, client_.form.get());
        for (int list : {1, 2})
            QObject::connect(huifu_->List(list), &QListWidget::itemDoubleClicked, [this, list] { List_DblClick(list); });
    }
    return *huifu_;
}

QString TableChat::FilterChat(const QString& text) { return ::FilterChat(text); }

// Looking up a received phrase goes through HuifuWindow(), so it creates the hidden phrase window
// when it is missing.
QString TableChat::QuickPhrase(int list, int number) { return ::QuickPhrase(HuifuWindow(), list, number); }

void TableChat::ShowSpeechBubble(int seat, const QString& phrase, int opacity, int fadeInStep, int fadeOutStep,
                                 int showTime)
{
    if (!ValidSeat(seat))
        return;
    // Creates and parks the seat's bubble only when it has none yet.
    ShowSpeakBox(seat);
    frmSpeakBox* box = SpeakBox(seat);
    if (!box)
        return;
    const TableState& table = client_.table;
    box->showMe(static_cast<int16_t>(seat), phrase, static_cast<int16_t>(opacity), static_cast<int16_t>(fadeInStep),
                static_cast<int16_t>(fadeOutStep), static_cast<int16_t>(showTime),
                client_.windowLink.MainWindowGeometry(), table.ScaleX, table.ScaleY);
    box->show();
}

void TableChat::AddHistoryText(const QString& text, int width) { TalkWindow().AddText(text, width); }

void TableChat::ClearHistory() { TalkWindow().Text1->clear(); }

void TableChat::UnloadSpeechBubbles()
{
    // A QPointer becomes null once its bubble is destroyed elsewhere, and deleting null does
    // nothing.
    for (QPointer<frmSpeakBox>& box : speakBoxes_) {
        delete box;
        box = nullptr;
    }
}

QWidget* TableChat::Talk() { return &TalkWindow(); }

QWidget* TableChat::huifu() { return &HuifuWindow(); }

void TableChat::Tou_Click(int seat) { ::Tou_Click(client_.input->context, state, seat); }

QString TableChat::PublicLine(const QString& nickname, const QString& text) { return ::PublicLine(nickname, text); }

QString TableChat::WhisperLine(const QString& nickname, const QString& whisperPrefix, const QString& text)
{
    return ::WhisperLine(nickname, whisperPrefix, text);
}

void TableChat::Chat_KeyPress(int keyAscii)
{
    ChatContext c = Context();
    ::Chat_KeyPress(c, keyAscii);
}

void TableChat::Chat_Change()
{
    ChatContext c = Context();
    ::Chat_Change(c);
}

void TableChat::TimerChat_Timer()
{
    ChatContext c = Context();
    ::TimerChat_Timer(c);
}

void TableChat::imgword1_Click() { PhraseButtonClick(client_.input->context, TalkWindow(), HuifuWindow(), 1); }

void TableChat::imgword2_Click() { PhraseButtonClick(client_.input->context, TalkWindow(), HuifuWindow(), 2); }

// The chat label toggles the history window; opening it shows it topmost in the chat corner.
void TableChat::Lbchat_Click()
{
    TalkForm& talk = TalkWindow();
    if (talk.isVisible())
        talk.hide();
    else
        PlaceChatWindow(client_.input->context, talk);
}

void TableChat::List_DblClick(int list) { SendQuickPhrase(client_.input->context, HuifuWindow(), list); }

void TableChat::HideSpeechBubbles()
{
    // Null entries are seats whose bubble was never made or has already been destroyed.
    for (frmSpeakBox* box : speakBoxes_)
        if (box)
            box->hide();
}

void TableChat::SettleSpeechBubbles()
{
    for (frmSpeakBox* box : speakBoxes_) {
        if (!box)
            continue;
        // A running fade-in stops, and the bubble is made fully transparent, hidden and kept
        // topmost.
        box->tmrFadeIn.stop();
        SetTranslucent(*box, client_.platform.translucentWindows, 0);
        box->hide();
        MakeTopmost(*box);
    }
}

void TableChat::ShowSpeakBox(int seat)
{
    if (!ValidSeat(seat) || SpeakBox(seat))
        return;
    auto* box = new frmSpeakBox(client_.platform.translucentWindows, client_.form.get());
    int32_t key = 0;
    box->Shape(seat, key);
    // Stored before the label and position are set, so SpeakBox finds it from here on.
    speakBoxes_[static_cast<size_t>(seat)] = box;
    box->labPhrase->setText(QStringLiteral("  "));
    const TableState& table = client_.table;
    // Parked off-screen until its first phrase, with the label placed at the seat's spot inside
    // the bubble.
    box->move(ParkedPosition(seat, box->size(), client_.windowLink.MainWindowGeometry(), table.ScaleX, table.ScaleY));
    box->labPhrase->move(PhrasePosition(seat, table.ScaleX, table.ScaleY));
    MakeTopmost(*box);
    box->show();
}

frmSpeakBox* TableChat::SpeakBox(int seat) const
{
    // Null for an invalid seat or for a seat without a live bubble.
    return ValidSeat(seat) ? speakBoxes_[static_cast<size_t>(seat)].data() : nullptr;
}
