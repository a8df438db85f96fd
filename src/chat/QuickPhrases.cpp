/*
 * Drives the quick-phrase window. The phrase buttons open, switch or close it, and a double click
 * sends the selected phrase as a chat frame carrying its list and number. QuickPhrase turns a
 * received number back into text from the local lists.
 */
#include "chat/QuickPhrases.h"

#include <QLineEdit>
#include <QListWidget>

#include "chat/ChatInput.h"
#include "chat/HuifuForm.h"
#include "chat/TalkForm.h"
#include "mainwindow/InputContext.h"
#include "mainwindow/InputState.h"
#include "mainwindow/PopupWindows.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/SendQueue.h"

QString QuickPhrase(const HuifuForm& huifu, int list, int number)
{
    const QListWidget* phrases = huifu.List(list);
    if (!phrases || number < 1 || number > phrases->count())
        return {};
    // Numbers count from 1, rows from 0.
    return phrases->item(number - 1)->text();
}

void PhraseButtonClick(InputContext& input, TalkForm& talk, HuifuForm& huifu, int list)
{
    talk.hide();
    if (!huifu.isVisible()) {
        PlaceChatWindow(input, huifu);
        huifu.ShowList(list);
    } else if (huifu.List(list)->isVisible()) {
        huifu.hide();
    } else {
        huifu.ShowList(list);
    }
}

void SendQuickPhrase(InputContext& input, HuifuForm& huifu, int list)
{
    const QListWidget* phrases = huifu.List(list);
    if (!phrases || phrases->count() == 0 || phrases->currentRow() < 0)
        return;
    MessageHeader header = ChatHeader(input.table());
    header.value[0] = static_cast<int16_t>(list);
    // The row plus 1 is the phrase's key number in the phrase file, which receivers pass to
    // QuickPhrase.
    header.value[3] = static_cast<int16_t>(phrases->currentRow() + 1);
    InputState& state = input.input;
    LinkState& link = input.link();
    QLineEdit& box = *input.controls().Chat;
    const QString phrase = phrases->currentItem()->text();
    const QString& nickname = link.PlayerInfo[0].Nickname;
    // Unlike Enter, the prefix may stand anywhere in the box's text for the phrase to become a
    // whisper.
    if (!state.WhisperPrefix.isEmpty() && box.text().contains(state.WhisperPrefix)) {
        header.value[1] = state.WhisperSeat;
        link.ChatOut = WhisperLine(nickname, state.WhisperPrefix, phrase);
    } else {
        link.ChatOut = PublicLine(nickname, phrase);
    }
    box.clear();
    state.WhisperPrefix.clear();
    SendCommand(link, input.jobs(), header);
    huifu.hide();
    box.setFocus();
}

void PlaceChatWindow(InputContext& input, QWidget& window)
{
    window.show();
    MakeTopmost(window);
    PlaceInChatCorner(input, window);
}
