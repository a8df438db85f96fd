/*
 * Builds the chat history window from a result-style window, a list of wrapped lines and a close
 * strip, and sends the list's key presses and the strip's clicks through one event filter. AddText
 * appends and then scrolls, so the newest line sits at the top of the view. The Alt and C marks
 * are held by reference, so marks set outside this window count here too.
 */
#include "chat/TalkForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "chat/ChatWindowParts.h"
#include "mainwindow/HotKeys.h"
#include "mainwindow/TableInputEvents.h"
#include "model/TextHelpers.h"
#include "results/ResultWindowParts.h"

TalkForm::TalkForm(std::array<int16_t, 2>& altCKeys, QSize mainWindow, bool translucentWindows, QWidget* parent)
    : QWidget(parent)
    , AltCKeys(altCKeys)
{
    setWindowTitle(QStringLiteral("聊天"));
    SetUpResultWindow(*this, kChatWindowWidth, kChatWindowHeight, QStringLiteral("chat-history"), translucentWindows);
    Text1 = new QListWidget(this);
    Text1->setGeometry(8, 16, 305, 158);
    Text1->installEventFilter(this);
    Label1 = AddCloseStrip(*this);
    move(static_cast<int>(0.3 * mainWindow.width()), static_cast<int>(0.66 * mainWindow.height()));
}

void TalkForm::AddText(const QString& text, int width)
{
    WrapTextToList(*Text1, text, width);
    ScrollToEnd();
}

void TalkForm::ScrollToEnd()
{
    if (Text1->count() > 0)
        Text1->scrollToItem(Text1->item(Text1->count() - 1), QAbstractItemView::PositionAtTop);
}

void TalkForm::Label1_Click() { hide(); }

void TalkForm::Text1_KeyDown(int keyCode)
{
    // Any key other than Alt or C clears both marks, so only an Alt and a C with no other key
    // between them close the window. Clearing the marks after hiding makes the next pair start
    // from nothing.
    if (keyCode == kKeyAlt)
        AltCKeys[0] = 1;
    else if (keyCode == kKeyC)
        AltCKeys[1] = 1;
    else
        AltCKeys = {0, 0};
    if (AltCKeys[0] == 1 && AltCKeys[1] == 1) {
        AltCKeys = {0, 0};
        hide();
    }
}

bool TalkForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && IsStripClick(event)) {
        Label1_Click();
        return true;
    }
    if (watched == Text1 && event->type() == QEvent::KeyPress)
        Text1_KeyDown(VirtualKeyCode(*static_cast<QKeyEvent*>(event)));
    return QWidget::eventFilter(watched, event);
}
