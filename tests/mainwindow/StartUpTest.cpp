/*
 * Runs the client's start-up from a '$'-separated line against a fake screen, socket, lobby and
 * window bus. It checks what a good line leaves connected and shown, and each way start-up is
 * refused with one warning box and an ended program. Ordering is checked too: the connect request
 * goes out before the sound device is made, and the proxy greeting only after it. Other cases
 * cover the window frame and scale chosen per screen size, the single-instance lock and bus
 * folder, a leftover round record, the caption switch, proxy kinds and an orderly close.
 */
#include "support/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include "mainwindow/MainForm.h"
#include "mainwindow/WindowFrame.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "platform/SongFont.h"
#include "platform/WindowBus.h"
#include "support/BusFolderStates.h"

namespace {

// True when any recorded lobby message is the system command carrying kRestore; order and repeats
// don't matter.
bool Restored(const std::vector<FakeLobby::Message>& messages)
{
    for (const FakeLobby::Message& m : messages) {
        if (m.message == kSysCommand && m.wParam == kRestore)
            return true;
    }
    return false;
}

TEST_F(ClientTest, DirectStartConnectsShowsTheTableAndHooksTheLobby)
{
    // The fields run account, credential, server host, server port, then the table location, as
    // the checks below show for each.
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$10.1.2.3$40000$上海市徐汇区华山路$"), {1280, 1024}));
    EXPECT_FALSE(Ended());

    EXPECT_EQ(socket->host, "10.1.2.3");
    EXPECT_EQ(socket->port, 40000); // a port above 32767 is a port like any other
    EXPECT_EQ(socket->connects, 1);
    EXPECT_TRUE(client->form->TimerBong.isActive());
    EXPECT_TRUE(client->jobs.LoginPending);
    EXPECT_EQ(client->jobs.LoginTicks, 0);
    EXPECT_TRUE(client->link->RawMode);

    const LinkState& link = *client->link;
    // The login frame holds its code at byte 3, a 1 at byte 14, the account from byte 16 and the
    // credential from byte 32.
    EXPECT_EQ(link.LoginFrame[3], 18);
    EXPECT_EQ(link.LoginFrame[14], 1);
    EXPECT_EQ(link.LoginFrame[16], 'a');
    EXPECT_EQ(link.LoginFrame[32], 't');
    EXPECT_EQ(link.settings.LobbyTitle, kLobbyTitle);
    EXPECT_EQ(client->table.SeatTable[0].SeatAccount, "alice");
    EXPECT_EQ(client->main.PropUser, "alice");
    EXPECT_EQ(client->main.PropPass, "ticket");
    EXPECT_EQ(client->table.TurnSeconds, 8);
    EXPECT_EQ(client->table.LastDiscardImage, -1);

    TableControls& controls = client->form->table;
    EXPECT_EQ(controls.Location->text(), QStringLiteral("上海市徐汇区华山路"));
    EXPECT_EQ(controls.Sysmsg[0]->item(0)->text(), QStringLiteral("正在连接服务器..."));
    EXPECT_TRUE(client->form->isVisible());
    EXPECT_NE(controls.MJ_Image[111], nullptr); // the table controls are complete
    // The first five sound calls are the device being made, a sound stopped, a sound file played
    // and the volume set.
    EXPECT_EQ(seams->log.mid(0, 5), (QStringList{"InitSoundFiles", "InitDirectSound", "StopSound", "PlaySoundFile 1 1",
                                                 "SetSoundVolume 3000"}));

    EXPECT_TRUE(Restored(lobby->Received()));
    // The lobby's messages now reach the window under its caption.
    EXPECT_TRUE(WindowBus(busDir.path()).FindWindow(QStringLiteral("Velmo麻将")));
}

// What the sound device finds made when it is made at start-up.
struct StartUpProbe final : MainSoundSeam {
    // Set by each test before Load. InitDirectSound reads through it, so it must not be left null.
    const FakeSocket* socket = nullptr;
    // Stays -1 (and sentBefore 0) until InitDirectSound runs; it then holds the socket's connect
    // count at that moment.
    int connectsBefore = -1;
    size_t sentBefore = 0;
    // Every other override does nothing, and music reports off, so the probe only records the
    // moment the device is made.
    bool MusicOn() override { return false; }
    void InitSoundFiles() override {}
    void InitDirectSound() override
    {
        connectsBefore = socket->connects;
        sentBefore = socket->sent.size();
    }
    void StopSound() override {}
    void StopMusic() override {}
    void PlaySoundFile(int, bool) override {}
    void SetSoundVolume(int) override {}
};

TEST_F(ClientTest, TheConnectRequestGoesOutBeforeTheSoundDeviceIsMadeAndTheProxyIsAwaitedAfterIt)
{
    struct Case {
        const char* line;
        size_t sentAfter; // the proxy's greeting, once its connection is there
    };
    // The direct line sends nothing; the proxy line sends exactly one message, the greeting.
    // Because the probe saw zero sent, that greeting left after the sound device was made.
    const Case cases[] = {
        {"a$t$127.0.0.1$1$", 0},
        {"a$t$10.0.0.1$8000$loc$5$127.0.0.1$1080$u$p$", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NewClient();
        StartUpProbe probe;
        probe.socket = socket;
        // The probe replaces the sound seam before Load, so start-up makes its device through the
        // probe.
        client->seams.sound = &probe;
        ASSERT_TRUE(Load(QString::fromUtf8(c.line), {1280, 1024}));
        EXPECT_EQ(probe.connectsBefore, 1);
        EXPECT_EQ(probe.sentBefore, 0u);
        EXPECT_EQ(socket->sent.size(), c.sentAfter);
    }
}

TEST_F(ClientTest, WindowFrameAndScaleForTheScreen)
{
    struct Case {
        QSize screen;
        QRect window;
        QRect pic1;
        bool frame;
        float scale;
    };
    // At 1280 × 1024 the 1040 × 796 frame fits, with Pic1 inside it at (8, 20). At 1280 × 720 the
    // height is cut to 720 and Pic1 moves to the top. At 1024 × 768 and below no frame is made and
    // the table fills the screen. Both scaled cases use 0.78125, which is 800 / 1024.
    const Case cases[] = {
        {{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, true, 1.0f},
        {{1280, 720}, {0, 0, 1040, 720}, {8, 0, 1024, 720}, true, 0.78125f},
        {{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, false, 1.0f},
        {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, false, 0.78125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        NewClient();
        ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$"), c.screen));
        EXPECT_EQ(client->form->geometry(), c.window);
        EXPECT_TRUE(client->form->windowFlags() & Qt::FramelessWindowHint);
        TableControls& controls = client->form->table;
        EXPECT_EQ(controls.Pic1->geometry(), c.pic1);
        EXPECT_EQ(client->frame != nullptr, c.frame);
        EXPECT_EQ(client->table.ScaleX, c.scale);
        EXPECT_EQ(client->table.ScaleY, c.scale);
        // Only the scaled cases check these positions and this font size.
        if (c.scale < 1.0f) {
            EXPECT_EQ(controls.Host->pos(), QPoint(6, 192));
            EXPECT_EQ(controls.Zhuang->pos(), QPoint(45, 192));
            EXPECT_EQ(controls.Sysmsg[0]->font().pixelSize(), FontPixels(8.0));
        }
        if (client->frame) {
            // The frame lies behind the table area.
            const QObjectList& children = client->form->children();
            // Qt paints later siblings over earlier ones, so a lower index means the frame is
            // drawn under Pic1.
            EXPECT_LT(children.indexOf(client->frame), children.indexOf(controls.Pic1));
        }
    }
}

TEST_F(ClientTest, LocationFontFollowsTheTextAndTheScale)
{
    // The location has eleven characters. Its pixel size depends on the screen: 8 at 800 × 600 and
    // 10 at 1024 × 768.
    ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$一二三四五六七八九十一$"), {800, 600}));
    EXPECT_EQ(client->form->table.Location->font().pixelSize(), FontPixels(8));
    NewClient();
    ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$一二三四五六七八九十一$"), {1024, 768}));
    EXPECT_EQ(client->form->table.Location->font().pixelSize(), FontPixels(10)) << "the design's 12 points less 2";
}

TEST_F(ClientTest, StartUpFailures)
{
    struct Case {
        const char* line;
        const char* message; // the start of the message shown
        bool lobbyRestored;
    };
    // Cases include a port past 65535, a port that is not a number, a negative proxy port, a
    // 20-character account against a limit of 16, an account with characters outside the allowed
    // set, and a bad spectator line. Only the blank line fails before the lobby is restored, and
    // no case connects.
    const Case cases[] = {
        {"   ", "本游戏需从游戏大厅中启动！", false},
        {"a$t$h$70000$", "启动参数第4项（服务器端口）", true},
        {"a$t$h$port$", "启动参数第4项（服务器端口）", true},
        {"a$t$h$8000$l$0$p$-5$", "启动参数第8项（代理端口）", true},
        {"aaaaaaaaaabbbbbbbbbb$t$h$8000$", "帐号超过16个字符", true},
        {"张三$t$h$8000$", "帐号或登录凭证含有无效字符", true},
        {"carol$t$h$8000$l$42$x", "观战玩家编号无效", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NewClient();
        StartLobby(); // a fresh record of the lobby's messages
        platform.messageBoxes.shown.clear();
        // Cleared for each case, so Ended() and the one-message check see only this case's
        // start-up.
        platform.programEnd.ends.clear();
        EXPECT_FALSE(Load(QString::fromUtf8(c.line)));
        EXPECT_TRUE(Ended());
        ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
        EXPECT_TRUE(platform.messageBoxes.shown[0].first.startsWith(QString::fromUtf8(c.message)))
            << platform.messageBoxes.shown[0].first.toStdString();
        EXPECT_EQ(platform.messageBoxes.shown[0].second, QStringLiteral("警告"));
        EXPECT_EQ(socket->connects, 0);
        EXPECT_EQ(Restored(lobby->Received()), c.lobbyRestored);
    }
}

TEST_F(ClientTest, SecondCopyIsRefused)
{
    // A lock held here stands for a copy already running; Load must then fail without looking up
    // the lobby.
    InstanceLock first(busDir.path());
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_FALSE(Load(QStringLiteral("a$t$127.0.0.1$1$")));
    EXPECT_TRUE(Ended());
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(platform.messageBoxes.shown[0].first, QStringLiteral("Velmo麻将游戏已经运行！"));
    EXPECT_FALSE(Restored(lobby->Received())); // never looked up with an empty title
}

// The window bus's folder is checked before the lock is taken or anything listens: a folder of the
// user's own is used (made when missing, narrowed to 0700 when looser); anything else ends the
// start-up with a message naming the folder and saying why, and nothing is made where it leads.
TEST_F(ClientTest, TheBusFolderIsUsedOnlyWhenItIsAFolderOfTheUsersOwn)
{
    // all is false when not every folder case could be run, and the test then ends as skipped with
    // kNotRoot's text instead of passing.
    const bool all = ForEachBusFolderCase([&](const BusFolderCase& c, const QString& folder, const QString& scratch) {
        NewClient(folder);
        platform.messageBoxes.shown.clear();
        platform.programEnd.ends.clear();
        // Load's result is not checked, because an accepted folder still lets start-up stop later,
        // when it looks for the lobby.
        Load(QStringLiteral("a$t$127.0.0.1$1$"));
        if (c.outcome == BusFolderCase::Refused) {
            EXPECT_TRUE(Ended());
            ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
            const QString& message = platform.messageBoxes.shown[0].first;
            EXPECT_TRUE(message.contains(QStringLiteral("“%1”").arg(folder))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.clientReason))) << message.toStdString();
            EXPECT_EQ(socket->connects, 0);
            // LeftAsItWas compares what the folder path leads to against the case's scratch copy.
            EXPECT_TRUE(LeftAsItWas(c, scratch));
        } else {
            // No lobby listens in this folder: the start-up goes on until it looks for the lobby.
            EXPECT_TRUE(platform.messageBoxes.shown.empty());
            EXPECT_EQ(Rights(folder), 0700u);
            EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/velmo-table.lock")).isFile());
        }
    });
    if (!all)
        GTEST_SKIP() << kNotRoot;
}

TEST_F(ClientTest, ARoundRecordLeftByAnEarlierRunIsRemovedOnlyByTheInstanceThatRuns)
{
    // The same record is checked twice: first while another copy holds the lock, then once the
    // lock is free.
    const QString record = QDir(programDir.path()).filePath(QStringLiteral("info.dv"));
    auto leaveRecord = [&] {
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[1]\nname0=old table\n");
    };
    {
        leaveRecord();
        InstanceLock running(busDir.path());
        ASSERT_TRUE(running.TryAcquire());
        EXPECT_FALSE(Load(QStringLiteral("a$t$127.0.0.1$1$")));
        EXPECT_TRUE(QFile::exists(record)) << "the running copy's table keeps its record";
    }
    // running was destroyed at the block's end and released the lock, so this copy starts and
    // removes the record.
    NewClient();
    EXPECT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$")));
    EXPECT_FALSE(QFile::exists(record));
}

TEST_F(ClientTest, CaptionSwitchTakesTitleAndCaptionFromTheLine)
{
    StopLobby();
    StartLobby(QStringLiteral("我的大厅"));
    // Eleventh field 1: the lobby title and window caption come from the next two fields. The
    // lobby was restarted under that title so it can still be found.
    ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$loc$0$$0$$$1$我的大厅$我的桌子$")));
    EXPECT_TRUE(Restored(lobby->Received()));
    EXPECT_EQ(client->form->windowTitle(), QStringLiteral("我的桌子"));
    EXPECT_EQ(client->table.TurnSeconds, 1);
    EXPECT_TRUE(WindowBus(busDir.path()).FindWindow(QStringLiteral("我的桌子")));
}

TEST_F(ClientTest, ACaptionThatAnotherWindowHoldsEndsTheStartUpWithAMessage)
{
    StopLobby();
    StartLobby(QStringLiteral("我的大厅"));
    // Here the caption equals the lobby's own title, which a window already holds. The lobby is
    // still restored before the refusal.
    EXPECT_FALSE(Load(QStringLiteral("a$t$127.0.0.1$1$loc$0$$0$$$1$我的大厅$我的大厅$")));
    EXPECT_TRUE(Ended());
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1u);
    EXPECT_TRUE(platform.messageBoxes.shown[0].first.contains(QStringLiteral("“我的大厅”")))
        << platform.messageBoxes.shown[0].first.toStdString();
    EXPECT_EQ(platform.messageBoxes.shown[0].second, QStringLiteral("警告"));
    EXPECT_TRUE(Restored(lobby->Received()));
}

TEST_F(ClientTest, WithoutTheSwitchTheLobbyIsTheUsualOne)
{
    // Eleventh field 0: the two names after it are ignored, so the usual title and turn seconds
    // stay.
    ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$loc$0$$0$$$0$我的大厅$我的桌子$")));
    EXPECT_TRUE(Restored(lobby->Received()));
    EXPECT_EQ(client->link->settings.LobbyTitle, kLobbyTitle);
    EXPECT_EQ(client->table.TurnSeconds, 8);
}

TEST_F(ClientTest, LobbyGoneAtStartUpEndsTheProgram)
{
    StopLobby();
    // With no lobby listening, Load fails and the program ends.
    EXPECT_FALSE(Load(QStringLiteral("a$t$127.0.0.1$1$")));
    EXPECT_TRUE(Ended());
}

TEST_F(ClientTest, SpectatorAndOtherConnectionKinds)
{
    // A sixth field after the location is taken as the spectator's user number.
    ASSERT_TRUE(Load(QStringLiteral("carol$t$10.0.0.1$8000$上海$42")));
    EXPECT_TRUE(client->table.WatchMode);
    EXPECT_EQ(client->link->PlayerInfo[0].UserNumber, 42.0);
    EXPECT_EQ(socket->connects, 1); // a spectator always connects directly
}

TEST_F(ClientTest, UnknownProxyTypeStartsNoConnection)
{
    // Proxy type 7 is one the start-up does not handle. Load still succeeds, but nothing connects,
    // the scheduler stays off and no login waits.
    ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$loc$7$")));
    EXPECT_EQ(socket->connects, 0);
    EXPECT_FALSE(client->form->TimerBong.isActive());
    EXPECT_FALSE(client->jobs.LoginPending);
}

TEST_F(ClientTest, ProxyStartGreetsTheProxy)
{
    // Proxy type 5 connects to the proxy's host and port from fields 7 and 8 instead of the
    // server's. Raw mode is off, so the login is not yet pending.
    ASSERT_TRUE(Load(QStringLiteral("a$t$10.0.0.1$8000$loc$5$127.0.0.1$1080$u$p$")));
    EXPECT_EQ(socket->host, "127.0.0.1");
    EXPECT_EQ(socket->port, 1080);
    EXPECT_FALSE(client->link->RawMode);
    EXPECT_FALSE(client->jobs.LoginPending);
    ASSERT_EQ(socket->sent.size(), 1u);
    EXPECT_EQ(socket->sent[0], QByteArray::fromHex("05020002"));
}

TEST_F(ClientTest, UnloadStopsSoundPluginAndLobbyMessages)
{
    ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$")));
    // Under this plugin state the close path calls ExitProp with it, as the log below shows.
    linkSeams->gameDllState = 1;
    seams->log.clear();
    client->form->close(); // closing the window is the orderly way out
    // Music is stopped before sound.
    EXPECT_EQ(seams->log, (QStringList{"StopMusic", "StopSound"}));
    EXPECT_EQ(linkSeams->log, QStringList{"ExitProp 1"});
    EXPECT_FALSE(WindowBus(busDir.path()).FindWindow(QStringLiteral("Velmo麻将")));
}

} // namespace
