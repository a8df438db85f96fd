/*
 * Acts as the server for a parsed scenario against one TCP client, one step at a time. Run walks
 * the steps from next_ and stops at the first one that Execute reports as waiting or failed. A new
 * connection, socket events (OnReadyRead, OnDisconnected), the deadline timer (OnDeadline) and
 * Release each call Run again later, so the same step is retried. ReadFrames cuts the incoming
 * bytes into fixed-size frames and appends each one to received_ and to pending_, and TakeExpected
 * consumes pending_ in order. Fail and completion both end play through Finished, and after that
 * Run does nothing.
 */
#include "ScenarioPlayer.h"

#include <QHostAddress>
#include <QStringList>
#include <QTcpSocket>

#include <algorithm>
#include <cmath>

#include "FrameText.h"

namespace tableserver {

ScenarioPlayer::ScenarioPlayer(Scenario scenario, LogSink log, QObject* parent)
    : QObject(parent)
    , scenario_(std::move(scenario))
    , log_(std::move(log))
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &ScenarioPlayer::OnDeadline);
    // This is a direct connection, so the arrival time is recorded when the connection comes in,
    // before the queued Run below. It is recorded whether or not an accept step ever takes the
    // connection.
    connect(&server_, &QTcpServer::newConnection, this, [this] { arrivals_.push_back(clock_.elapsed()); });
    // Queued, like every socket signal below, so that no step runs inside another.
    connect(&server_, &QTcpServer::newConnection, this, &ScenarioPlayer::Run, Qt::QueuedConnection);
    // Started in the constructor, so arrivals, closings and log times count from construction, not
    // from Start.
    clock_.start();
}

ScenarioPlayer::~ScenarioPlayer()
{
    // Detaches the socket's signals from this player so that no queued slot reaches it once it is
    // gone.
    if (socket_)
        socket_->disconnect(this);
}

bool ScenarioPlayer::Listen(const QHostAddress& address, quint16 port, QString& error)
{
    if (!server_.listen(address, port)) {
        error = server_.errorString();
        return false;
    }
    Log(QStringLiteral("listening on %1:%2").arg(server_.serverAddress().toString()).arg(server_.serverPort()));
    return true;
}

quint16 ScenarioPlayer::Port() const
{
    return server_.serverPort();
}

void ScenarioPlayer::Start()
{
    Run();
}

bool ScenarioPlayer::ClientConnected() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void ScenarioPlayer::Run()
{
    // After Passed or Failed, a late event that calls Run changes nothing.
    if (outcome_ != Outcome::Running)
        return;
    while (next_ < scenario_.steps.size()) {
        if (!Execute(scenario_.steps[next_]) || outcome_ != Outcome::Running)
            return;
        // Only a finished step clears the wait state, so the next step that waits arms its own
        // deadline.
        deadline_.stop();
        waiting_ = false;
        ++next_;
    }
    // Also reached at once when the scenario has no steps, so an empty scenario passes on Start.
    outcome_ = Outcome::Passed;
    Log(QStringLiteral("scenario complete"));
    emit Finished(true, QString());
}

// True when the step is done; false when it waits or failed.
bool ScenarioPlayer::Execute(const Step& step)
{
    switch (step.kind) {
    case Step::Kind::Token:
        context_.token = step.token;
        return true;
    case Step::Kind::Ignore:
        // Each ignore step replaces the previous set rather than adding to it; an empty list
        // clears it.
        ignored_ = QSet<int>(step.codes.begin(), step.codes.end());
        return true;
    case Step::Kind::Only:
        // An only step with no codes lifts the restriction; with codes, CheckOnly fails play on
        // any other code that arrives.
        if (step.codes.empty())
            only_.reset();
        else
            only_ = QSet<int>(step.codes.begin(), step.codes.end());
        return true;
    case Step::Kind::Accept:
        // Takes a connection the server already has queued; otherwise it waits, and the
        // newConnection signal runs this step again.
        return TakeConnection() || Wait(step);
    case Step::Kind::Expect:
        return TakeExpected(step);
    case Step::Kind::ExpectClose:
        // Frames not yet consumed are discarded. The step then waits only for the socket to leave
        // the connected state, which OnDisconnected reports by calling Run.
        pending_.clear();
        return !ClientConnected() || Wait(step);
    case Step::Kind::Send: {
        if (!ClientConnected())
            return Fail(step, QStringLiteral("no client is connected to send code %1 to").arg(step.code));
        const Frame frame = BuildFrame(step, context_);
        socket_->write(reinterpret_cast<const char*>(frame.data()), kFrameSize);
        Log(QStringLiteral("server> ") + DescribeFrame(frame));
        return true;
    }
    case Step::Kind::Hold:
        // The log line and snapshot callback run only on the first entry into the hold. They do
        // not run on the reruns while it waits, or on the run that ends it.
        if (!waiting_ && !pauseOver_) {
            Log(QStringLiteral("hold %1").arg(step.name));
            if (onSnapshot)
                onSnapshot(step.name);
        }
        [[fallthrough]];
    case Step::Kind::Pause:
        // pauseOver_ is set by OnDeadline or Release. Clearing it here keeps it from ending the
        // next pause or hold at once.
        if (pauseOver_) {
            pauseOver_ = false;
            return true;
        }
        return Wait(step);
    case Step::Kind::Close:
        if (socket_) {
            Log(QStringLiteral("server closes the connection"));
            // Recorded only when a socket exists; a close step with no connection does nothing and
            // still counts as done.
            closings_.push_back(clock_.elapsed());
            DropConnection();
        }
        return true;
    case Step::Kind::Snapshot:
        Log(QStringLiteral("snapshot %1").arg(step.name));
        if (onSnapshot)
            onSnapshot(step.name);
        return true;
    }
    return true;
}

bool ScenarioPlayer::TakeConnection()
{
    if (!server_.hasPendingConnections())
        return false;
    // A newer connection replaces the current one. Bytes and frames not yet consumed from the old
    // connection are lost with partial_ and pending_.
    if (socket_)
        DropConnection();
    socket_ = server_.nextPendingConnection();
    partial_.clear();
    pending_.clear();
    connect(socket_, &QTcpSocket::readyRead, this, &ScenarioPlayer::OnReadyRead, Qt::QueuedConnection);
    connect(socket_, &QTcpSocket::disconnected, this, &ScenarioPlayer::OnDisconnected, Qt::QueuedConnection);
    Log(QStringLiteral("client connected from port %1").arg(socket_->peerPort()));
    // Picks up bytes already buffered on the new socket before its signals were connected.
    ReadFrames();
    return true;
}

bool ScenarioPlayer::TakeExpected(const Step& step)
{
    // Frames are consumed as they are examined, so a skipped ignored code is also gone for later
    // expect steps. Example: with ignore 7 and pending holding codes 7 then 12, expect 12 drops
    // the 7 and matches the 12.
    while (!pending_.empty()) {
        const Frame frame = pending_.front();
        pending_.pop_front();
        const int code = FrameCode(frame);
        if (code == step.code) {
            const QString mismatch = MatchFrame(step, frame, context_);
            if (!mismatch.isEmpty())
                return Fail(step, QStringLiteral("code %1 %2").arg(code).arg(mismatch));
            if (!step.name.isEmpty())
                context_.captures[step.name] = frame;
            return true;
        }
        if (!ignored_.contains(code))
            return Fail(step, QStringLiteral("expected code %1, the client sent code %2").arg(step.code).arg(code));
    }
    // Checked only after pending_ is drained, so frames that arrived before the client closed can
    // still match.
    if (!ClientConnected())
        return Fail(step, QStringLiteral("the client is not connected to send code %1").arg(step.code));
    return Wait(step);
}

bool ScenarioPlayer::Wait(const Step& step)
{
    // Arms the deadline only on the first wait of a step, so reruns keep the original limit.
    // Example: 2.5 seconds gives 2500 ms.
    if (!waiting_) {
        waiting_ = true;
        deadline_.start(static_cast<int>(std::lround(step.seconds * 1000.0)));
    }
    return false;
}

bool ScenarioPlayer::Fail(const Step& step, const QString& message)
{
    outcome_ = Outcome::Failed;
    const QString place = step.round > 0 ? QStringLiteral("line %1, round %2").arg(step.line).arg(step.round)
                                        : QStringLiteral("line %1").arg(step.line);
    failure_ = place + QStringLiteral(": ") + message;
    deadline_.stop();
    Log(QStringLiteral("FAIL ") + failure_);
    emit Finished(false, failure_);
    return false;
}

void ScenarioPlayer::DropConnection()
{
    // socket_ is cleared before the old socket is closed, so its handlers see no current socket.
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    socket->disconnect(this);
    // An unconnected socket is deleted at once. A connected one is deleted only after its
    // disconnected signal, which no longer reaches this player.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

void ScenarioPlayer::OnReadyRead()
{
    ReadFrames();
    Run();
}

void ScenarioPlayer::ReadFrames()
{
    if (!socket_)
        return;
    partial_ += socket_->readAll();
    // A tail shorter than kFrameSize stays in partial_ until more bytes arrive.
    while (partial_.size() >= kFrameSize) {
        Frame frame;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(partial_.constData()), kFrameSize, frame.begin());
        partial_.remove(0, kFrameSize);
        received_.push_back(frame);
        pending_.push_back(frame);
        Log(QStringLiteral("client> ") + DescribeFrame(frame));
        // Checked per frame on arrival, so a disallowed code fails play even when the current step
        // is not an expect.
        CheckOnly(FrameCode(frame));
    }
}

// Under "only", a frame with another code fails the scenario at the step it has reached, whether
// that step waits for the client or not.
void ScenarioPlayer::CheckOnly(int code)
{
    if (!only_ || only_->contains(code) || outcome_ != Outcome::Running || next_ >= scenario_.steps.size())
        return;
    // Sorted so the message is stable, for example "only code 3, 9".
    QList<int> codes = only_->values();
    std::sort(codes.begin(), codes.end());
    QStringList allowed;
    for (int allowedCode : codes)
        allowed << QString::number(allowedCode);
    Fail(scenario_.steps[next_],
         QStringLiteral("the client sent code %1 where only code %2 may come").arg(code).arg(allowed.join(QStringLiteral(", "))));
}

void ScenarioPlayer::OnDisconnected()
{
    // Returns while there is no current socket or it has not fully closed.
    if (!socket_ || socket_->state() != QAbstractSocket::UnconnectedState)
        return;
    // Drains bytes still buffered so the last frames reach pending_ before the close is reported.
    ReadFrames();
    if (!partial_.isEmpty())
        Log(QStringLiteral("%1 bytes of an unfinished frame dropped").arg(partial_.size()));
    partial_.clear();
    Log(QStringLiteral("client closed the connection"));
    // Emitted before Run, so a close after the scenario has passed can end the program.
    emit ClientClosed();
    Run();
}

bool ScenarioPlayer::Release(const QString& name)
{
    if (outcome_ != Outcome::Running || next_ >= scenario_.steps.size())
        return false;
    const Step& step = scenario_.steps[next_];
    // Works only while the current step is a hold with exactly this name that is already waiting.
    // An early release returns false and changes nothing.
    if (step.kind != Step::Kind::Hold || step.name != name || !waiting_)
        return false;
    Log(QStringLiteral("released %1").arg(name));
    deadline_.stop();
    waiting_ = false;
    pauseOver_ = true;
    // Queued: the caller may be inside a step of its own.
    QMetaObject::invokeMethod(this, &ScenarioPlayer::Run, Qt::QueuedConnection);
    return true;
}

void ScenarioPlayer::OnDeadline()
{
    if (outcome_ != Outcome::Running || next_ >= scenario_.steps.size())
        return;
    const Step& step = scenario_.steps[next_];
    waiting_ = false;
    switch (step.kind) {
    case Step::Kind::Pause:
    case Step::Kind::Hold:
        // For pause and hold, reaching the deadline is the normal end, not a failure.
        pauseOver_ = true;
        Run();
        return;
    case Step::Kind::Accept:
        Fail(step, QStringLiteral("no client connected within %1 s").arg(step.seconds));
        return;
    case Step::Kind::ExpectClose:
        Fail(step, QStringLiteral("the client kept the connection open for %1 s").arg(step.seconds));
        return;
    default:
        // The only other step that waits is expect.
        Fail(step, QStringLiteral("the client sent no code %1 within %2 s").arg(step.code).arg(step.seconds));
        return;
    }
}

void ScenarioPlayer::Log(const QString& text)
{
    // Example prefix: 1234 ms gives "   1.234", right-aligned to width 8.
    if (log_)
        log_(QStringLiteral("%1 %2").arg(clock_.elapsed() / 1000.0, 8, 'f', 3).arg(text));
}

} // namespace tableserver
