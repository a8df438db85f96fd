#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

#include "dispatch/Dispatcher.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ScriptedPropPlugin.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "props/PropHost.h"
#include "platform/WindowBus.h"
#include "support/ClientFixture.h"
#include "support/QuietSeams.h"

// A server frame: code, seat byte, the low bytes of the four header values and body bytes.
inline MessageFrame Frame(int code, std::uint8_t seat = 0, std::array<std::uint8_t, 4> values = {},
                          std::initializer_list<std::pair<int, std::uint8_t>> bytes = {})
{
    MessageFrame frame{};
    frame[3] = static_cast<std::uint8_t>(code);
    frame[6] = seat;
    for (int i = 0; i < 4; ++i)
        frame[9 + 2 * i] = values[i];
    for (const auto& [at, byte] : bytes)
        frame[at] = byte;
    return frame;
}

inline void PutBytes(MessageFrame& frame, int at, const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        frame[at + i] = static_cast<std::uint8_t>(bytes[i]);
}

// A little-endian number of `width` bytes at `at`.
inline void PutNumber(MessageFrame& frame, int at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        frame[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A started client whose frames go through the real dispatcher, the local player "alice" at seat
// bit 4 (relative seats 0-3 hold seat bits 4, 2, 1, 8), and the link's plug-in seam reaching the
// prop host, so that a scripted plug-in records what the handlers tell it.
class DispatchTest : public ClientTest {
protected:
    static constexpr std::uint8_t kSeatBits[4] = {4, 2, 1, 8};

    DispatchTest()
    {
        EXPECT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
        client->seams.dispatcher = client->dispatcher.get();
        client->linkSeams.prop = &propSeam_;
        for (int s = 0; s < 4; ++s)
            client->table.SeatTable[s].SeatBit = kSeatBits[s];
        client->table.SeatTable[0].SeatAccount = QStringLiteral("alice");
    }

    // Puts a scripted plug-in in place in the given state (1 running, 0 stopped, -1 not allowed).
    ScriptedPropPlugin& Plugin(int16_t state)
    {
        auto plugin = std::make_unique<ScriptedPropPlugin>();
        ScriptedPropPlugin& scripted = *plugin;
        client->input->prop.PropDll = std::move(plugin);
        client->input->prop.Prop_GameDllState = state;
        return scripted;
    }

    TableState& table() { return client->table; }
    LinkState& link() { return *client->link; }
    TableControls& controls() { return client->form->table; }

    // Hands the frame to the dispatcher as the receive job does.
    void Dispatch(const MessageFrame& frame)
    {
        link().Packet = frame;
        link().info = DecodeHeader(frame);
        client->dispatcher->HandleMessage(link(), link().info);
    }

    // The lobby messages that arrive from now on: "restore" and "minimise" for the system commands,
    // the others in hex.
    void MarkLobby() { lobbyMark_ = lobby->Settle().size(); }
    QStringList LobbyMessagesSinceMark()
    {
        lobby->Settle();
        QStringList names;
        const std::vector<FakeLobby::Message> received = lobby->Received();
        for (size_t i = lobbyMark_; i < received.size(); ++i) {
            const FakeLobby::Message& m = received[i];
            if (m.message == kSysCommand)
                names << (m.wParam == kRestore ? QStringLiteral("restore") : QStringLiteral("minimise"));
            else
                names << QStringLiteral("0x%1").arg(m.message, 0, 16);
        }
        return names;
    }

private:
    // The link's plug-in seam as the prop host installs it.
    struct PropLink final : QuietPropSeam {
        Client& client;
        explicit PropLink(Client& c) : client(c) {}
        int GameDllState() override { return client.props->GameDllState(); }
        void RecMsg(MessageFrame& frame) override { client.props->Rec_MSG(frame); }
        void ExitProp(int code) override { client.props->ExitProp(static_cast<int16_t>(code)); }
    };
    size_t lobbyMark_ = 0;
    PropLink propSeam_{*client};
};
