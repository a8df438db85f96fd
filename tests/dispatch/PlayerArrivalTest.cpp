/*
 * Tests the handling of user-info frames (code 20), built by UserInfo from a Player whose fields
 * sit at fixed byte offsets. The seat byte picks the path. Byte 15 fills the local record in seat
 * 0. The local bit 4 arriving again only takes the wealth factor and reports the kept record to
 * the plug-in. Bits 2, 1 and 8 fill relative seats 1 to 3, and 0 takes the next free display seat.
 * Each arrival updates the seat labels, avatar, result sheet, plug-in calls and wealth display.
 * The fourth set-up frame draws the seats and deals voices, and a spectator buffers frames until
 * four have come in.
 */
#include "DispatchFixture.h"

#include <QLabel>

#include <set>

#include "mainwindow/PropLinkState.h"
#include "model/ResourceIds.h"
#include "platform/SongFont.h"
#include "results/HandResults.h"
#include "sound/SoundPlayer.h"
#include "sound/VosSet.h"
#include "spectator/SpectatorView.h"

namespace {

// The defaults describe a male player with 1000 gold, not ready, no wealth factor, no doubling and
// props allowed.
struct Player {
    QByteArray nickname = "Nick";
    QByteArray account = "acct";
    QByteArray avatar = "m3";
    std::uint8_t sex = 1;
    std::uint64_t gold = 1000;
    std::uint8_t ready = 0;
    std::uint32_t wealth = 0;
    std::uint8_t diceDouble = 0;
    std::uint8_t propsOff = 0;
};

// Byte offsets: nickname 16, avatar 48, sex 64, gold 96 (8 bytes), account 168, ready 208, wealth
// 234 (4 bytes), doubling 238, props-off 255.
MessageFrame UserInfo(std::uint8_t seat, const Player& p)
{
    MessageFrame frame = Frame(20, seat);
    PutBytes(frame, 16, p.nickname);
    PutBytes(frame, 48, p.avatar);
    frame[64] = p.sex;
    PutNumber(frame, 96, p.gold, 8);
    PutBytes(frame, 168, p.account);
    frame[208] = p.ready;
    PutNumber(frame, 234, p.wealth, 4);
    frame[238] = p.diceDouble;
    frame[255] = p.propsOff;
    return frame;
}

} // namespace

TEST_F(DispatchTest, TheOwnRecordFillsSeatZeroAndReleasesTheStartButton)
{
    table().ButtonLatch[2] = true;
    table().GameOver = true;
    Player me;
    me.nickname = "Alice";
    me.account = "alice";
    me.avatar = "w2";
    me.ready = 1;
    // Seat byte 15 is the local record. Avatar "w2" maps to picture index 11, one past w1's 10.
    Dispatch(UserInfo(15, me));
    EXPECT_FALSE(table().ButtonLatch[2] || table().GameOver);
    EXPECT_EQ(link().PlayerInfo[0].Nickname, QStringLiteral("Alice"));
    EXPECT_EQ(table().SeatTable[0].SeatAccount, QStringLiteral("alice"));
    EXPECT_EQ(controls().Nid[0]->text(), QStringLiteral("[] Alice"));
    EXPECT_EQ(controls().Cash[0]->text(), QStringLiteral("1000金币"));
    EXPECT_EQ(controls().Tou[0]->PictureId(), client->ids.AvatarPics[11]);
    EXPECT_FALSE(controls().OK[0]->isHidden());
    EXPECT_EQ(client->results->state.ResultSeats[0].name, QStringLiteral("Alice"));
    EXPECT_EQ(client->results->state.ResultSeats[0].PicIndex, QStringLiteral("11"));

    // The local seat bit later: the record stays, only the local wealth factor is taken.
    Player again = me;
    again.nickname = "Other";
    again.wealth = 30;
    // The same local bit again keeps the stored nickname "Alice" and takes only the wealth factor,
    // 30, which the wealth label then shows.
    Dispatch(UserInfo(4, again));
    EXPECT_EQ(link().PlayerInfo[0].Nickname, QStringLiteral("Alice"));
    EXPECT_EQ(table().WealthFactor[0], 30);
    EXPECT_EQ(controls().lbwealth->text(), QStringLiteral("30"));
    EXPECT_FALSE(controls().lbwealth->isHidden());
}

// The local seat bit again passes the kept record to the plug-in as relative seat 0, without the
// state call that other players get; a player without gold is not passed on.
TEST_F(DispatchTest, TheLocalSeatBitAgainPassesTheKeptRecordToThePlugin)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    client->main.Prop_swicth = 1;
    Player me;
    me.nickname = "Alice";
    me.account = "alice";
    Dispatch(UserInfo(15, me));
    plugin.calls.clear();
    controls().Tou[0]->show();
    controls().Tou[0]->setEnabled(true);

    Player again = me;
    again.nickname = "Other";
    // The plug-in gets the kept record, so the arguments start with Alice, not Other, followed by
    // seat bit 4 and relative seat 0.
    Dispatch(UserInfo(4, again));
    EXPECT_EQ(plugin.calls, QStringList({"SetUserinfo 0"}));
    EXPECT_TRUE(plugin.userArguments.startsWith(QStringLiteral("Alice alice 4 0 "))) << plugin.userArguments.toStdString();
    EXPECT_TRUE(controls().Tou[0]->isHidden());
    EXPECT_FALSE(controls().Tou[0]->isEnabled());

    plugin.calls.clear();
    link().PlayerInfo[0].Gold = 0;
    controls().Tou[0]->show();
    // With zero gold in the kept record, the plug-in is not called and the avatar stays visible.
    Dispatch(UserInfo(4, again));
    EXPECT_TRUE(plugin.calls.isEmpty());
    EXPECT_FALSE(controls().Tou[0]->isHidden());
}

// A wealth factor that does not fit the signed 32-bit field ends the handling by the dispatcher's
// rule, whether it comes with another player or with the local seat bit again.
TEST_F(DispatchTest, ArrivalWealthFactorsBeyondThirtyOneBitsRestoreTheLobbyAndEnd)
{
    for (std::uint8_t seat : {std::uint8_t{2}, std::uint8_t{4}}) {
        platform.programEnd.ends.clear();
        MarkLobby();
        Player p;
        // 0x80000000 is one past the largest signed 32-bit value, so the frame takes the
        // lobby-restore-and-end path.
        p.wealth = 0x80000000u;
        Dispatch(UserInfo(seat, p));
        EXPECT_TRUE(Ended()) << int(seat);
        EXPECT_EQ(LobbyMessagesSinceMark(), QStringList({"restore"})) << int(seat);
    }
}

TEST_F(DispatchTest, AvatarCodesPickTheirPictures)
{
    struct Case {
        const char* code;
        int index;
    };
    // m1 to m10 map to 0 to 9 and w1 to w10 to 10 to 19. An out-of-range number falls back to the
    // first picture of its set (m11→0, w11→10), and an empty code gives 0.
    for (const Case& c : {Case{"m3", 2}, Case{"m10", 9}, Case{"m11", 0}, Case{"w1", 10}, Case{"w10", 19},
                          Case{"w11", 10}, Case{"", 0}}) {
        Player p;
        p.avatar = c.code;
        Dispatch(UserInfo(2, p));
        EXPECT_EQ(controls().Tou[1]->PictureId(), client->ids.AvatarPics[c.index]) << c.code;
        EXPECT_EQ(client->results->state.ResultSeats[1].PicIndex, QString::number(c.index)) << c.code;
    }
}

TEST_F(DispatchTest, UnnumberedPlayersTakeTheFirstFreeDisplaySeats)
{
    controls().Nid[1]->setText(QStringLiteral("taken"));
    table().RoundPrepared = false;
    Player p;
    p.account = "first";
    // A seat byte of 0 places players in display seats 1, 2 and 3 in arrival order. The third
    // arrival brings PlayersSeen to 3, prepares the round and posts the 15-second notice.
    Dispatch(UserInfo(0, p)); // the first goes to seat 1 even though its label is not empty
    EXPECT_EQ(table().SeatTable[1].SeatAccount, QStringLiteral("first"));
    controls().Nid[2]->clear();
    controls().Nid[3]->clear();
    p.account = "second";
    Dispatch(UserInfo(0, p));
    EXPECT_EQ(table().SeatTable[2].SeatAccount, QStringLiteral("second"));
    EXPECT_FALSE(table().RoundPrepared);
    p.account = "third";
    Dispatch(UserInfo(0, p));
    EXPECT_EQ(table().SeatTable[3].SeatAccount, QStringLiteral("third"));
    EXPECT_EQ(table().PlayersSeen, 3);
    EXPECT_TRUE(table().RoundPrepared);
    EXPECT_EQ(link().Sysmsg[0], QStringLiteral("游戏将在15秒内开始"));

    // Every display seat taken: the player has nowhere to show and nothing changes.
    p.account = "fourth";
    // With seats 1 to 3 taken, the fourth unnumbered player changes nothing and does not end the
    // program.
    Dispatch(UserInfo(0, p));
    EXPECT_EQ(table().PlayersSeen, 3);
    EXPECT_FALSE(Ended());
}

TEST_F(DispatchTest, AReadyByteOtherThanOneLeavesTheMarkAsItWas)
{
    controls().OK[1]->show();
    Player p;
    p.ready = 2;
    // Ready byte 2 neither shows nor hides the mark; only 1 affects it.
    Dispatch(UserInfo(2, p));
    EXPECT_FALSE(controls().OK[1]->isHidden());
    controls().OK[1]->hide();
    Dispatch(UserInfo(2, p));
    EXPECT_TRUE(controls().OK[1]->isHidden());
}

TEST_F(DispatchTest, ThePluginHearsOfPlayersWithGoldAndPropsOffDisallowIt)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    client->main.Prop_swicth = 1;
    Player rich;
    Dispatch(UserInfo(2, rich));
    // Seat bit 2 is relative seat 1, so the plug-in hears SetUserinfo 1 followed by a state call,
    // and that seat's avatar is hidden and disabled.
    EXPECT_EQ(plugin.calls, QStringList({"SetUserinfo 1", "rec_state 2 1 1"}));
    EXPECT_TRUE(controls().Tou[1]->isHidden());
    EXPECT_FALSE(controls().Tou[1]->isEnabled());

    plugin.calls.clear();
    Player poor;
    poor.gold = 0;
    controls().Tou[3]->show();
    // A player with zero gold is not passed to the plug-in, and that player's avatar (seat bit 8,
    // display seat 3) stays visible.
    Dispatch(UserInfo(8, poor));
    EXPECT_TRUE(plugin.calls.isEmpty());
    EXPECT_FALSE(controls().Tou[3]->isHidden());

    Player propsOff;
    propsOff.propsOff = 1;
    Dispatch(UserInfo(1, propsOff));
    // Once props-off sets the not-allowed state, a later player with props allowed does not move
    // the state back.
    EXPECT_EQ(client->input->prop.Prop_GameDllState, kPropNotAllowed);
    Dispatch(UserInfo(1, rich)); // props allowed again, but the plug-in is started only from state 0
    EXPECT_EQ(client->input->prop.Prop_GameDllState, kPropNotAllowed);
}

TEST_F(DispatchTest, TheWealthDisplayShowsTheSmallestFactorAndHidesForAZeroOne)
{
    table().WealthFactor = {0, 0, 50, 0};
    Player p;
    p.wealth = 120;
    p.diceDouble = 1;
    // The new factor goes to index 1, and the label shows the smallest non-zero factor, 50 of 120
    // and 50, at size 18.
    Dispatch(UserInfo(2, p));
    EXPECT_EQ(table().WealthFactor[1], 120);
    EXPECT_TRUE(table().WealthDouble);
    EXPECT_EQ(controls().lbwealth->text(), QStringLiteral("50"));
    EXPECT_EQ(controls().lbwealth->font().pixelSize(), FontPixels(18));
    for (QLabel* caption : controls().lbfont)
        EXPECT_FALSE(caption->isHidden());

    table().WealthFactor = {0, 0, 150, 0};
    // With 150 in the other seat, 120 is now the smallest and shows at size 13.
    Dispatch(UserInfo(2, p));
    EXPECT_EQ(controls().lbwealth->text(), QStringLiteral("120"));
    EXPECT_EQ(controls().lbwealth->font().pixelSize(), FontPixels(13));

    p.wealth = 0;
    p.diceDouble = 0;
    // A zero factor from the arriving player hides the display even though 150 remains.
    // WealthDouble is not cleared by a zero doubling byte.
    Dispatch(UserInfo(2, p));
    EXPECT_TRUE(controls().lbwealth->isHidden() && controls().Imgwealth->isHidden());
    EXPECT_TRUE(controls().lbfont[0]->isHidden());
    EXPECT_FALSE(controls().lbfont[1]->isHidden());
    EXPECT_TRUE(table().WealthDouble);
}

TEST_F(DispatchTest, TheFourthSetUpFrameDrawsTheSeatsAndGivesEachSexDistinctVoices)
{
    struct Case {
        std::array<std::uint8_t, 4> sexes;
    };
    // The sex patterns cover all male, all female and mixed tables.
    for (const Case& c : {Case{{0, 0, 0, 0}}, Case{{1, 1, 1, 1}}, Case{{0, 1, 0, 1}}}) {
        table().SeatDrawPending = true;
        table().SetupCounter = 0;
        table().RoundPrepared = true;
        // Seat byte 15 gives the local record, so the four frames fill relative seats 0 to 3.
        const std::uint8_t seats[] = {15, 2, 1, 8};
        for (int s = 0; s < 4; ++s) {
            Player p;
            p.sex = c.sexes[s];
            Dispatch(UserInfo(seats[s], p));
        }
        EXPECT_FALSE(table().SeatDrawPending);
        // The counter starts at 0 and reads 5 after the four frames.
        EXPECT_EQ(table().SetupCounter, 5);
        std::array<std::set<QString>, 2> styles;
        for (int s = 0; s < 4; ++s) {
            const PlayerRecord& player = link().PlayerInfo[s];
            EXPECT_EQ(player.VoiceSet, QStringLiteral("27"));
            EXPECT_TRUE(QStringList({"10", "20", "30", "40"}).contains(player.VoiceStyle)) << player.VoiceStyle.toStdString();
            // Sex 0 gives voice sex 2 and sex 1 gives 3. Each style is saved per seat and never
            // repeated within one sex.
            EXPECT_EQ(player.VoiceSex, c.sexes[s] == 0 ? 2 : 3);
            EXPECT_EQ(table().SavedVoiceStyle[s], player.VoiceStyle);
            EXPECT_TRUE(styles[c.sexes[s]].insert(player.VoiceStyle).second) << "a style given twice";
        }
    }
}

TEST_F(DispatchTest, ASpectatorBuildsTheTableFromFourFramesAndSkipsAFifth)
{
    table().WatchMode = true;
    const std::uint8_t seats[] = {4, 2, 1, 8};
    // Only the first three frames are sent here. Each clears GameOver but is buffered rather than
    // shown.
    for (int i = 0; i < 3; ++i) {
        table().GameOver = true;
        Player p;
        Dispatch(UserInfo(seats[i], p));
        EXPECT_FALSE(table().GameOver);
    }
    for (QLabel* name : controls().Nid)
        EXPECT_TRUE(name->text().isEmpty()); // only buffered so far
    // The third buffered frame reads 20 at byte 3, matching the user-info code it was built with.
    EXPECT_EQ(client->spectator->state.MemberFrames[2][3], 20);
    Player last;
    last.nickname = "Last";
    // The fourth frame draws the buffered seats along with its own.
    Dispatch(UserInfo(8, last));
    EXPECT_EQ(controls().Nid[3]->text(), QStringLiteral("[] Last"));

    MarkLobby();
    Player fifth;
    fifth.nickname = "Fifth";
    // A fifth frame after the table is built is ignored: the label keeps "Last", the lobby hears
    // nothing and the program does not end.
    Dispatch(UserInfo(8, fifth));
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(LobbyMessagesSinceMark().isEmpty());
    EXPECT_EQ(controls().Nid[3]->text(), QStringLiteral("[] Last"));
}

TEST_F(DispatchTest, TheSeatDrawGivesEverySeatTheVoiceSetTheVoiceSwitchChose)
{
    client->linkSeams.sound = client->sound.get();
    client->sound->InitSoundFiles();
    for (const QString& set : {QStringLiteral("00"), QStringLiteral("27")}) {
        // Each click flips the voice switch, so the first pass expects set "00" and the second
        // "27" for every seat.
        static_cast<VosSet*>(client->sound->VosSet())->Command2_Click(3); // the voice switch
        table().SeatDrawPending = true;
        table().SetupCounter = 0;
        const std::uint8_t seats[] = {15, 2, 1, 8};
        for (std::uint8_t bit : seats)
            Dispatch(UserInfo(bit, Player{}));
        for (const PlayerRecord& player : link().PlayerInfo)
            EXPECT_EQ(player.VoiceSet, set);
    }
}
