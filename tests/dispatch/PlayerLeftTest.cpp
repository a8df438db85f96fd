/*
 * Tests the dispatcher on frames with code 21, naming a player who left, and code 23, naming a
 * ready player, both carrying the name at byte 16. A leaver is cleared from the table, the link
 * state and the seat's controls, and the start clock is armed or started. When the local account
 * leaves, or a spectator sees a leave, the dispatcher restores the lobby and ends the program
 * instead. Ready frames show seat marks and, after a played hand, prepare the next round.
 */
#include "DispatchFixture.h"

#include <QLabel>
#include <QRegularExpression>

#include "mainwindow/PropLinkState.h"
#include "net/SchedulerJobs.h"

namespace {

// Seat bit 2. The second value byte asks for the short clock. Byte 8 says how far the first name
// byte stands above the real one, so "cob" with 1 names "bob".
MessageFrame Left(const QByteArray& name, std::uint8_t shifted = 0, std::uint8_t shortClock = 0)
{
    MessageFrame frame = Frame(21, 2, {0, shortClock, 0, 0}, {{8, shifted}});
    PutBytes(frame, 16, name);
    return frame;
}

// The fourth value byte is the ready flag; with 0 no mark is shown.
MessageFrame Ready(const QByteArray& name, std::uint8_t ready = 1)
{
    MessageFrame frame = Frame(23, 0, {0, 0, 0, ready});
    PutBytes(frame, 16, name);
    return frame;
}

// "bob" sits at display seat 1 with his labels, avatar and ready mark shown.
class PlayerLeftTest : public DispatchTest {
protected:
    PlayerLeftTest()
    {
        table().SeatTable[1].SeatAccount = QStringLiteral("bob");
        link().PlayerInfo[1].Nickname = QStringLiteral("Bob");
        link().PlayerInfo[1].Account = QStringLiteral("bob");
        controls().Nid[1]->setText(QStringLiteral("[] Bob"));
        controls().Cash[1]->setText(QStringLiteral("1金币"));
        controls().Tou[1]->SetPicture(QPixmap(4, 4), 191);
        controls().OK[1]->show();
        table().PlayersSeen = 3;
        // These are set so the leave can be seen to clear InGame and RoundPrepared;
        // TableUpdateIdle being true makes the leave start the clock at once.
        table().TableUpdateIdle = table().InGame = table().RoundPrepared = true;
    }
};

} // namespace

TEST_F(PlayerLeftTest, ASeatedPlayerLeavingEmptiesTheSeatUnnumbersTheTableAndStartsTheClock)
{
    // Stopped so the last check proves that the leave itself restarts the keep-alive.
    client->form->TimerKeepAlive.stop();
    Dispatch(Left("bob"));
    EXPECT_TRUE(controls().OK[1]->isHidden());
    EXPECT_FALSE(controls().Tou[1]->HasPicture());
    EXPECT_TRUE(controls().Nid[1]->text().isEmpty() && controls().Cash[1]->text().isEmpty());
    EXPECT_TRUE(table().SeatTable[1].SeatAccount.isEmpty());
    EXPECT_TRUE(link().PlayerInfo[1].Nickname.isEmpty());
    // The message ends with a time of day whose fields may have one or two digits, so only its
    // shape is matched.
    EXPECT_TRUE(link().Sysmsg[0].contains(QRegularExpression(QStringLiteral("^Bob退出了游戏 \\d{1,2}:\\d{1,2}:\\d{1,2}$"))))
        << link().Sysmsg[0].toStdString();
    EXPECT_EQ(table().PlayersSeen, 2);
    for (const SeatRecord& seat : table().SeatTable)
        EXPECT_EQ(seat.SeatBit, 0);
    EXPECT_FALSE(table().InGame || table().RoundPrepared);
    EXPECT_TRUE(client->jobs.StartClockOn);
    EXPECT_EQ(table().Countdown, 15);
    EXPECT_EQ(controls().Number->text(), QStringLiteral("15"));
    EXPECT_TRUE(table().TableUpdateIdle);
    EXPECT_TRUE(client->form->TimerKeepAlive.isActive());
    EXPECT_FALSE(Ended());
}

TEST_F(PlayerLeftTest, TheStartClockRunsTenSecondsOnRequestOneUnderTheBossKeyAndOnlyOnceArmed)
{
    struct Case {
        std::uint8_t shortClock;
        bool bossHidden;
        int seconds;
    };
    // A short-clock request gives 10 seconds; BossHidden gives 1 second whether or not the short
    // clock was asked for.
    for (const Case& c : {Case{1, false, 10}, Case{0, true, 1}, Case{1, true, 1}}) {
        table().TableUpdateIdle = true;
        table().BossHidden = c.bossHidden;
        Dispatch(Left("nobody", 0, c.shortClock));
        EXPECT_EQ(table().Countdown, c.seconds);
    }
    // Disarmed by a ready phase: the next message only arms again.
    table().TableUpdateIdle = false;
    // With TableUpdateIdle false the frame only sets it again, leaving the start clock off and
    // InGame as it was.
    client->jobs.StartClockOn = false;
    table().InGame = true;
    Dispatch(Left("nobody"));
    EXPECT_FALSE(client->jobs.StartClockOn);
    EXPECT_TRUE(table().InGame);
    EXPECT_TRUE(table().TableUpdateIdle);
}

TEST_F(PlayerLeftTest, TheFirstNameByteMayStandOneAbove)
{
    Dispatch(Left("cob", 1)); // byte 16 'c' shifted: "bob"
    EXPECT_TRUE(table().SeatTable[1].SeatAccount.isEmpty());

    table().SeatTable[2].SeatAccount = QStringLiteral("cob");
    Dispatch(Left("cob", 0));
    EXPECT_TRUE(table().SeatTable[2].SeatAccount.isEmpty());

    // A name of no character names nobody, not even an empty local account.
    table().SeatTable[0].SeatAccount.clear();
    // The single byte shifted down by one leaves an empty name, which must not match the empty
    // local account and end the program.
    Dispatch(Left(QByteArray("\x01", 1), 1));
    EXPECT_FALSE(Ended());
}

TEST_F(PlayerLeftTest, TheLocalPlayerNamedRestoresTheLobbyAndEndsTheProgramAtOnce)
{
    MarkLobby();
    // Seat 0's account is "alice", as the ready test's mark on seat 0 shows. The program ends with
    // only a lobby "restore", and bob stays seated.
    Dispatch(Left("alice"));
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(table().SeatTable[1].SeatAccount.isEmpty());
    EXPECT_EQ(LobbyMessagesSinceMark(), QStringList{QStringLiteral("restore")});
}

TEST_F(PlayerLeftTest, ASpectatorRemovesThePlayerStartsNoClockRestoresTheLobbyAndEnds)
{
    table().WatchMode = true;
    client->jobs.StartClockOn = false;
    MarkLobby();
    Dispatch(Left("bob"));
    EXPECT_TRUE(table().SeatTable[1].SeatAccount.isEmpty());
    EXPECT_FALSE(client->jobs.StartClockOn);
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("有用户退出，旁观结束！"));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(LobbyMessagesSinceMark(), QStringList{QStringLiteral("restore")});
}

TEST_F(PlayerLeftTest, ARunningPluginHearsOfTheLeaverAndRestartsAfterAHandStarted)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    table().HandBegun = 1;
    table().HandStartMark = true;
    // With a hand begun, the plug-in clears display seat 1, gets a state record for each of seats
    // 1 to 3 and is initialised again; HandStartMark is then cleared.
    Dispatch(Left("bob"));
    EXPECT_EQ(plugin.calls, QStringList({"ClearUser 1", "rec_state 2 0 1", "rec_state 2 0 2", "rec_state 2 0 3",
                                         "Ainit dudovu.xml"}));
    EXPECT_FALSE(table().HandStartMark);
    for (int s = 1; s <= 3; ++s)
        EXPECT_FALSE(controls().Tou[s]->isHidden());
}

TEST_F(PlayerLeftTest, TheLeaversWealthFactorGoesFromTheDisplay)
{
    table().WealthDouble = true;
    table().WealthFactor = {200, 20, 300, 0};
    // Seat 1's 20 is zeroed, and the label shows 200 although seat 2 holds 300.
    Dispatch(Left("bob"));
    EXPECT_EQ(table().WealthFactor[1], 0);
    EXPECT_EQ(controls().lbwealth->text(), QStringLiteral("200"));
    EXPECT_FALSE(controls().lbwealth->isHidden());
}

TEST_F(PlayerLeftTest, ReadyMessagesMarkNamedSeatsWithANameLabel)
{
    controls().OK[1]->hide();
    controls().Nid[0]->setText(QStringLiteral("[] Alice"));
    Dispatch(Ready("bob"));
    Dispatch(Ready("alice"));
    EXPECT_FALSE(controls().OK[1]->isHidden());
    EXPECT_FALSE(controls().OK[0]->isHidden());

    table().SeatTable[2].SeatAccount = QStringLiteral("carol"); // no name label: no mark
    Dispatch(Ready("carol"));
    EXPECT_TRUE(controls().OK[2]->isHidden());

    controls().OK[3]->hide();
    table().SeatTable[3].SeatAccount = QStringLiteral("dave");
    controls().Nid[3]->setText(QStringLiteral("[] Dave"));
    Dispatch(Ready("dave", 0));
    EXPECT_TRUE(controls().OK[3]->isHidden());
}

TEST_F(PlayerLeftTest, TheThreeOthersReadyAfterAPlayedHandPrepareTheNextOne)
{
    for (int s = 1; s <= 3; ++s)
        controls().OK[s]->show();
    table().RoundPrepared = false;
    table().HandBegun = 0;
    Dispatch(Ready("nobody", 0));
    EXPECT_FALSE(table().RoundPrepared); // no hand played yet

    table().HandBegun = 1;
    table().SetupCounter = 3;
    // After a played hand the same frame prepares the round, zeroes HandBegun and SetupCounter,
    // and gives button 2 picture 6 of ButtonPics.
    Dispatch(Ready("nobody", 0));
    EXPECT_TRUE(table().RoundPrepared);
    EXPECT_EQ(table().HandBegun, 0);
    EXPECT_EQ(table().SetupCounter, 0);
    EXPECT_EQ(controls().AnNiu[2]->PictureId(), client->ids.ButtonPics[6]);
}
