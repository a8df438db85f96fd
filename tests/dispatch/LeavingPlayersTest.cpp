/*
 * Tests the handling of seat-state frames (code 16). The mask byte holds the seat bits still
 * present, and the last value byte gives the kind: 1 when players have left, 3 when players are
 * short of gold. The fixture seats four players around the local one before each test, and
 * SeatCleared and NoticeText read back what the dispatcher changed. Outcomes differ by who is
 * missing: others only, the local seat, or a spectator's view. A missing local seat or a spectator
 * ends the program after restoring the lobby. A gold shortage of others is only reported, while
 * the local player's shortage clears the table and closes the socket without ending.
 */
#include "DispatchFixture.h"

#include <QLabel>
#include <QRegularExpression>

#include "mainwindow/PropLinkState.h"
#include "net/SchedulerJobs.h"
#include "platform/SocketControl.h"
#include "platform/SongFont.h"
#include "platform/WebPanel.h"

namespace {

// A full table around "alice" (seat bit 4): relative seats 1, 2, 3 hold "bob" (bit 2), "carol"
// (bit 1) and "dave" (bit 8), each with a name, gold, level, avatar and ready mark shown.
class LeavingTest : public DispatchTest {
protected:
    LeavingTest() { SeatEveryone(); }

    // Tests that loop over cases call this again to refill seats that the previous case cleared.
    // PlayersSeen counts the three other players only.
    void SeatEveryone()
    {
        const char* nicknames[] = {"Alice", "Bob", "Carol", "Dave"};
        const char* accounts[] = {"alice", "bob", "carol", "dave"};
        for (int s = 0; s < 4; ++s) {
            link().PlayerInfo[s].Nickname = QString::fromLatin1(nicknames[s]);
            link().PlayerInfo[s].Account = QString::fromLatin1(accounts[s]);
            link().PlayerInfo[s].Gold = 100;
            table().SeatTable[s].SeatAccount = QString::fromLatin1(accounts[s]);
            controls().Nid[s]->setText(QStringLiteral("name"));
            controls().Cash[s]->setText(QStringLiteral("100金币"));
            controls().Level[s]->setText(QStringLiteral("level"));
            controls().Tou[s]->SetPicture(QPixmap(4, 4), 191);
            controls().OK[s]->show();
        }
        table().PlayersSeen = 3;
        table().InGame = table().RoundPrepared = true;
        client->jobs.StartClockOn = true;
    }

    // A cleared seat loses its name, gold, level, avatar, ready mark and seat account.
    // PlayerInfo's account stays set, which is why the last term expects it to be non-empty.
    bool SeatCleared(int s)
    {
        return controls().OK[s]->isHidden() && !controls().Tou[s]->HasPicture() && controls().Nid[s]->text().isEmpty()
            && controls().Cash[s]->text().isEmpty() && controls().Level[s]->text().isEmpty()
            && table().SeatTable[s].SeatAccount.isEmpty() && link().PlayerInfo[s].Nickname.isEmpty()
            && link().PlayerInfo[s].Gold == 0 && !link().PlayerInfo[s].Account.isEmpty();
    }
    QString NoticeText()
    {
        // Returns an empty string when no leaving notice window was opened.
        frmOtherExit* notice = client->dispatcher->state.Notice;
        return notice ? notice->Label1->text() : QString();
    }
};

// Value bytes are {0, roomSwitch, 0, kind}. The room switch only matters when the local player
// lacks gold.
MessageFrame SeatState(std::uint8_t mask, std::uint8_t kind, std::uint8_t roomSwitch = 0)
{
    return Frame(16, mask, {0, roomSwitch, 0, kind});
}

// The system line ends in an h:m:s clock with one or two digits per field.
const QRegularExpression kClock(QStringLiteral("\\d{1,2}:\\d{1,2}:\\d{1,2}$"));

} // namespace

TEST_F(LeavingTest, EveryoneStillThereChangesNothing)
{
    // Mask 15 holds all four seat bits, so no one is missing.
    Dispatch(SeatState(15, 1));
    EXPECT_TRUE(client->jobs.StartClockOn && table().InGame);
    EXPECT_FALSE(table().CountdownSuppress);
    EXPECT_FALSE(SeatCleared(1));
}

TEST_F(LeavingTest, PlayersWhoLeftAreReportedAndTheOtherSeatsCleared)
{
    struct Case {
        std::uint8_t mask;
        QString names;
        int seen;
    };
    // Mask 13 is 8|4|1, so only bob (bit 2) is gone and PlayersSeen drops from 3 to 2. Mask 5 is
    // 4|1, so bob and dave are gone, listed as "Bob,Dave," with each name followed by a comma.
    for (const Case& c : {Case{13, QStringLiteral("Bob,"), 2}, Case{5, QStringLiteral("Bob,Dave,"), 1}}) {
        SeatEveryone();
        Dispatch(SeatState(c.mask, 1));
        // The seven characters after the names are the leaving phrase plus one space, and the
        // clock comes after them.
        EXPECT_EQ(link().Sysmsg[0].left(c.names.size() + 7), c.names + QStringLiteral("退出了游戏！ "));
        EXPECT_TRUE(link().Sysmsg[0].contains(kClock));
        EXPECT_EQ(link().Sysmsg[1], c.names + QStringLiteral("请退出重新开始游戏."));
        EXPECT_EQ(NoticeText(), QStringLiteral("玩家") + c.names + QStringLiteral("退出了游戏！游戏结束！"));
        EXPECT_EQ(table().PlayersSeen, c.seen);
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(SeatCleared(s)) << s;
        EXPECT_FALSE(client->jobs.StartClockOn || table().InGame || table().RoundPrepared);
        EXPECT_TRUE(table().CountdownSuppress);
        // Other players leaving clears the table and suppresses the countdown but does not end the
        // program.
        EXPECT_FALSE(Ended());
    }
}

TEST_F(LeavingTest, TheLocalSeatGoneRestoresTheLobbyAndEndsTheProgramAtOnce)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    MarkLobby();
    // Mask 9 keeps only bits 8 and 1. Because the local bit is missing, the program ends at once:
    // the plug-in exits, the socket closes, no notice opens and the seats are left uncleared.
    Dispatch(SeatState(static_cast<std::uint8_t>(15 - 4 - 2), 1)); // bits 4 and 2 gone, 4 the highest
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(plugin.calls.contains(QStringLiteral("InitExit 0")));
    EXPECT_GE(socket->closes, 1);
    EXPECT_EQ(client->dispatcher->state.Notice, nullptr);
    EXPECT_FALSE(SeatCleared(1));
    EXPECT_TRUE(LobbyMessagesSinceMark().contains(QStringLiteral("restore")));
}

TEST_F(LeavingTest, ASpectatorIsToldWhenPlayersGoRestoresTheLobbyAndEnds)
{
    table().WatchMode = true;
    // Kinds 1 and 3 behave the same for a spectator: one message box, then the lobby is restored
    // as the last lobby message and the program ends.
    for (std::uint8_t kind : {1, 3}) {
        platform.programEnd.ends.clear();
        platform.messageBoxes.shown.clear();
        MarkLobby();
        Dispatch(SeatState(13, kind));
        ASSERT_EQ(platform.messageBoxes.shown.size(), 1u) << int(kind);
        EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("有用户退出，旁观结束！"));
        EXPECT_TRUE(Ended());
        const QStringList lobbyMessages = LobbyMessagesSinceMark();
        EXPECT_TRUE(!lobbyMessages.isEmpty() && lobbyMessages.last() == QStringLiteral("restore")) << int(kind);
    }
}

TEST_F(LeavingTest, OthersShortOfGoldAreOnlyReported)
{
    struct Case {
        std::uint8_t mask;
        QString line;
    };
    // The clear bits of the mask name the players who are short of gold. Mask 15 names no one, so
    // the line has no name. Mask 4 names carol, bob and dave, joined by full-width commas.
    for (const Case& c : {Case{15, QStringLiteral("玩家金币不够，退出游戏！")},
                          Case{13, QStringLiteral("玩家Bob金币不够，退出游戏！")},
                          Case{4, QStringLiteral("玩家Carol，Bob，Dave金币不够，退出游戏！")}}) {
        SeatEveryone();
        client->input->web.ImgShuffle->show();
        table().ShufflePending = true;
        Dispatch(SeatState(c.mask, 3));
        EXPECT_EQ(link().Sysmsg[0], c.line);
        EXPECT_TRUE(table().CountdownSuppress);
        // A shortage among others stops the start clock and any pending shuffle, and hides the
        // shuffle picture. GameOver stays false, and both the seats and PlayersSeen are kept.
        EXPECT_FALSE(client->jobs.StartClockOn || table().InGame || table().RoundPrepared || table().ShufflePending);
        EXPECT_TRUE(client->input->web.ImgShuffle->isHidden());
        EXPECT_FALSE(table().GameOver);
        EXPECT_EQ(NoticeText(), QString());
        EXPECT_FALSE(SeatCleared(1));
        EXPECT_EQ(table().PlayersSeen, 3);
    }
}

TEST_F(LeavingTest, TheLocalPlayerShortOfGoldLeavesTheTable)
{
    struct Case {
        std::uint8_t roomSwitch;
        QString notice;
    };
    // The room switch picks the notice: 4 gives the change-room text and 11 the relief text. Both
    // leave the table with the same steps.
    for (const Case& c : {Case{4, QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")},
                          Case{11, QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！")}}) {
        SeatEveryone();
        ScriptedPropPlugin& plugin = Plugin(kPropRunning);
        // These flags are set beforehand so the test can check that the local shortage clears
        // every one of them.
        table().ReconnectAllowed = client->jobs.LinkWatchOn = client->jobs.LoginPending = true;
        socket->state = SocketControl::kConnected;
        const size_t sentBefore = socket->sent.size();
        Dispatch(SeatState(8, 3, c.roomSwitch)); // alice (4), carol (1) and bob (2) lack gold
        EXPECT_EQ(NoticeText(), c.notice);
        EXPECT_TRUE(table().GameOver);
        EXPECT_TRUE(plugin.calls.contains(QStringLiteral("InitExit 0")));
        EXPECT_FALSE(table().ReconnectAllowed || client->jobs.LinkWatchOn || client->jobs.LoginPending);
        EXPECT_EQ(socket->state, SocketControl::kClosed);
        // The socket is closed before any leave frame could be written, so the sent count does not
        // change.
        EXPECT_EQ(socket->sent.size(), sentBefore); // no leave frame on a closed socket
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(SeatCleared(s)) << s;
        EXPECT_EQ(table().PlayersSeen, 0);
        // The seat clearing runs after the shortage line is written, so Sysmsg[0] ends up empty.
        EXPECT_TRUE(link().Sysmsg[0].isEmpty()); // the seat clearing wiped the shortage line
        EXPECT_FALSE(Ended());
    }
}

TEST_F(LeavingTest, AResultStillDueShutsThePluginDownAfterItInstead)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    // With a result still due, the plug-in shutdown is deferred to after the result through
    // PropExitAtEnd. The three other seats are still cleared from the plug-in one by one.
    table().prop.PropAfterResult = 1;
    Dispatch(SeatState(11, 3)); // alice lacks gold
    EXPECT_TRUE(table().prop.PropExitAtEnd);
    EXPECT_FALSE(plugin.calls.contains(QStringLiteral("InitExit 0")));
    EXPECT_EQ(plugin.calls.filter(QStringLiteral("ClearUser")),
              QStringList({"ClearUser 1", "ClearUser 2", "ClearUser 3"}));
}

TEST_F(LeavingTest, TheWealthDisplayKeepsOnlyTheLocalFactorWhenTheLocalPlayerLeaves)
{
    // When the local player leaves, only factor 0 is kept and shown, with font size 12.
    table().WealthFactor = {300, 20, 40, 50};
    Dispatch(SeatState(11, 3));
    EXPECT_EQ(table().WealthFactor, (std::array<int32_t, 4>{300, 0, 0, 0}));
    EXPECT_EQ(controls().lbwealth->text(), QStringLiteral("300"));
    EXPECT_EQ(controls().lbwealth->font().pixelSize(), FontPixels(12));
    EXPECT_FALSE(controls().lbwealth->isHidden() || controls().Imgwealth->isHidden());

    SeatEveryone();
    // A local factor of 0 hides both the wealth label and its picture.
    table().WealthFactor = {0, 20, 40, 50};
    controls().lbwealth->show();
    Dispatch(SeatState(11, 3));
    EXPECT_TRUE(controls().lbwealth->isHidden() && controls().Imgwealth->isHidden());
}
