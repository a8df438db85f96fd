/*
 * Drives the main window procedure with the lobby's requests to connect again and checks that a
 * flood of them during one reconnect costs a single connect and a single log-in, and that a
 * request made after a reconnect has ended starts a new one. Each case builds a fresh client,
 * brings it to a chosen state, and then runs its scenario. The fake socket's stateAfterConnect and
 * state, and the fake clock's now and onEvents hook, stop the reconnect at the stage under test.
 * Counts of connects, log-in frames and proxy greetings are compared against the counts taken just
 * before the scenario.
 */
#include "support/ClientFixture.h"

#include <QApplication>

#include <algorithm>
#include <functional>
#include <utility>

#include "dispatch/Dispatcher.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "net/frmOtherExit.h"
#include "platform/SocketControl.h"

namespace {

// A thousand requests are enough that any connect or log-in made per request would show up as a
// count far above one.
constexpr int kRequests = 1000;
constexpr int kAccepted = 1;
// std::count compares this with each buffer the fake socket recorded, so a greeting only counts
// when it went out as one write of exactly these four bytes.
const QByteArray kProxyGreeting("\x05\x02\x00\x02", 4);

// The lobby's requests to connect again, carried out or folded into a reconnect under way.
class ConnectAgainTest : public ClientTest {
protected:
    // Passes the lobby's message straight to MainWndProc with both message parameters zero.
    void Request(std::uint32_t message) { MainWndProc(client->net, message, 0, 0); }

    // Many requests to connect again with the lobby's question "is a hand in progress?" among them.
    void Flood()
    {
        for (int i = 0; i < kRequests; ++i) {
            Request(kLobbySessionStart);
            // The question comes at request 500, so reconnect requests arrive both before it and
            // after it.
            if (i == kRequests / 2)
                Request(kLobbyInHand);
        }
    }

    // These settings must be in place before the Request that starts the reconnect, because the
    // connect made for that request is the one expected to use the proxy.
    void UseProxy()
    {
        LinkSettings& settings = client->link->settings;
        settings.ProxyType = kProxyTypeSocks5;
        settings.ProxyHost = QStringLiteral("127.0.0.1");
        settings.ProxyPort = 1080;
    }

    // Reads the code at index 3 of every frame the socket has sent, so the count includes log-ins
    // from before the scenario and callers compare it against a baseline.
    int LogInFrames() const
    {
        int count = 0;
        for (const MessageFrame& frame : SentFrames())
            count += frame[3] == kCodeLogin ? 1 : 0;
        return count;
    }

    // The notice dialogs are windows of their own: a test closes those it opened.
    static void CloseNoticeDialogs()
    {
        // topLevelWidgets returns a copy of the list, so deleting a dialog inside the loop does
        // not disturb the iteration.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* notice = qobject_cast<frmOtherExit*>(widget))
                delete notice;
        }
    }
};

TEST_F(ConnectAgainTest, ManyRequestsDuringOneReconnectGiveOneReconnectAndTheQuestionIsAnswered)
{
    struct Case {
        const char* name;
        std::function<void()> flood; // the first request to connect again, then the flood
        int logIns;                  // log-in frames sent on the new connection
        int greetings;               // proxy greetings sent
    };
    const Case cases[] = {
        {"while the connection comes up",
         [&] {
             socket->stateAfterConnect = SocketControl::kConnecting;
             Request(kLobbySessionStart);
             Flood();
             socket->state = SocketControl::kConnected;
             Tick(4);
         },
         1, 0},
        {"during the log-in's wait for the connection",
         [&] {
             socket->stateAfterConnect = SocketControl::kConnecting;
             Request(kLobbySessionStart);
             bool flooded = false;
             // The hook runs when the clock handles events during Tick. std::exchange returns the
             // old flag, so the flood and the switch to connected happen on the first call only.
             platform.clock.onEvents = [&] {
                 if (std::exchange(flooded, true))
                     return;
                 Flood();
                 socket->state = SocketControl::kConnected;
             };
             Tick(4);
             // The hook captures flooded by reference, and flooded dies when the lambda returns,
             // so the hook is cleared before that happens.
             platform.clock.onEvents = nullptr;
         },
         1, 0},
        {"while the log-in waits for its answer",
         [&] {
             Request(kLobbySessionStart);
             // Four ticks let the connect finish and the log-in go out. The flood then lands while
             // its answer is awaited.
             Tick(4);
             Flood();
             Tick(8);
         },
         1, 0},
        {"while the proxy handshake runs",
         [&] {
             // No proxy reply ever arrives, so the handshake never ends: one greeting is sent and
             // no log-in follows.
             UseProxy();
             Request(kLobbySessionStart);
             Flood();
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewClient();
        StartLobby();
        LoadAndLogIn();
        // The baselines are taken after the first log-in, which already made a connect and sent a
        // log-in frame.
        const int connects = socket->connects;
        const int logIns = LogInFrames();

        c.flood();

        EXPECT_EQ(socket->connects, connects + 1);
        EXPECT_EQ(LogInFrames(), logIns + c.logIns);
        EXPECT_EQ(std::count(socket->sent.begin(), socket->sent.end(), kProxyGreeting), c.greetings);
        // Flood asks the question exactly once, so exactly one kLobbyLeft answer is expected.
        const std::vector<std::uint32_t> answers = lobby->Settle();
        EXPECT_EQ(std::count(answers.begin(), answers.end(), kLobbyLeft), 1);
    }
}

TEST_F(ConnectAgainTest, ARequestAfterTheReconnectHasEndedIsCarriedOut)
{
    struct Case {
        const char* name;
        std::function<void()> end; // a reconnect the lobby asked for, then its end
    };
    const Case cases[] = {
        {"the log-in was answered",
         [&] {
             client->seams.dispatcher = client->dispatcher.get();
             Request(kLobbySessionStart);
             Tick(4);
             MessageFrame answer = ServerFrame(kCodeLogin);
             // Byte 15 of the answer carries the result, and kAccepted is 1.
             answer[15] = kAccepted;
             Arrive(Bytes(answer));
             Tick(2);
         }},
        {"the table was closed",
         [&] {
             Request(kLobbySessionStart);
             Tick(4);
             Request(kLobbyLeft);
         }},
        {"the connect failed",
         [&] {
             // With the socket closing right after connect, the reconnect fails and a notice
             // dialog opens. Connecting is restored afterwards so that the follow-up request is
             // not made to fail the same way.
             socket->stateAfterConnect = SocketControl::kClosed;
             Request(kLobbySessionStart);
             Tick(4);
             CloseNoticeDialogs();
             socket->stateAfterConnect = SocketControl::kConnected;
         }},
        {"the server hung up before answering the log-in",
         [&] {
             Request(kLobbySessionStart);
             Tick(4);
             socket->state = SocketControl::kClosed;
         }},
        {"the proxy handshake failed",
         [&] {
             UseProxy();
             Request(kLobbySessionStart);
             Arrive(QByteArray::fromHex("05ff"));
         }},
        {"the log-in has gone unanswered for long",
         [&] {
             Request(kLobbySessionStart);
             Tick(4);
             // No tick follows the clock jump, so the elapsed time can only be noticed by the next
             // request itself.
             platform.clock.now += 15.0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewClient();
        ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
        c.end();
        // The baseline is taken after the case has ended its reconnect, so the expected single
        // extra connect belongs to the new request.
        const int connects = socket->connects;

        Request(kLobbySessionStart);

        EXPECT_EQ(socket->connects, connects + 1);
    }
}

} // namespace
