#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

#include "support/FakeSocket.h"
#include "RecordingSeams.h"
#include "model/TableState.h"
#include "net/LinkState.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "platform/WindowBus.h"
#include "support/FakePlatform.h"

inline const QString kLobbyTitle = QStringLiteral("Dovra山庄");

// A fresh link on a fake socket, a private window bus and recording seams; the lobby is absent
// until a test starts a FakeLobby on `busDir`.
class NetTest : public ::testing::Test {
protected:
    QTemporaryDir busDir;
    QTemporaryDir programDir;
    std::unique_ptr<LinkState> link = std::make_unique<LinkState>();
    TableState table;
    SchedulerJobs jobs;
    FakeSocket socket;
    WindowBus bus{busDir.path(), 1000};
    FakePlatform platform;
    LinkSeams linkSeams;
    RecordingSeams seams{linkSeams};
    NetContext net{*link, table, jobs, socket, bus, platform.services(), linkSeams};

    NetTest()
    {
        link->settings.LobbyTitle = kLobbyTitle;
        link->settings.ProgramFolder = programDir.path();
    }

    static MessageFrame Frame(std::initializer_list<std::pair<int, std::uint8_t>> bytes)
    {
        MessageFrame frame{};
        for (auto [index, value] : bytes)
            frame[index] = value;
        return frame;
    }

    static QByteArray Bytes(const MessageFrame& frame)
    {
        return QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize);
    }

    using ByteList = std::vector<std::pair<int, std::uint8_t>>;

    // Every non-zero byte of a frame as (index, value).
    static ByteList NonZero(const MessageFrame& frame)
    {
        ByteList bytes;
        for (int i = 0; i < kFrameSize; ++i) {
            if (frame[i] != 0)
                bytes.emplace_back(i, frame[i]);
        }
        return bytes;
    }

    // Puts a frame into the receive ring as the socket would.
    void Receive(const MessageFrame& frame) { AppendToRing(link->RecvRing, Bytes(frame)); }
};
