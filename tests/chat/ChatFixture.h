#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <optional>

#include "support/ClientFixture.h"
#include "chat/TableChat.h"
#include "chat/TalkForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "net/LinkState.h"
#include "platform/GbkText.h"

// A logged-in client at a table of four: the local player 阿明 (seat bit 1), Tiger to the right
// (seat bit 2), 小红 opposite (seat bit 4) and an empty seat to the left.
class ChatTest : public ClientTest {
protected:
    static constexpr uint8_t kTigerBit = 2;
    static constexpr uint8_t kRedBit = 4;

    // A chat frame as it went out: its header and its text.
    struct SentChat {
        MessageHeader header;
        QString text;
    };

    void SetUp() override
    {
        LoadAndLogIn();
        socket->sent.clear();
        const std::array<uint8_t, 4> bits = {1, kTigerBit, kRedBit, 8};
        const std::array<const char16_t*, 4> names = {u"阿明", u"Tiger", u"小红", u""};
        for (int seat = 0; seat < 4; ++seat) {
            client->table.SeatTable[seat].SeatBit = bits[seat];
            client->link->PlayerInfo[seat].Nickname = QString::fromUtf16(names[seat]);
        }
    }

    TableChat& chat() { return *client->chat; }
    QLineEdit& box() { return *client->form->table.Chat; }
    QListWidget& history() { return *chat().TalkWindow().Text1; }
    InputState& input() { return client->input->state; }

    // A key typed into the chat box, through the table window's key routing.
    void Type(int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&box(), &press);
    }
    void Enter() { Type(Qt::Key_Return, QStringLiteral("\r")); }
    void Backspace() { Type(Qt::Key_Backspace, QStringLiteral("\b")); }

    // The chat frames written to the socket since the last call, after a few scheduler ticks.
    std::vector<SentChat> TakeSentChat()
    {
        Tick(4);
        std::vector<SentChat> chats;
        for (const MessageFrame& frame : SentFrames()) {
            const MessageHeader header = DecodeHeader(frame);
            if (header.code != 19)
                continue;
            const auto* body = reinterpret_cast<const char*>(frame.data()) + 16;
            chats.push_back({header, DecodeGbk(QByteArray(body, static_cast<int>(qstrnlen(body, 200))))});
        }
        socket->sent.clear();
        return chats;
    }
};
