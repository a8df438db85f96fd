#include "chat/TableChat.h"

#include "mainwindow/Client.h"

TableChat::TableChat(Client& client)
    : client_(client)
{
}

TableChat::~TableChat() = default;

QString TableChat::FilterChat(const QString& text) { return text; }

QString TableChat::QuickPhrase(int /*list*/, int /*number*/) { return {}; }

void TableChat::ShowSpeechBubble(int /*seat*/, const QString& /*phrase*/, int /*opacity*/, int /*fadeInStep*/,
                                 int /*fadeOutStep*/, int /*showTime*/)
{
}

void TableChat::AddHistoryText(const QString& /*text*/, int /*width*/) {}

void TableChat::ClearHistory() {}

void TableChat::UnloadSpeechBubbles() {}

QWidget* TableChat::Talk() { return nullptr; }

QWidget* TableChat::huifu() { return nullptr; }

void TableChat::Tou_Click(int /*seat*/) {}

void TableChat::Chat_KeyPress(int /*keyAscii*/) {}

void TableChat::Chat_Change() {}

void TableChat::TimerChat_Timer() {}

void TableChat::imgword1_Click() {}

void TableChat::imgword2_Click() {}

void TableChat::Lbchat_Click() {}

void TableChat::List_DblClick(int /*list*/) {}

void TableChat::HideSpeechBubbles() {}

void TableChat::SettleSpeechBubbles() {}

void TableChat::ShowSpeakBox(int /*seat*/) {}

frmSpeakBox* TableChat::SpeakBox(int /*seat*/) const { return nullptr; }
