#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "Scenario.h"
#include "ServerFrame.h"

class QHostAddress;
class QTcpSocket;

namespace tableserver {

// Plays a scenario as the game server on one TCP port: steps run in order on the event loop; a
// step that waits (accept, expect, pause) arms its time limit and the next socket event or the
// limit moves it on. Every frame in either direction is logged as a readable line, and every
// frame the client sends is kept, also after the scenario has ended.
class ScenarioPlayer : public QObject {
    Q_OBJECT

public:
    using LogSink = std::function<void(const QString& line)>;
    enum class Outcome { Running, Passed, Failed };

    ScenarioPlayer(Scenario scenario, LogSink log, QObject* parent = nullptr);
    ~ScenarioPlayer() override;

    bool Listen(const QHostAddress& address, quint16 port, QString& error);
    quint16 Port() const;
    // Plays from the first step; call once, after Listen.
    void Start();

    // Called on a snapshot or hold step with its name.
    std::function<void(const QString& name)> onSnapshot;
    // Ends the hold step of this name when play waits there; true when it did.
    bool Release(const QString& name);

    Outcome outcome() const { return outcome_; }
    QString failure() const { return failure_; }
    // Every frame the client sent, on every connection, in order of arrival.
    const std::vector<Frame>& received() const { return received_; }
    bool ClientConnected() const;
    // The time (milliseconds since the player was made) at which each client connection arrived,
    // in order, also those that no accept step took.
    const std::vector<qint64>& arrivals() const { return arrivals_; }
    // The times, on the same clock, at which `close` steps closed a connection, in order.
    const std::vector<qint64>& closings() const { return closings_; }

signals:
    void Finished(bool passed, const QString& failure);
    void ClientClosed();

private:
    void Run();
    bool Execute(const Step& step);
    bool TakeConnection();
    bool TakeExpected(const Step& step);
    bool Wait(const Step& step);
    bool Fail(const Step& step, const QString& message);
    void DropConnection();
    void OnReadyRead();
    void ReadFrames();
    void CheckOnly(int code);
    void OnDisconnected();
    void OnDeadline();
    void Log(const QString& text);

    Scenario scenario_;
    LogSink log_;
    QTcpServer server_;
    QTcpSocket* socket_ = nullptr;
    QByteArray partial_;
    std::deque<Frame> pending_;
    std::vector<Frame> received_;
    std::vector<qint64> arrivals_;
    std::vector<qint64> closings_;
    PlayContext context_;
    QSet<int> ignored_;
    std::optional<QSet<int>> only_; // set by "only CODE...": the codes the client may send
    size_t next_ = 0;
    bool waiting_ = false;
    bool pauseOver_ = false; // the running pause or hold has ended
    QTimer deadline_;
    QElapsedTimer clock_;
    Outcome outcome_ = Outcome::Running;
    QString failure_;
};

} // namespace tableserver
