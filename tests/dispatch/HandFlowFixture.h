#pragma once

#include <initializer_list>
#include <utility>

#include "dispatch/DispatchContext.h"
#include "dispatch/Dispatcher.h"
#include "mainwindow/MainForm.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "support/ClientFixture.h"

// A started client whose table is laid out, the local player at seat bit 4, so that the seat
// bits of relative seats 0-3 are 4, 2, 1, 8. Frames are put into Packet as the receive job
// leaves them, and the hand-flow handlers are called with the dispatcher's context.
class HandFlowTest : public ClientTest {
protected:
    static constexpr std::uint8_t kSeatBits[4] = {4, 2, 1, 8};

    HandFlowTest()
    {
        EXPECT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
        for (int s = 0; s < 4; ++s)
            client->table.SeatTable[s].SeatBit = kSeatBits[s];
    }

    DispatchContext& d() { return client->dispatcher->context; }
    TableState& table() { return client->table; }
    TableControls& controls() { return client->form->table; }

    // The frame in Packet, with the code, seat byte, the low bytes of the four values and the
    // body bytes given, and its header as the receiver decodes it.
    MessageHeader Frame(int code, std::uint8_t seat, std::array<std::uint8_t, 4> values = {},
                        std::initializer_list<std::pair<int, std::uint8_t>> bytes = {})
    {
        MessageFrame frame = ServerFrame(code, seat);
        for (int i = 0; i < 4; ++i)
            frame[9 + 2 * i] = values[i];
        for (const auto& [at, byte] : bytes)
            frame[at] = byte;
        client->link->Packet = frame;
        return DecodeHeader(frame);
    }
};
