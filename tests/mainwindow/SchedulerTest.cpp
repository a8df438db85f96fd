#include "support/ClientFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

#include "dispatch/Dispatcher.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Scheduler.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "net/SendQueue.h"
#include "net/frmOtherExit.h"
#include "net/frmReconnect.h"

namespace {

// Closes the notice dialogs a test opened (they are windows of their own) and returns their texts.
QStringList TakeNoticeDialogs()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* notice = qobject_cast<frmOtherExit*>(widget)) {
            texts << notice->Label1->text();
            delete notice;
        }
    }
    return texts;
}

MessageHeader Header(int code)
{
    MessageHeader header;
    header.code = static_cast<int16_t>(code);
    return header;
}

constexpr int kAccepted = 1;

class SchedulerTest : public ClientTest {
protected:
    // Queues the header as the senders do; returns the frame as it is to go out.
    MessageFrame Queue(MessageHeader header)
    {
        const MessageFrame frame = EncodeHeader(header, client->link->EchoToken);
        SendCommand(*client->link, client->jobs, header);
        return frame;
    }
    void Queue(int code) { Queue(Header(code)); }
    // The server's answer to a log-in or reconnect frame, with the result in byte 15.
    static MessageFrame Answer(int code, int result)
    {
        MessageFrame frame = ServerFrame(code);
        frame[15] = static_cast<std::uint8_t>(result);
        return frame;
    }
    std::vector<int> SentCodes() const
    {
        std::vector<int> codes;
        for (const MessageFrame& frame : SentFrames())
            codes.push_back(frame[3]);
        return codes;
    }
    std::vector<int> DispatchedCodes() const
    {
        std::vector<int> codes;
        for (const MessageFrame& frame : seams->dispatched)
            codes.push_back(frame[3]);
        return codes;
    }
};

TEST_F(SchedulerTest, LogInFrameGoesOutFourTicksAfterTheConnectRequest)
{
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
    linkSeams->gameDllState = 1;
    Tick(3);
    EXPECT_TRUE(socket->sent.empty());
    Tick();
    ASSERT_EQ(SentFrames().size(), 1u);
    EXPECT_EQ(SentFrames()[0], client->link->LoginFrame);
    EXPECT_FALSE(client->jobs.LoginPending);
    EXPECT_TRUE(client->jobs.LinkWatchOn);
    EXPECT_TRUE(client->table.LoginInProgress);
    EXPECT_TRUE(seams->log.contains(QStringLiteral("rec_state 3 1")));
    EXPECT_TRUE(client->form->TimerBong.isActive());
    const std::vector<std::uint32_t> posted = lobby->Settle();
    EXPECT_NE(std::find(posted.begin(), posted.end(), kLobbySessionStart), posted.end());
}

TEST_F(SchedulerTest, LogInWaitsWithEventsRunningUntilConnected)
{
    socket->stateAfterConnect = SocketControl::kConnecting;
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
    platform.clock.onEvents = [this] {
        if (platform.clock.eventPasses == 5)
            socket->state = SocketControl::kConnected;
    };
    Tick(4);
    EXPECT_EQ(platform.clock.eventPasses, 5);
    ASSERT_EQ(SentFrames().size(), 1u);
    EXPECT_EQ(SentFrames()[0][3], 18);
}

TEST_F(SchedulerTest, ConnectionThatNeverComesUpEndsTheLogIn)
{
    struct Case {
        int socketState;       // the state the connection stays in
        bool loggedInBefore;   // a log-in was accepted before
        bool controllerRuns;   // the reconnect controller is trying again on its own
    };
    const Case cases[] = {
        {SocketControl::kConnecting, false, false},
        {SocketControl::kClosed, false, false},
        {SocketControl::kConnecting, true, true},
        // The lobby's request to connect again after a closed table: nobody else tries again.
        {SocketControl::kConnecting, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.socketState << " " << c.loggedInBefore << " " << c.controllerRuns);
        NewClient();
        StartLobby();
        socket->stateAfterConnect = c.socketState;
        ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
        client->table.ReconnectAllowed = c.loggedInBefore;
        if (c.controllerRuns)
            new frmReconnect(client->net, client->form.get());
        const double before = platform.clock.now;
        Tick(4);
        EXPECT_FALSE(client->jobs.LoginPending);
        EXPECT_TRUE(SentFrames().empty());
        EXPECT_FALSE(Ended());
        const double waited = platform.clock.now - before;
        if (c.socketState == SocketControl::kConnecting)
            EXPECT_GT(waited, kConnectLimitSeconds);
        else
            EXPECT_LT(waited, 1.0); // a refused connection is not waited for
        const QStringList notices = TakeNoticeDialogs();
        if (c.controllerRuns) {
            EXPECT_TRUE(notices.isEmpty());
            continue;
        }
        EXPECT_EQ(notices, QStringList{QStringLiteral("无法连接游戏服务器,请退出大厅重新登陆游戏")});
        EXPECT_TRUE(client->table.ButtonLatch[2]); // the table was closed
        EXPECT_FALSE(client->form->TimerKeepAlive.isActive());
    }
}

TEST_F(SchedulerTest, LogInCalledOffDuringTheWait)
{
    socket->stateAfterConnect = SocketControl::kConnecting;
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
    platform.clock.onEvents = [this] { client->jobs.LoginPending = false; };
    Tick(4);
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_TRUE(TakeNoticeDialogs().isEmpty());
    EXPECT_LT(platform.clock.eventPasses, 3);
}

TEST_F(SchedulerTest, OneQueuedFramePerTick)
{
    LoadAndLogIn();
    for (int code = 30; code < 40; ++code)
        Queue(code);
    for (int tick = 1; tick <= 10; ++tick) {
        Tick();
        EXPECT_EQ(SentFrames().size(), 1u + tick);
    }
    EXPECT_EQ(SentCodes(), (std::vector<int>{18, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    Tick();
    EXPECT_FALSE(client->jobs.SendPending);
}

TEST_F(SchedulerTest, FramesWaitWhileTheSocketIsDown)
{
    LoadAndLogIn();
    client->table.ReconnectAllowed = false;
    socket->state = SocketControl::kClosed;
    Queue(30);
    Tick();
    EXPECT_FALSE(client->jobs.SendPending);
    socket->state = SocketControl::kConnected;
    Tick(3);
    EXPECT_EQ(SentFrames().size(), 1u); // still waiting: nobody asked for the send job
    Queue(31);
    Tick(2);
    EXPECT_EQ(SentCodes(), (std::vector<int>{18, 30, 31}));
}

TEST_F(SchedulerTest, PluginFramesHeldBackUntilTheNextHand)
{
    struct Case {
        int code;
        std::uint8_t word0, word1; // bytes 8-9
        bool hold129, hold386, inGame;
        int held; // 0 sent, 129 or 386 the hold it went to
    };
    const Case cases[] = {
        {45, 0x04, 0x0B, true, false, false, 129},  // 1035 / 8 = 129
        {45, 0x04, 0x08, true, false, false, 129},  // 1032
        {45, 0x04, 0x0B, false, false, false, 0},
        {44, 0x04, 0x0B, true, false, false, 0},
        {45, 0x0C, 0x12, false, true, false, 386},  // 3090 / 8 = 386
        {45, 0x0C, 0x12, false, true, true, 0},     // not during a hand
        {45, 0x84, 0x0B, true, true, false, 0},     // byte 8 of 128 or more fails every hold test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << int(c.word0) << " " << int(c.word1));
        NewClient();
        StartLobby();
        LoadAndLogIn();
        MainWindowState& main = client->main;
        main.HoldSend129 = c.hold129;
        main.HoldSend386 = c.hold386;
        client->table.InGame = c.inGame;
        MessageFrame frame = ServerFrame(c.code);
        frame[8] = c.word0;
        frame[9] = c.word1;
        SendRawPacket(*client->link, client->jobs, frame);
        Tick();
        EXPECT_EQ(SentFrames().size(), c.held == 0 ? 2u : 1u);
        if (c.held == 129) {
            EXPECT_EQ(main.HeldFrame129, frame);
            EXPECT_FALSE(main.HoldSend129);
        }
        if (c.held == 386) {
            EXPECT_EQ(main.HeldFrame386, frame);
            EXPECT_FALSE(main.HoldSend386);
        }
    }
}

TEST_F(SchedulerTest, ReceivedFramesAreDispatchedOnePerTick)
{
    LoadAndLogIn();
    QByteArray burst;
    for (int i = 0; i < 10; ++i)
        burst += Bytes(ServerFrame(40 + i, 1, static_cast<std::uint8_t>(0xA0 + i)));
    Arrive(burst);
    Tick();
    EXPECT_TRUE(seams->dispatched.empty());
    for (int tick = 1; tick <= 10; ++tick) {
        Tick();
        EXPECT_EQ(seams->dispatched.size(), static_cast<size_t>(tick));
    }
    EXPECT_EQ(DispatchedCodes(), (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
    EXPECT_EQ(client->link->EchoToken[0], 0xA9); // the stand-in dispatcher takes the token
    EXPECT_TRUE(seams->timerBongDuringDispatch);
    EXPECT_TRUE(client->form->TimerBong.isActive());
    EXPECT_TRUE(client->jobs.RecvPending); // stays armed until the table is closed
}

TEST_F(SchedulerTest, AnArrivalLeavesAnArmedReceiveJobOnItsCount)
{
    LoadAndLogIn();
    Arrive(Bytes(ServerFrame(40)));
    Tick();
    Arrive(Bytes(ServerFrame(41)));
    Tick();
    EXPECT_EQ(DispatchedCodes(), std::vector<int>{40});
    Tick();
    EXPECT_EQ(DispatchedCodes(), (std::vector<int>{40, 41}));
}

TEST_F(SchedulerTest, ASteadyStreamIsHandledAsItComes)
{
    // One frame every `spacing` ticks, up to one a tick (20 a second), for 30 seconds.
    for (int spacing : {1, 2, 3}) {
        SCOPED_TRACE(spacing);
        NewClient();
        StartLobby();
        LoadAndLogIn();
        size_t arrived = 0;
        for (int tick = 0; tick < 600; ++tick) {
            if (tick % spacing == 0) {
                Arrive(Bytes(ServerFrame(40)));
                ++arrived;
            }
            Tick();
            ASSERT_LE(client->link->RecvRing.Unread(), 2 * kFrameSize) << "tick " << tick;
        }
        Tick(2);
        EXPECT_EQ(seams->dispatched.size(), arrived);
    }
}

TEST_F(SchedulerTest, HeldTableMembersFrameKeepsTheFramesBehindItWaiting)
{
    LoadAndLogIn();
    client->table.SeatTable[0].SeatBit = 1;
    client->table.HoldCmd21 = true;
    Arrive(Bytes(ServerFrame(21, 4)) + Bytes(ServerFrame(5)));
    Tick(12);
    EXPECT_TRUE(seams->dispatched.empty());
    EXPECT_EQ(client->link->RecvRing.Unread(), 2 * kFrameSize);
    EXPECT_TRUE(client->form->TimerKeepAlive.isActive()); // the frame names another seat

    client->table.HoldCmd21 = false; // the result sheet was shown
    Tick();
    EXPECT_EQ(DispatchedCodes(), std::vector<int>{21});
    Tick();
    EXPECT_EQ(DispatchedCodes(), (std::vector<int>{21, 5}));
}

TEST_F(SchedulerTest, HoldOfTheLocalSeatsFrameLeavesTheKeepAliveOff)
{
    LoadAndLogIn();
    client->table.SeatTable[0].SeatBit = 4;
    client->table.HoldCmd21 = true;
    Arrive(Bytes(ServerFrame(21, 4)));
    Tick(4);
    EXPECT_TRUE(seams->dispatched.empty());
    EXPECT_FALSE(client->form->TimerKeepAlive.isActive());
}

TEST_F(SchedulerTest, HoldNeverStallsTheRingForGood)
{
    LoadAndLogIn();
    client->table.HoldCmd21 = true;
    Arrive(Bytes(ServerFrame(21, 4)) + Bytes(ServerFrame(17)));
    Tick(1 + kHoldLimit);
    EXPECT_TRUE(seams->dispatched.empty());
    Tick();
    EXPECT_EQ(DispatchedCodes(), std::vector<int>{21});
    EXPECT_FALSE(client->table.HoldCmd21);
    Tick();
    EXPECT_EQ(DispatchedCodes(), (std::vector<int>{21, 17}));
}

TEST_F(SchedulerTest, SilenceDuringAHandClosesTheTable)
{
    LoadAndLogIn();
    linkSeams->gameDllState = 1;
    Arrive(Bytes(ServerFrame(40)));
    Tick(2);
    client->table.InGame = true;
    client->main.NoDataTicks = kSilenceLimit - 2;
    Tick(2);
    EXPECT_EQ(client->main.NoDataTicks, kSilenceLimit - 1);
    EXPECT_TRUE(client->jobs.RecvPending);
    Tick(2);
    EXPECT_EQ(client->main.NoDataTicks, 0);
    EXPECT_FALSE(client->jobs.RecvPending);
    EXPECT_FALSE(client->table.InGame);
    EXPECT_EQ(socket->state, SocketControl::kClosed);
    EXPECT_EQ(linkSeams->log, QStringList{"ExitProp 0"});
    // The line stays readable after the table was closed.
    EXPECT_EQ(client->form->table.Sysmsg[0]->item(0)->text(), QStringLiteral("已经与服务器断开连接，请重新入座！"));
    EXPECT_TRUE(client->form->TimerBong.isActive()); // the tick ends idling with every job off
    EXPECT_FALSE(Ended());
    lobby->Settle();
    int restores = 0;
    for (const FakeLobby::Message& m : lobby->Received())
        restores += m.message == kSysCommand && m.wParam == kRestore;
    EXPECT_EQ(restores, 2); // once at start-up, once now
}

TEST_F(SchedulerTest, SilenceWithTheLobbyGoneEndsTheProgram)
{
    LoadAndLogIn();
    Arrive(Bytes(ServerFrame(40)));
    Tick(2);
    StopLobby();
    client->table.InGame = true;
    client->main.NoDataTicks = kSilenceLimit - 1;
    Tick(2);
    EXPECT_TRUE(Ended());
}

TEST_F(SchedulerTest, LinkWatch)
{
    LoadAndLogIn();
    linkSeams->gameDllState = 1;
    client->table.ReconnectAllowed = false;
    socket->state = SocketControl::kClosed;
    seams->log.clear();
    Tick(3);
    // Before an accepted log-in the watch tells the plug-in every tick and keeps watching.
    EXPECT_EQ(seams->log, (QStringList{"rec_state 3 0", "rec_state 3 0", "rec_state 3 0"}));
    EXPECT_TRUE(client->jobs.LinkWatchOn);

    client->table.ReconnectAllowed = true;
    Tick();
    EXPECT_FALSE(client->table.Online);
    EXPECT_FALSE(client->jobs.LinkWatchOn);
    auto* controller = client->form->findChild<frmReconnect*>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->isVisible());
    EXPECT_TRUE(controller->TimerReconnect.isActive());
    EXPECT_FALSE(Ended());
}

TEST_F(SchedulerTest, LinkWatchEndsTheProgramWhenTheLobbyIsGone)
{
    LoadAndLogIn();
    StopLobby();
    socket->state = SocketControl::kClosed;
    Tick();
    EXPECT_TRUE(Ended());
}

// A server that accepts every reconnect and drops it as soon as the reconnect frame has arrived:
// each try's log-in job watches the link again, and the watch finds it down while the controller
// still runs. The one controller tries 21 times and gives up on its next tick.
TEST_F(SchedulerTest, ALinkThatKeepsDroppingIsTriedByOneController)
{
    LoadAndLogIn();
    socket->state = SocketControl::kClosed;
    Tick();
    const QList<frmReconnect*> loaded = client->form->findChildren<frmReconnect*>();
    ASSERT_EQ(loaded.size(), 1);
    frmReconnect* controller = loaded[0];
    controller->TimerReconnect_Timer();
    for (int attempt = 1; attempt <= frmReconnect::kMaxAttempts; ++attempt) {
        controller->TimerCount_Timer();
        Tick(4);
        ASSERT_EQ(SentFrames().size(), 1u + attempt);
        socket->state = SocketControl::kClosed;
        Tick(2);
        ASSERT_EQ(client->form->findChildren<frmReconnect*>().size(), 1) << "attempt " << attempt;
    }
    EXPECT_EQ(client->link->ReconnectAttempts, frmReconnect::kMaxAttempts);
    std::vector<int> expected{18};
    expected.insert(expected.end(), frmReconnect::kMaxAttempts, 28);
    EXPECT_EQ(SentCodes(), expected);
    controller->TimerCount_Timer();
    EXPECT_FALSE(controller->Running());
    EXPECT_EQ(TakeNoticeDialogs(), QStringList{QStringLiteral("网络已断开,请退出大厅重新登陆游戏")});
}

TEST_F(SchedulerTest, AControllerThatEndedIsFollowedByAFreshOneOnALaterLoss)
{
    LoadAndLogIn();
    socket->state = SocketControl::kClosed;
    Tick();
    frmReconnect* first = client->form->findChild<frmReconnect*>();
    ASSERT_NE(first, nullptr);
    first->TimerReconnect_Timer();
    first->TimerCount_Timer();
    Tick(4); // the try connects and stands
    first->TimerCount_Timer();
    EXPECT_FALSE(first->Running());

    socket->state = SocketControl::kClosed;
    Tick();
    QList<frmReconnect*> running;
    for (frmReconnect* controller : client->form->findChildren<frmReconnect*>()) {
        if (controller->Running())
            running << controller;
    }
    ASSERT_EQ(running.size(), 1);
    EXPECT_NE(running[0], first);
    EXPECT_EQ(client->link->ReconnectAttempts, 0);
}

// The link drops with a discard and a claim still queued. On the new connection the reconnect
// frame goes first and nothing follows it until the server has accepted the reconnect; then the
// discard and the claim go out in their order, and after them a keep-alive queued as the new
// connection came up. A keep-alive queued for the lost link is dropped.
TEST_F(SchedulerTest, WhatWasQueuedWhileTheLinkWasDownFollowsTheAcceptedReconnect)
{
    LoadAndLogIn();
    client->seams.dispatcher = client->dispatcher.get();
    socket->state = SocketControl::kClosed;
    const MessageFrame discard = Queue({kCodeDiscard, 0, 4, 0, {0, 0, 0, 0x4011}});
    const MessageFrame peng = Queue({kCodeClaim, 0, 4, 0, {8, 0x2082, 0x2082, 0x2082}});
    Tick();
    Queue(kCodeKeepAlive);
    frmReconnect* controller = client->form->findChild<frmReconnect*>();
    ASSERT_NE(controller, nullptr);
    controller->TimerReconnect_Timer();
    controller->TimerCount_Timer();
    const MessageFrame keepAlive = Queue(Header(kCodeKeepAlive));
    Tick(8);
    EXPECT_EQ(SentCodes(), (std::vector<int>{18, 28}));

    Arrive(Bytes(Answer(kCodeReconnectAnswer, kAccepted)));
    Tick(8);
    const std::vector<MessageFrame> sent = SentFrames();
    ASSERT_EQ(SentCodes(), (std::vector<int>{18, 28, kCodeDiscard, kCodeClaim, kCodeKeepAlive}));
    EXPECT_EQ(sent[2], discard);
    EXPECT_EQ(sent[3], peng);
    EXPECT_EQ(sent[4], keepAlive);
}

// A refused reconnect ends the program, and a reconnect that never gets through closes the table:
// neither sends what was queued for the lost link. The log-in the lobby then asks for starts on an
// empty queue, and frames queued after it go out again.
TEST_F(SchedulerTest, NothingQueuedGoesOutWhenTheReconnectIsRefusedOrFails)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "failed");
        NewClient();
        StartLobby();
        platform.programEnd.ends.clear();
        LoadAndLogIn();
        client->seams.dispatcher = client->dispatcher.get();
        socket->state = SocketControl::kClosed;
        Queue({kCodeDiscard, 0, 4, 0, {0, 0, 0, 0x4011}});
        Queue({kCodeClaim, 0, 4, 0, {8, 0x2082, 0x2082, 0x2082}});
        Tick();
        frmReconnect* controller = client->form->findChild<frmReconnect*>();
        ASSERT_NE(controller, nullptr);
        controller->TimerReconnect_Timer();
        if (refused) {
            controller->TimerCount_Timer();
            Tick(4);
            Arrive(Bytes(Answer(kCodeReconnectAnswer, 2)));
            Tick(8);
            EXPECT_TRUE(Ended());
            EXPECT_EQ(SentCodes(), (std::vector<int>{18, 28}));
            continue;
        }
        socket->stateAfterConnect = SocketControl::kClosed;
        for (int tick = 0; tick <= frmReconnect::kMaxAttempts; ++tick) { // every try, then the give-up
            controller->TimerCount_Timer();
            Tick(4);
        }
        EXPECT_EQ(TakeNoticeDialogs(), QStringList{QStringLiteral("网络已断开,请退出大厅重新登陆游戏")});
        socket->stateAfterConnect = SocketControl::kConnected;
        MainWndProc(client->net, kLobbySessionStart, 0, 0);
        Tick(4);
        Arrive(Bytes(Answer(kCodeLogin, kAccepted)));
        Tick(2);
        Queue(30);
        Tick(2);
        EXPECT_EQ(SentCodes(), (std::vector<int>{18, 18, 30}));
        EXPECT_FALSE(Ended());
    }
}

TEST_F(SchedulerTest, PluginStepsRunEveryTickWhileThePumpIsOn)
{
    LoadAndLogIn();
    seams->log.clear();
    Tick();
    seams->propPumpOn = true;
    Tick(2);
    EXPECT_EQ(seams->log, (QStringList{"RunPluginSteps", "RunPluginSteps"}));
}

} // namespace
