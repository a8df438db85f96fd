/*
 * Tests the handling of log-in answers (code 18) and reconnect answers (code 29). Every log-in
 * answer first resets the stay that FillStay sets up: holds, held frames, hand counters, totals
 * and the keep-alive timer. It then branches on the result byte in the fourth value. Result 1
 * brings the client online, tells the lobby, and takes the turn time, timeout limit and any advert
 * address from the frame. Any other result tells the lobby and ends. A reconnect answer of 1
 * resumes sending, while 2 shuts the plug-in down and ends.
 */
#include "DispatchFixture.h"

#include "mainwindow/HotKeys.h"
#include "mainwindow/PropLinkState.h"
#include "net/SchedulerJobs.h"
#include "results/HandResults.h"

namespace {

// A table in the middle of a stay: holds, held plug-in frames, totals and counters all set.
void FillStay(Client& c)
{
    // Every value is set opposite to what the reset leaves, so each expectation in the accepted
    // and refused tests shows the reset ran.
    c.main.HoldSend129 = c.main.HoldSend386 = true;
    c.main.HeldFrame129[3] = 45;
    c.main.HeldFrame386[3] = 45;
    c.table.HandStartMark = c.table.HoldCmd21 = c.table.LoginInProgress = true;
    c.table.HandBegun = 1;
    c.table.HandNo = 7;
    c.table.StartEnabled = false;
    c.results->state.Totals = {1, 2, 3, 4};
    // The timer is stopped here so that the accepted answer can be seen restarting it.
    c.form->TimerKeepAlive.stop();
}

MessageFrame LoginAnswer(std::uint8_t result, std::uint8_t turn = 0, std::uint8_t timeouts = 0)
{
    // Value bytes are {timeouts, turn, 0, result}.
    return Frame(18, 0, {timeouts, turn, 0, result});
}

} // namespace

TEST_F(DispatchTest, AcceptedLoginStartsTheStayTellsTheLobbyAndTakesTheSettings)
{
    FillStay(*client);
    MarkLobby();
    Dispatch(LoginAnswer(1, 0x2B, 3));

    EXPECT_FALSE(Ended());
    // An accepted log-in sends exactly one lobby message, 0x303, and does not restore the lobby.
    EXPECT_EQ(LobbyMessagesSinceMark(), QStringList({"0x303"}));
    EXPECT_TRUE(table().Online);
    EXPECT_TRUE(table().ReconnectAllowed);
    // 0x2B keeps its low four bits, 0xB, so the turn time is 11 seconds.
    EXPECT_EQ(table().TurnSeconds, 11);
    EXPECT_EQ(table().TimeoutLimit, 3);
    EXPECT_EQ(link().Sysmsg[0], QStringLiteral("连接服务器成功！"));
    EXPECT_TRUE(link().Sysmsg[1].startsWith(QStringLiteral("欢迎进入Velmo麻将 ")));
    // every answer's own steps
    EXPECT_FALSE(client->main.HoldSend129 || client->main.HoldSend386);
    EXPECT_EQ(client->main.HeldFrame129, MessageFrame{});
    EXPECT_EQ(client->main.HeldFrame386, MessageFrame{});
    EXPECT_FALSE(table().HandStartMark || table().HoldCmd21 || table().LoginInProgress);
    EXPECT_EQ(table().HandBegun, 0);
    EXPECT_EQ(table().HandNo, 0);
    EXPECT_TRUE(table().StartEnabled);
    EXPECT_EQ(client->results->state.Totals, (std::array<double, 4>{}));
    EXPECT_TRUE(client->form->TimerKeepAlive.isActive());
}

TEST_F(DispatchTest, TurnTimeTakesTheLowFourBitsAndTheTimeoutLimitItsByte)
{
    struct Case {
        std::uint8_t turn, timeouts;
        int16_t seconds, limit;
    };
    // 0x10 has no low bits, giving 0, while 0x0F gives 15. A timeout byte of 255 is kept as 255 in
    // the 16-bit field.
    for (const Case& c : {Case{0x2B, 0, 11, 0}, Case{0x10, 255, 0, 255}, Case{0x0F, 1, 15, 1}}) {
        Dispatch(LoginAnswer(1, c.turn, c.timeouts));
        EXPECT_EQ(table().TurnSeconds, c.seconds) << int(c.turn);
        EXPECT_EQ(table().TimeoutLimit, c.limit) << int(c.timeouts);
    }
}

TEST_F(DispatchTest, ALoginAnswerWhileTheBossKeyHidesTheTableOutlivesTheRestore)
{
    Dispatch(LoginAnswer(1, 12));
    // F1 hides the table and sets TurnSeconds to 0 while it is hidden.
    Pic1_KeyDown(client->input->context, kKeyF1);
    ASSERT_EQ(table().TurnSeconds, 0);
    Dispatch(LoginAnswer(1, 5)); // a reconnect's log-in while the table is hidden
    // After the restore, the value from the log-in made during the hide, 5, wins over the 12 in
    // force before the hide.
    EndBossTurnSeconds(client->input->context);
    EXPECT_EQ(table().TurnSeconds, 5);
}

TEST_F(DispatchTest, AdvertAddressOfAnAcceptedLoginSetsTheShufflePage)
{
    WebPanels& web = client->input->web;
    web.ShufflePageUrl = QStringLiteral("kept");
    Dispatch(LoginAnswer(1));
    EXPECT_EQ(web.ShufflePageUrl, QStringLiteral("kept")); // no address: page and panel untouched
    EXPECT_TRUE(controls().WebBrowser1->isHidden());

    MessageFrame frame = LoginAnswer(1);
    // The address field starts at byte 16 and is 100 bytes long, so the byte at 116 is not read
    // into it.
    const QByteArray address(100, 'a');
    PutBytes(frame, 16, address);
    frame[116] = 'z'; // beyond the field
    Dispatch(frame);
    EXPECT_EQ(web.AdPage, QString(address));
    // The shuffle page is the advert address with ".gamead" appended. Only a non-empty address
    // sets it and shows the browser panel.
    EXPECT_EQ(web.ShufflePageUrl, QString(address) + QStringLiteral(".gamead"));
    EXPECT_FALSE(controls().WebBrowser1->isHidden());
    EXPECT_TRUE(table().Online);
}

TEST_F(DispatchTest, RefusedLoginTellsTheLobbyRestoresItAndEnds)
{
    struct Case {
        std::uint8_t result;
        QString line;
    };
    // Results 0, 3 and 255 all give the verification-error line. Only result 2 has its own text
    // about sitting down again in the lobby.
    for (const Case& c : {Case{0, QStringLiteral("验证错误，请重新登陆游戏！")}, Case{3, QStringLiteral("验证错误，请重新登陆游戏！")},
                          Case{255, QStringLiteral("验证错误，请重新登陆游戏！")},
                          Case{2, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")}}) {
        platform.programEnd.ends.clear();
        FillStay(*client);
        MarkLobby();
        Dispatch(LoginAnswer(c.result));
        // A refused log-in sends 0x16 to the lobby before restoring it.
        EXPECT_EQ(LobbyMessagesSinceMark(), QStringList({"0x16", "restore"})) << int(c.result);
        EXPECT_EQ(link().Sysmsg[0], c.line);
        EXPECT_TRUE(link().Sysmsg[1].isEmpty());
        EXPECT_TRUE(Ended());
        EXPECT_FALSE(table().Online);
        EXPECT_EQ(table().HandNo, 0); // the stay was reset before the branch
        EXPECT_EQ(client->results->state.Totals, (std::array<double, 4>{}));
    }
}

TEST_F(DispatchTest, AcceptedReconnectBringsTheClientOnlineAndSendsWhatWaited)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    link().EchoToken = {1, 2};
    // The reconnect answer is dispatched twice. Its token byte 9 differs from the stored echo
    // token, and the stored token stays {1, 2}.
    MessageFrame frame = Frame(29, 0, {0, 0, 0, 1});
    frame[kTokenOffset] = 9;
    Dispatch(frame);
    Dispatch(frame);
    EXPECT_TRUE(table().Online && table().Reconnected);
    EXPECT_TRUE(client->jobs.SendPending);
    EXPECT_EQ(link().Sysmsg[0], QStringLiteral("正在重连服务器，请等待...！"));
    EXPECT_EQ((std::array<std::uint8_t, 2>{1, 2}), link().EchoToken);
    // The second answer does not hide the props again, so the call is made only once.
    EXPECT_EQ(plugin.calls.count(QStringLiteral("InitShowNext 1")), 1); // the props hidden once a hand
    EXPECT_FALSE(Ended());
}

TEST_F(DispatchTest, RefusedReconnectShutsThePluginTellsThePlayerAndEnds)
{
    for (int16_t state : {kPropRunning, kPropStopped}) {
        platform.programEnd.ends.clear();
        platform.messageBoxes.shown.clear();
        ScriptedPropPlugin& plugin = Plugin(state);
        MarkLobby();
        Dispatch(Frame(29, 0, {0, 0, 0, 2}));
        // InitExit is called only when the plug-in state is positive, that is, running.
        EXPECT_EQ(plugin.calls.filter(QStringLiteral("InitExit")).size(), state > 0 ? 1 : 0);
        ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
        EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("重连服务器失败，退出后请重新入座！"));
        EXPECT_EQ(LobbyMessagesSinceMark(), QStringList({"restore"}));
        EXPECT_TRUE(Ended());
    }
}
