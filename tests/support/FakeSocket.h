#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

#include "platform/SocketControl.h"

// A socket control that connects and closes at once (or stays in whatever state a test sets) and
// records what is sent.
class FakeSocket final : public SocketControl {
public:
    QString host;
    std::uint16_t port = 0;
    int state = kClosed;
    int stateAfterConnect = kConnected;
    int stateAfterClose = kClosed;
    int connects = 0;
    int closes = 0;
    std::vector<QByteArray> sent;
    QByteArray incoming;

    void SetRemote(const QString& h, std::uint16_t p) override
    {
        host = h;
        port = p;
    }
    void Connect() override
    {
        ++connects;
        state = stateAfterConnect;
    }
    void Close() override
    {
        ++closes;
        state = stateAfterClose;
    }
    int State() const override { return state; }
    bool SendData(const QByteArray& bytes) override
    {
        if (state != kConnected)
            return false;
        sent.push_back(bytes);
        return true;
    }
    QByteArray GetData() override { return std::exchange(incoming, {}); }
};
