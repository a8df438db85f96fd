/*
 * Handles the chat box's keys and text changes, the rate-limit timer and the avatar clicks that
 * start whispers, all through a ChatContext over shared input, link and chat state. Enter closes
 * the send gate and starts TimerChat, and the timer's tick opens it again. Tou_Click puts a
 * whisper prefix and seat into InputState, and a send or a Backspace into the prefix clears them.
 * A line to send is written to link.ChatOut and goes out with SendCommand.
 */
#include "chat/ChatInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "chat/ChatContext.h"
#include "chat/ChatState.h"
#include "chat/TalkForm.h"
#include "mainwindow/InputContext.h"
#include "mainwindow/InputState.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TextHelpers.h"
#include "net/LinkState.h"
#include "net/SendQueue.h"

namespace {

// The history may reach 100 lines; at 101 the next key press empties it.
constexpr int kHistoryLimit = 100;

// Enter with the gate open: the gate closes, the box is emptied and its text goes out, unless
// it held nothing but blanks or the whisper prefix.
void SendChatBox(ChatContext& c)
{
    ChatState& chat = c.chat;
    InputState& input = c.input.input;
    LinkState& link = c.input.link();
    QLineEdit& box = *c.input.controls().Chat;
    // The gate closes and the timer starts before the text is checked, so an Enter on a blank box
    // also uses up a gate period.
    chat.ChatAllowed = false;
    c.TimerChat.start();
    MessageHeader header = ChatHeader(c.input.table());
    const QString text = box.text();
    box.clear();
    // A box holding only blanks or only the prefix sends nothing. It returns before the prefix is
    // cleared, so the whisper stays pending.
    if (text.isEmpty() || TrimBlanks(text) == TrimBlanks(input.WhisperPrefix))
        return;
    const QString& nickname = link.PlayerInfo[0].Nickname;
    // Only text that still begins with the prefix is a whisper. Header value 1 carries the
    // target's seat bit, and the prefix is cut off the text.
    if (!input.WhisperPrefix.isEmpty() && text.startsWith(input.WhisperPrefix)) {
        header.value[1] = input.WhisperSeat;
        link.ChatOut = WhisperLine(nickname, input.WhisperPrefix, text.mid(input.WhisperPrefix.size()));
    } else {
        link.ChatOut = PublicLine(nickname, text);
    }
    // Any sent line ends the whisper.
    input.WhisperPrefix.clear();
    SendCommand(link, c.input.jobs(), header);
}

} // namespace

MessageHeader ChatHeader(const TableState& table)
{
    MessageHeader header;
    header.code = kCodeChat;
    header.seat = table.SeatTable[0].SeatBit;
    return header;
}

QString PublicLine(const QString& nickname, const QString& text)
{
    return nickname + QStringLiteral("说道: ") + text;
}

QString WhisperLine(const QString& nickname, const QString& whisperPrefix, const QString& text)
{
    // mid(1) drops the prefix's first character, so "你对<name>说: " becomes "对<name>说: ".
    return nickname + whisperPrefix.mid(1) + text;
}

void Chat_KeyPress(ChatContext& c, int keyAscii)
{
    QListWidget& history = *c.Talk.Text1;
    if (history.count() > kHistoryLimit)
        history.clear();
    // Spectators cannot send, but the Backspace check below still runs for every key.
    if (keyAscii == kKeyEnter && !c.input.table().WatchMode) {
        QLineEdit& box = *c.input.controls().Chat;
        if (c.chat.ChatAllowed) {
            SendChatBox(c);
        } else if (!box.text().isEmpty()) {
            history.addItem(QStringLiteral("（发送消息太快！）"));
            box.clear();
            c.Talk.ScrollToEnd();
        }
    }
    const InputState& input = c.input.input;
    if (keyAscii == kKeyBackspace && !input.WhisperPrefix.isEmpty()) {
        const QLineEdit& box = *c.input.controls().Chat;
        // Saved before the key changes the box, so Chat_Change can rebuild the text from it.
        c.chat.ChatBeforeBackspace = box.text();
        // A cursor at or before the end of the prefix means this Backspace deletes a prefix
        // character.
        if (box.cursorPosition() <= input.WhisperPrefix.size())
            c.chat.PrefixCutPending = true;
    }
}

void Chat_Change(ChatContext& c)
{
    if (!c.chat.PrefixCutPending)
        return;
    c.chat.PrefixCutPending = false;
    InputState& input = c.input.input;
    QLineEdit& box = *c.input.controls().Chat;
    // When the prefix no longer stood at the front (a refused Enter emptied the box while the
    // whisper was pending), the box keeps what the key left: there is no prefix to take away.
    if (c.chat.ChatBeforeBackspace.startsWith(input.WhisperPrefix))
        box.setText(c.chat.ChatBeforeBackspace.mid(input.WhisperPrefix.size()));
    input.WhisperPrefix.clear();
    c.chat.ChatSaved.clear();
    input.WhisperSeat = 0;
    box.end(false);
}

void TimerChat_Timer(ChatContext& c)
{
    // Stopped at its first tick; the next send starts it again.
    c.TimerChat.stop();
    c.chat.ChatAllowed = true;
}

void Tou_Click(InputContext& input, ChatState& chat, int seat)
{
    const TableState& table = input.table();
    const LinkState& link = input.link();
    // Seat 0 is the local player. Seats above 3, empty seats and an offline table are ignored.
    if (!table.Online || seat < 1 || seat >= kSeatCount || link.PlayerInfo[seat].Nickname.isEmpty())
        return;
    InputState& state = input.input;
    QLineEdit& box = *input.controls().Chat;
    const QString prefix = QStringLiteral("你对") + link.PlayerInfo[seat].Nickname + QStringLiteral("说: ");
    chat.ChatSaved = box.text();
    // The target is kept as the seat's bit, not its number; the send puts it into header value 1.
    state.WhisperSeat = table.SeatTable[seat].SeatBit;
    // An older prefix at the front of the box is stripped first, so clicking two avatars leaves a
    // single prefix.
    if (!state.WhisperPrefix.isEmpty() && chat.ChatSaved.startsWith(state.WhisperPrefix))
        chat.ChatSaved = chat.ChatSaved.mid(state.WhisperPrefix.size());
    state.WhisperPrefix = prefix;
    box.setText(prefix + chat.ChatSaved);
    box.end(false);
    box.setFocus();
}
