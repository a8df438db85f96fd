#pragma once

#include <QString>

class HuifuForm;
class QWidget;
class TalkForm;
struct InputContext;

// The quick phrases: the two phrase buttons on the table open the phrase window on their list
// (a second click on the list shown closes it); a double click on a phrase sends it as a chat
// frame marked with its list (value 0) and number (value 3), as a whisper while one is pending;
// receivers show the phrase of that number from their own lists.

// Phrase `number` (from 1) of list 1 or 2; empty for any other list or number.
QString QuickPhrase(const HuifuForm& huifu, int list, int number);

// The phrase button of list 1 or 2: hides the history window, then opens, switches or closes the
// phrase window.
void PhraseButtonClick(InputContext& input, TalkForm& talk, HuifuForm& huifu, int list);

// Sends the selected phrase of list 1 or 2; nothing when the list is empty or no phrase is
// selected. The chat box is emptied, the whisper ends, the window closes and the box takes the
// focus.
void SendQuickPhrase(InputContext& input, HuifuForm& huifu, int list);

// Shows the window topmost in the chat corner of the table.
void PlaceChatWindow(InputContext& input, QWidget& window);
