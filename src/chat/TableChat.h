#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>

#include "chat/ChatState.h"
#include "mainwindow/MainWindowSeams.h"
#include "net/LinkSeams.h"

class ClientCore;
class HuifuForm;
class QWidget;
class TalkForm;
class frmSpeakBox;
struct ChatContext;

// Chat: the chat box's input (Enter with its rate limit, whispers started from the avatars), the
// chat history window `Talk`, the quick-phrase window `huifu` with the phrases of "chat.ini", the
// word filter of incoming lines and the speech bubbles over the avatars. The server link reaches
// it as its chat seam, the main window's input as its chat-windows seam; the constructor installs
// both and connects the phrase buttons and the chat label, ConnectChatBox the chat box once the
// start-up has made it.
class TableChat final : public ChatSeam, public ChatWindowsSeam {
public:
    explicit TableChat(ClientCore& client);
    ~TableChat() override;
    TableChat(const TableChat&) = delete;
    TableChat& operator=(const TableChat&) = delete;

    // Incoming chat (the server link).
    QString FilterChat(const QString& text) override;
    QString QuickPhrase(int list, int number) override;
    void ShowSpeechBubble(int seat, const QString& phrase, int opacity, int fadeInStep, int fadeOutStep,
                          int showTime) override;
    void AddHistoryText(const QString& text, int width) override;
    void ClearHistory() override;
    void UnloadSpeechBubbles() override;

    // The windows (made hidden on first use) and the avatar click (the main window's input).
    QWidget* Talk() override;
    QWidget* huifu() override;
    void Tou_Click(int seat) override;

    // A character typed into the chat box, before the box changes (13 Enter, 8 Backspace).
    void Chat_KeyPress(int keyAscii) override;
    QString PublicLine(const QString& nickname, const QString& text) override;
    QString WhisperLine(const QString& nickname, const QString& whisperPrefix, const QString& text) override;
    void ConnectChatBox() override;
    // The chat box's text changed.
    void Chat_Change();
    // The rate-limit timer fired.
    void TimerChat_Timer();
    // The two phrase buttons and the chat label on the table.
    void imgword1_Click();
    void imgword2_Click();
    void Lbchat_Click();
    // A double click on the selected phrase of quick-phrase list 1 or 2.
    void List_DblClick(int list);

    // The main window was minimised: every bubble is hidden.
    void HideSpeechBubbles() override;
    // The main window was restored after a hand was played: every bubble's fade stops, and it is
    // made transparent, hidden and topmost.
    void SettleSpeechBubbles() override;
    // Creates, shapes, parks and shows the seat's bubble unless the seat has one already.
    void ShowSpeakBox(int seat);
    // The seat's bubble window; null while it has none.
    frmSpeakBox* SpeakBox(int seat) const;

    // The history and phrase windows, made hidden on first use.
    TalkForm& TalkWindow();
    HuifuForm& HuifuWindow();

    ChatState state;
    QTimer TimerChat; // 800 ms, off until Enter sends

private:
    ChatContext Context();

    ClientCore& client_;
    QPointer<TalkForm> talk_;
    QPointer<HuifuForm> huifu_;
    std::array<QPointer<frmSpeakBox>, 4> speakBoxes_;
    class ControlEvents;
    std::unique_ptr<ControlEvents> controlEvents_;
};
