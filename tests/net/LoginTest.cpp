/*
 * Covers building the login frame and refusing what would not fit, turning it into a reconnect
 * frame, what StartReconnect keeps and drops on direct and proxy links, and the frmReconnect
 * controller's timers, try limit and give-up. The fixture starts each test from a valid login
 * frame and deletes leftover notice dialogs.
 */
#include "NetFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "support/FakeLobby.h"
#include "net/Login.h"
#include "net/SendQueue.h"
#include "net/frmOtherExit.h"
#include "net/frmReconnect.h"

namespace {

// Notices are found by scanning top-level widgets, both to check them and to delete them in the
// fixture's destructor.
std::vector<frmOtherExit*> NoticeDialogs()
{
    std::vector<frmOtherExit*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<frmOtherExit*>(widget))
            dialogs.push_back(dialog);
    }
    return dialogs;
}

class LoginTest : public NetTest {
protected:
    LoginTest()
    {
        link->settings.ServerHost = QStringLiteral("10.1.2.3");
        link->settings.ServerPort = 8080;
        link->LoginFrame = *BuildLoginFrame(QStringLiteral("joe"), QStringLiteral("T1ck")).frame;
    }
    ~LoginTest() override
    {
        for (frmOtherExit* dialog : NoticeDialogs())
            delete dialog;
    }
};

} // namespace

TEST_F(LoginTest, LoginFrameCarriesAccountAndTicket)
{
    // Code 18 sits at byte 3 and 1 at byte 14, the account from 16 and the ticket from 32; the
    // widest fit is 16 account characters ending at 31 and 240 ticket characters ending at 271.
    LoginFrameResult result = BuildLoginFrame(QStringLiteral("joe"), QStringLiteral("T1ck"));
    ASSERT_TRUE(result.frame);
    EXPECT_EQ(NonZero(*result.frame), (ByteList{{3, 18}, {14, 1}, {16, 'j'}, {17, 'o'}, {18, 'e'}, {32, 'T'},
                                                {33, '1'}, {34, 'c'}, {35, 'k'}}));

    LoginFrameResult widest = BuildLoginFrame(QString(16, QLatin1Char('a')), QString(240, QLatin1Char('t')));
    ASSERT_TRUE(widest.frame);
    EXPECT_EQ((*widest.frame)[31], 'a');
    EXPECT_EQ((*widest.frame)[32], 't');
    EXPECT_EQ((*widest.frame)[271], 't');
}

TEST_F(LoginTest, LoginFrameRefusesWhatWouldNotFit)
{
    // 17 account or 241 ticket characters are one past the limits, and characters the frame cannot
    // hold are refused too; each failure gives no frame, only the message.
    struct Case {
        QString account, ticket, error;
    } cases[] = {
        {QString(17, QLatin1Char('a')), QStringLiteral("t"), QStringLiteral("帐号超过16个字符，无法登录！")},
        {QStringLiteral("a"), QString(241, QLatin1Char('t')), QStringLiteral("登录凭证过长，无法登录！")},
        {QStringLiteral("小明"), QStringLiteral("t"), QStringLiteral("帐号或登录凭证含有无效字符，无法登录！")},
        {QStringLiteral("a"), QStringLiteral("票"), QStringLiteral("帐号或登录凭证含有无效字符，无法登录！")},
    };
    for (const Case& c : cases) {
        LoginFrameResult result = BuildLoginFrame(c.account, c.ticket);
        EXPECT_FALSE(result.frame);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST_F(LoginTest, ReconnectTryTurnsTheLoginIntoAReconnectFrame)
{
    // Reconnect sets code 28, the token at 260-261 and the user number little-endian from 268,
    // e.g. 70000 = 0x11170 gives 70 11 01 00 and 384 = 0x180 gives 80 01 00 00.
    struct Case {
        int32_t userNumber;
        std::array<uint8_t, 2> token;
        std::array<uint8_t, 4> numberBytes;
    } cases[] = {
        {70000, {0xAB, 0xCD}, {0x70, 0x11, 0x01, 0x00}},
        {384, {0, 1}, {0x80, 0x01, 0, 0}},
        {0, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        table.MyUserNumber = c.userNumber;
        link->EchoToken = c.token;
        StartReconnect(net);
        MessageFrame expected = *BuildLoginFrame(QStringLiteral("joe"), QStringLiteral("T1ck")).frame;
        expected[3] = 28;
        expected[260] = c.token[0];
        expected[261] = c.token[1];
        std::copy(c.numberBytes.begin(), c.numberBytes.end(), expected.begin() + 268);
        EXPECT_EQ(link->LoginFrame, expected) << c.userNumber;
    }
}

TEST_F(LoginTest, DirectReconnectKeepsWholeFramesAndDropsAPartialOne)
{
    link->Sysmsg = {QStringLiteral("old"), QStringLiteral("older")};
    link->RawMode = false;
    socket.state = SocketControl::kClosed;
    // A whole received frame, 100 bytes of a partial one and a queued keep-alive are in place
    // before the reconnect.
    Receive(Frame({{3, 9}}));
    AppendToRing(link->RecvRing, QByteArray(100, 'p'));
    MessageHeader keepAlive{24, 0, 1, 0, {}};
    SendCommand(*link, jobs, keepAlive);

    StartReconnect(net);

    // Only the whole frame survives, so the partial bytes cannot shift the new connection's frames
    // out of line.
    EXPECT_EQ(link->RecvRing.Unread(), kFrameSize);
    EXPECT_EQ(link->SendRing.Unread(), 0); // the keep-alive queued while the link was down is dropped
    EXPECT_EQ(socket.closes, 1);
    EXPECT_EQ(socket.connects, 1);
    EXPECT_TRUE(jobs.LoginPending);
    EXPECT_EQ(jobs.LoginTicks, 0);
    EXPECT_TRUE(link->RawMode);
    EXPECT_EQ(seams.ticker, (std::array<QString, 2>{QStringLiteral("正在重新连接服务器..."), QString()}));

    // The frames of the new connection line up after the kept frame.
    Receive(Frame({{3, 18}}));
    EXPECT_EQ(TakeFrame(link->RecvRing)[3], 9);
    EXPECT_EQ(TakeFrame(link->RecvRing)[3], 18);
}

// What the player did while the link was down waits in the send ring, in its order, through every
// try; only the keep-alives, which carry nothing, are dropped.
TEST_F(LoginTest, DirectReconnectKeepsThePlayersQueuedFramesInOrder)
{
    link->EchoToken = {0x2A, 0x17};
    MessageHeader discard{kCodeDiscard, 0, 1, 0, {0, 0, 0, 0x4011}};
    MessageHeader keepAlive{kCodeKeepAlive, 0, 1, 0, {}};
    MessageHeader peng{kCodeClaim, 0, 1, 0, {8, 0x2082, 0x2082, 0x2082}};
    for (MessageHeader* header : {&discard, &keepAlive, &peng, &keepAlive})
        SendCommand(*link, jobs, *header);

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        socket.state = SocketControl::kClosed; // the try before did not connect
        StartReconnect(net);
        ASSERT_EQ(link->SendRing.Unread(), 2 * kFrameSize);
        // A copy is read so the frames stay queued for the next attempt.
        ByteRing queued = link->SendRing;
        EXPECT_EQ(TakeFrame(queued), EncodeHeader(discard, link->EchoToken));
        EXPECT_EQ(TakeFrame(queued), EncodeHeader(peng, link->EchoToken));
    }
}

TEST_F(LoginTest, ProxyReconnectStartsTheHandshakeOnEmptyRings)
{
    link->settings.ProxyType = kProxyTypeSocks5;
    link->settings.ProxyHost = QStringLiteral("proxy.example");
    link->settings.ProxyPort = 1080;
    Receive(Frame({{3, 9}}));
    jobs.LoginPending = true;

    StartReconnect(net);

    // Through the proxy both rings empty, no login is pending and the handshake's first message
    // goes out; RawMode stays off and the frame already carries reconnect code 28.
    EXPECT_EQ(link->RecvRing.Unread(), 0);
    EXPECT_FALSE(jobs.LoginPending);
    EXPECT_EQ(socket.host, QStringLiteral("proxy.example"));
    EXPECT_EQ(socket.port, 1080);
    ASSERT_EQ(socket.sent.size(), 1u);
    EXPECT_EQ(socket.sent[0], QByteArray("\x05\x02\x00\x02", 4));
    EXPECT_FALSE(link->RawMode);
    EXPECT_EQ(link->LoginFrame[3], 28);
}

TEST_F(LoginTest, UnknownProxyTypeLeavesTheSocketClosed)
{
    link->settings.ProxyType = 3;
    StartReconnect(net);
    // A proxy type StartReconnect does not know closes the socket and opens nothing.
    EXPECT_EQ(socket.closes, 1);
    EXPECT_EQ(socket.connects, 0);
    EXPECT_FALSE(jobs.LoginPending);
}

TEST_F(LoginTest, ControllerCountsDownThenTriesEveryTick)
{
    // With connects never completing, the controller starts hidden with only the 1 s timer; its
    // tick hands over to the 3 s timer with countdown 1, each count tick makes one try, and a tick
    // that finds the socket connected stops and frees the controller.
    socket.stateAfterConnect = SocketControl::kConnecting;
    auto* controller = new frmReconnect(net);
    QPointer<frmReconnect> guard(controller);
    EXPECT_TRUE(controller->TimerReconnect.isActive());
    EXPECT_FALSE(controller->TimerCount.isActive());
    EXPECT_EQ(controller->TimerReconnect.interval(), 1000);
    EXPECT_EQ(controller->TimerCount.interval(), 3000);
    EXPECT_FALSE(controller->isVisible());

    controller->TimerReconnect_Timer();
    EXPECT_FALSE(controller->TimerReconnect.isActive());
    EXPECT_TRUE(controller->TimerCount.isActive());
    EXPECT_EQ(link->ReconnectCountdown, 1);

    controller->TimerCount_Timer();
    EXPECT_EQ(link->ReconnectAttempts, 1);
    EXPECT_EQ(socket.connects, 1);

    socket.state = SocketControl::kConnected; // a try went through
    controller->TimerCount_Timer();
    EXPECT_EQ(socket.connects, 1);
    EXPECT_FALSE(controller->TimerCount.isActive());
    // Deferred deletes are run so guard can show the controller freed itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(LoginTest, ControllerGivesUpAfter21TriesAndShowsTheNotice)
{
    // After 21 failed tries the next tick gives up: the hand is cleared without a leave frame, the
    // window minimised and cleared, the lobby restored and one notice shown.
    FakeLobby lobby(busDir.path(), kLobbyTitle);
    socket.stateAfterConnect = SocketControl::kConnecting;
    table.InGame = true;
    table.HandBegun = 1;
    QPointer<frmReconnect> controller = new frmReconnect(net);
    controller->TimerReconnect_Timer();
    for (int tick = 0; tick < 21; ++tick)
        controller->TimerCount_Timer();
    EXPECT_EQ(socket.connects, 21);
    EXPECT_TRUE(NoticeDialogs().empty());

    controller->TimerCount_Timer();
    EXPECT_EQ(socket.connects, 21);
    EXPECT_TRUE(socket.sent.empty()); // no leave frame
    EXPECT_FALSE(table.InGame);
    EXPECT_EQ(table.HandBegun, 0);
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.minimize")));
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.clearControls")));
    EXPECT_TRUE(seams.Logged(QStringLiteral("window.resetDisplay")));
    ASSERT_EQ(lobby.Received().size(), 1u);
    EXPECT_EQ(lobby.Received()[0].message, kSysCommand);
    EXPECT_EQ(lobby.Received()[0].wParam, kScRestore);

    std::vector<frmOtherExit*> notices = NoticeDialogs();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->Label1->text(), QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
    EXPECT_TRUE(notices[0]->isVisible());
    EXPECT_EQ(notices[0]->pos(), QPoint(460, 358)); // centred over the main window at (100, 50) 1040 x 796

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(controller.isNull()); // a later loss starts a fresh controller
}

TEST_F(LoginTest, ControllerEndsTheProgramWhenTheLobbyIsGoneAtTheGiveUp)
{
    socket.stateAfterConnect = SocketControl::kConnecting;
    auto controller = std::make_unique<frmReconnect>(net);
    // Starting at kMaxAttempts makes this tick the give-up; with no lobby to restore, the program
    // ends and no notice appears.
    link->ReconnectAttempts = frmReconnect::kMaxAttempts;
    controller->TimerCount_Timer();
    EXPECT_TRUE(platform.programEnd.ended());
    EXPECT_TRUE(NoticeDialogs().empty());
}
