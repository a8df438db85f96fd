/*
 * Clicks and hovers the toolbar's buttons on an online table whose local seat and nickname the
 * fixture sets, then checks what each queues and shows. Covered are chat lines and their whisper
 * target, the once-per-hand ready frame and seat shuffle, and the return to the lobby after game
 * over. Dialog toggles are checked with their placement and plugin calls, along with the hide
 * button, the rules page, and hover pictures with tooltips. Queued frames are read from the send
 * ring through Queued and Header, and plugin calls through the scripted plugin RunPlugin installs.
 */
#include "InputFixture.h"

#include <QLabel>
#include <QLineEdit>

#include "mainwindow/Toolbar.h"
#include "mainwindow/WebPanels.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "net/frmExit.h"
#include "platform/GbkText.h"
#include "support/ShownToolTip.h"

namespace {

class ToolbarTest : public InputTest {
protected:
    ToolbarTest()
    {
        table().Online = true;
        table().SeatTable[0].SeatBit = kLocalSeatBit;
        link->PlayerInfo[0].Nickname = QStringLiteral("阿明");
    }
    // The tests use AnNiu 0 to send, 1 for talk, 2 to start, 3 for vosSet, 4 to hide, 5 for the
    // score, 6 for hero, 7 for rules and 8 to exit.
    ImageControl* Button(int i) { return controls().AnNiu[i]; }
    // The chat text of a queued chat frame.
    static QString ChatText(const MessageFrame& frame)
    {
        // The text starts at byte 16 and runs to its first NUL or 200 bytes, whichever comes
        // first; it is decoded as GBK.
        const auto* body = reinterpret_cast<const char*>(frame.data()) + 16;
        return DecodeGbk(QByteArray(body, static_cast<int>(qstrnlen(body, 200))));
    }
};

TEST_F(ToolbarTest, SendComposesTheChatLine)
{
    const QString whisper = QStringLiteral("你对小红说: ");
    // A line is sent only when text remains after trimming and after taking off the whisper
    // prefix, and the prefix counts only at the start of the trimmed box. target is the whisper
    // seat for a whisper and 0 otherwise.
    const struct {
        const char* what;
        QString prefix;
        QString box;
        QString sent;  // empty: nothing is sent
        int16_t target;
        QString builder; // chat's line builder that formed the line
    } cases[] = {
        {"an empty box", QString(), QString(), QString(), 0, QString()},
        {"only blanks", QString(), QStringLiteral("   "), QString(), 0, QString()},
        {"a plain line", QString(), QStringLiteral("你好"), QStringLiteral("阿明说道: 你好"), 0, QStringLiteral("chat.PublicLine")},
        {"a whisper", whisper, whisper + QStringLiteral("快点"), QStringLiteral("阿明对小红说: 快点"), 8, QStringLiteral("chat.WhisperLine")},
        {"only the whisper prefix", whisper, whisper, QString(), 0, QString()},
        {"the whisper prefix between blanks", whisper, QStringLiteral("  ") + whisper + QStringLiteral(" "), QString(), 0,
         QString()},
        {"the prefix further on is plain text", whisper, QStringLiteral("嗨") + whisper,
         QStringLiteral("阿明说道: 嗨") + whisper, 0, QStringLiteral("chat.PublicLine")},
    };
    for (const auto& c : cases) {
        link->SendRing = {};
        seams.log.clear();
        input.state.WhisperPrefix = c.prefix;
        // WhisperSeat is 8 in every case, but only a whisper carries it, as the frame's second
        // value.
        input.state.WhisperSeat = 8;
        controls().Chat->setText(c.box);
        Click(Button(0));
        const std::vector<MessageFrame> frames = Queued();
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(frames.empty()) << c.what;
            EXPECT_EQ(controls().Chat->text(), c.box) << c.what;
            EXPECT_EQ(input.state.WhisperPrefix, c.prefix) << c.what;
            continue;
        }
        ASSERT_EQ(frames.size(), 1u) << c.what;
        const MessageHeader header = Header(frames[0]);
        EXPECT_EQ(header.code, 19);
        EXPECT_EQ(header.seat, kLocalSeatBit);
        EXPECT_EQ(header.value, (std::array<int16_t, 4>{0, c.target, 0, 0})) << c.what;
        EXPECT_EQ(ChatText(frames[0]), c.sent) << c.what;
        // Exactly one line builder is logged, which tells whether the line went out public or as a
        // whisper.
        EXPECT_EQ(seams.log.filter(QStringLiteral("Line")), QStringList{c.builder}) << c.what;
        EXPECT_TRUE(controls().Chat->text().isEmpty());
        EXPECT_TRUE(input.state.WhisperPrefix.isEmpty());
        // A send clears the prefix but leaves the seat.
        EXPECT_EQ(input.state.WhisperSeat, 8);
    }
}

TEST_F(ToolbarTest, SendWorksForASpectatorWithoutARateLimit)
{
    // Three sends in a row all queue for a spectator.
    table().WatchMode = true;
    for (int i = 0; i < 3; ++i) {
        controls().Chat->setText(QStringLiteral("好"));
        Click(Button(0));
    }
    EXPECT_EQ(Queued().size(), 3u);
}

TEST_F(ToolbarTest, StartReadiesOncePerHand)
{
    table().RoundPrepared = false;
    table().ButtonLatch[2] = false; // offered again, as the table-members message leaves it
    Click(Button(2));

    ASSERT_EQ(Queued().size(), 1u);
    const MessageHeader ready = Header(Queued()[0]);
    EXPECT_EQ(ready.code, 16);
    EXPECT_EQ(ready.seat, kLocalSeatBit);
    EXPECT_EQ(ready.value, (std::array<int16_t, 4>{0, 0, 0, 1}));
    EXPECT_TRUE(table().ButtonLatch[2]);
    EXPECT_FALSE(table().StartEnabled);
    EXPECT_TRUE(table().RoundPrepared);
    // After readying, the start button shows picture 6, the OK mark shows and the start clock is
    // stopped.
    EXPECT_EQ(Button(2)->PictureId(), hand.ids.ButtonPics[6]);
    EXPECT_FALSE(controls().OK[0]->isHidden());
    EXPECT_FALSE(jobs.StartClockOn);

    // A second press while the score window shows only hides that window; the latch keeps it from
    // readying twice.
    seams.Window(seams.score, {640, 480})->show();
    Click(Button(2));
    EXPECT_EQ(Queued().size(), 1u) << "no second ready message";
    EXPECT_FALSE(seams.score->isVisible());
}

TEST_F(ToolbarTest, StartShowsTheSeatShuffleOnlyWhenTheServerSeatsAtRandom)
{
    for (const bool random : {false, true}) {
        link->SendRing = {};
        table().ButtonLatch[2] = false;
        table().ShufflePending = true;
        table().ShuffleOn = random;
        for (SeatRecord& seat : table().SeatTable)
            seat.SeatBit = 2;
        table().SeatTable[0].SeatBit = kLocalSeatBit;
        Click(Button(2));
        ASSERT_EQ(Queued().size(), 1u);
        EXPECT_EQ(Header(Queued()[0]).seat, kLocalSeatBit) << "the seat bits go only after the ready frame";
        EXPECT_EQ(table().Shuffling, random);
        EXPECT_EQ(table().ShufflePending, !random);
        EXPECT_EQ(input.web.ImgShuffle->isHidden(), !random);
        EXPECT_EQ(input.web.TimerShuffle.isActive(), random);
        // With random seating every other seat's bit is cleared, so seat 2 drops from 2 to 0.
        EXPECT_EQ(table().SeatTable[2].SeatBit, random ? 0 : 2);
    }
}

TEST_F(ToolbarTest, StartAfterTheGameIsOverClosesTheTableAndReturnsToTheLobby)
{
    // Each press closes the table and minimises; the program ends only when no lobby is left to
    // return to.
    for (const bool lobbyThere : {true, false}) {
        if (!lobbyThere)
            lobby.reset();
        table().GameOver = true;
        table().ButtonLatch[2] = true;
        table().HandNo = 3;
        netSeams.log.clear();
        Click(Button(2));
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(table().HandNo, 0) << "the table is closed";
        EXPECT_TRUE(netSeams.Logged(QStringLiteral("window.minimize")));
        EXPECT_EQ(hand.platform.programEnd.ended(), !lobbyThere);
    }
}

TEST_F(ToolbarTest, DialogButtonsToggleTheirWindowsAndTellARunningPlugin)
{
    ScriptedPropPlugin& plugin = RunPlugin();
    const struct {
        int button;
        std::unique_ptr<QWidget>* window;
    } cases[] = {{1, &seams.talk}, {3, &seams.vosSet}, {5, &seams.score}, {6, &seams.hero}};
    for (const auto& c : cases) {
        plugin.calls.clear();
        Click(Button(c.button));
        ASSERT_TRUE(*c.window && (*c.window)->isVisible()) << c.button;
        Click(Button(c.button));
        EXPECT_FALSE((*c.window)->isVisible()) << c.button;
        // Buttons 3, 5 and 6 tell a running plugin setbankstate 2 on opening and again on closing;
        // the talk button tells it nothing.
        const QStringList told = c.button == 1 ? QStringList{} : QStringList{QStringLiteral("setbankstate 2"),
                                                                               QStringLiteral("setbankstate 2")};
        EXPECT_EQ(plugin.calls, told) << c.button;
    }

    plugin.calls.clear();
    Click(Button(8));
    ASSERT_TRUE(input.state.ExitDialog && input.state.ExitDialog->isVisible());
    // The exit dialog stays on top of other windows.
    EXPECT_TRUE(input.state.ExitDialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Click(Button(8));
    EXPECT_FALSE(input.state.ExitDialog->isVisible());
    EXPECT_EQ(plugin.calls, (QStringList{QStringLiteral("setbankstate 2"), QStringLiteral("setbankstate 2")}));
}

TEST_F(ToolbarTest, DoubleClickIsOneClick)
{
    // A double click: press, release, the second press as a double click, release.
    Click(Button(1));
    Mouse(Button(1), QEvent::MouseButtonDblClick, Qt::LeftButton);
    Mouse(Button(1), QEvent::MouseButtonRelease, Qt::LeftButton);
    ASSERT_TRUE(seams.talk);
    EXPECT_TRUE(seams.talk->isVisible()) << "the second press of a double click does not toggle again";
    Click(Button(1));
    EXPECT_FALSE(seams.talk->isVisible()) << "a click after it toggles as usual";
}

TEST_F(ToolbarTest, NoPluginCallsWhileThePluginIsNotRunning)
{
    // RunPlugin(0) leaves the plugin in a state that is not running, so none of these buttons
    // calls it.
    ScriptedPropPlugin& plugin = RunPlugin(0);
    for (int button : {3, 5, 6, 8})
        Click(Button(button));
    EXPECT_TRUE(plugin.calls.isEmpty());
}

TEST_F(ToolbarTest, DialogsArePlacedOverTheTable)
{
    // The main window's frame of the recording seams: (100, 50), 1040 x 796; Pic1 at (0, 0), 1024 x 768.
    Click(Button(1));
    EXPECT_EQ(seams.talk->pos(), QPoint(100 + 307, 50 + 507)) << "0.3 and 0.66 of the table";
    Click(Button(3));
    EXPECT_EQ(seams.vosSet->pos(), QPoint(100 + 1024 - 242, 50 + 768 - 446)) << "1.1 and 1.35 of the dialog";
    Click(Button(6));
    EXPECT_EQ(seams.hero->pos(), QPoint(100 + 192, 50 + 191)) << "(1040 - 655) / 2, (796 - 0.91 x 454) / 2, halves to even";
    Click(Button(8));
    EXPECT_EQ(input.state.ExitDialog->pos(), QPoint(100 + 360, 50 + 308));
}

TEST_F(ToolbarTest, CurrentResultLoadsTheLastFinishedHand)
{
    const struct {
        bool running;
        QString loaded;
    } cases[] = {{true, QStringLiteral("results.LoadRoundRecord 2")}, {false, QStringLiteral("results.LoadRoundRecord 3")}};
    for (const auto& c : cases) {
        seams.log.clear();
        table().HandNo = 3;
        table().HandRunning = c.running;
        Click(Button(5));
        EXPECT_EQ(seams.log, QStringList{c.loaded});
        // The second press closes the score window before the next case.
        Click(Button(5));
    }
    table().HandNo = 0;
    table().HandRunning = false;
    seams.log.clear();
    Click(Button(5));
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("results.LoadRoundRecord 0")});
    EXPECT_TRUE(seams.score->isVisible()) << "shown with whatever it held";
}

TEST_F(ToolbarTest, ExitWarnsOnlyDuringAHandInPlayerMode)
{
    const struct {
        bool inGame;
        bool watching;
        bool warned;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        table().InGame = c.inGame;
        table().WatchMode = c.watching;
        Click(Button(8));
        ASSERT_TRUE(input.state.ExitDialog->isVisible());
        EXPECT_EQ(!input.state.ExitDialog->Label2->isHidden(), c.warned);
        Click(Button(8));
    }
}

TEST_F(ToolbarTest, HideButtonHidesTheTableAndKeepsTheTurnSeconds)
{
    table().TurnSeconds = 12;
    for (std::unique_ptr<QWidget>* window : {&seams.hero, &seams.score, &seams.talk, &seams.vosSet})
        seams.Window(*window, {200, 100})->show();
    Click(Button(4));
    EXPECT_TRUE(table().BossHidden);
    // The hide button keeps TurnSeconds at 12 and hides all four dialog windows.
    EXPECT_EQ(table().TurnSeconds, 12);
    EXPECT_TRUE(netSeams.Logged(QStringLiteral("window.minimize")));
    for (std::unique_ptr<QWidget>* window : {&seams.hero, &seams.score, &seams.talk, &seams.vosSet})
        EXPECT_FALSE((*window)->isVisible());
    EXPECT_EQ(lobby->Settle().back(), 0x112u) << "the lobby window is minimised";
}

TEST_F(ToolbarTest, RulesPageOpensInTheBrowserOnTheGameServersHost)
{
    // The page's host is the game server's host the fixture sets.
    Click(Button(7));
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("http://10.0.0.7/gameinfo/velmomj/index.php")));
}

TEST_F(ToolbarTest, HoverPictureOnceAndToolTipOnEveryMove)
{
    const struct {
        int button;
        int16_t handNo;
        bool startEnabled;
        int hoverPicture;
    } cases[] = {{0, 0, true, 1}, {1, 0, true, 3}, {2, 0, true, 5}, {2, 1, true, 7}, {2, 0, false, 7}, {8, 0, true, 19}};
    for (const auto& c : cases) {
        // ButtonHover is reset, so each case's move counts as the first.
        table().ButtonHover = {};
        table().HandNo = c.handNo;
        table().StartEnabled = c.startEnabled;
        MoveOver(Button(c.button));
        EXPECT_TRUE(table().ButtonHover[c.button]);
        EXPECT_EQ(Button(c.button)->PictureId(), hand.ids.ButtonPics[c.hoverPicture]) << c.button;
    }
    // A later move leaves the picture alone but sets the tip again.
    LoadResourcePicture(controls().pictures, *Button(8), hand.ids.ButtonPics[18]);
    Button(8)->setToolTip(QString());
    MoveOver(Button(8));
    EXPECT_EQ(Button(8)->PictureId(), hand.ids.ButtonPics[18]);
    EXPECT_EQ(ShownToolTip(*Button(8)), QStringLiteral("退出游戏"));
}

} // namespace
