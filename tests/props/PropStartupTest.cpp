/*
 * Checks the prop plug-in's life cycle in PropHost. InitProp's state depends on being online, on
 * the library file, on the object being made and on its Initdll answer. The other tests cover
 * ExitProp and restarting, HideProps once per hand, and SetUserinfo. They also cover which host
 * calls reach the plug-in in each state, PropHandOver, and the bank button's hover picture. Most
 * tests start with Run so that only the later calls are recorded.
 */
#include <QDir>
#include <QFile>
#include <QLabel>

#include "PropFixture.h"
#include "mainwindow/InputState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "net/LinkState.h"
#include "props/PropStartup.h"

namespace {

using PropStartupTest = PropTest;

TEST_F(PropStartupTest, StartsOnlyOnlineWithTheLibraryAndTriesAgainWhenTheObjectWasNotMadeOrDeclined)
{
    struct Case {
        const char* name;
        bool online;
        bool library;
        bool objectMade;   // the plug-in object can be made
        bool starts;       // its Initdll answers true
        int16_t state;
        bool objectKept;
    };
    const Case cases[] = {
        {"offline", false, true, true, true, kPropNotAllowed, false},
        {"no library", true, false, true, true, kPropNotAllowed, false},
        {"object not made yet", true, true, false, true, kPropStopped, false},
        {"plug-in declines", true, true, true, false, kPropStopped, false},
        {"starts", true, true, true, true, kPropRunning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshClient();
        // The library file from an earlier case is removed so that each case sets up its own.
        QFile::remove(PropPluginLibraryPath());
        if (c.library)
            PrepareStart();
        client->table.Online = c.online;
        // Without nextPlugin the factory fails, and the host's creation fails with it.
        if (!c.objectMade)
            nextPlugin.reset();
        else
            nextPlugin->initAnswer = c.starts;

        // A start succeeds and turns the pump on only for a positive state, which among these
        // cases is only kPropRunning.
        EXPECT_EQ(host().InitProp(), c.state > 0);
        EXPECT_EQ(prop().Prop_GameDllState, c.state);
        EXPECT_EQ(prop().PropPumpOn, c.state > 0);
        // A declining object is not kept, so the next InitProp makes a fresh one.
        EXPECT_EQ(prop().PropDll != nullptr, c.objectKept);
        EXPECT_TRUE(client->input->state.KeyPreview) << "keys reach the window first whatever the outcome";
        EXPECT_TRUE(client->form->table.Bank->isVisibleTo(client->form->table.Pic1));
    }
}

TEST_F(PropStartupTest, AnObjectNotMadeAtFirstIsMadeWithTheNextPlayersInformation)
{
    PrepareStart();
    // Holding the plug-in aside makes the first creation fail and leaves the state at
    // kPropStopped.
    auto later = std::move(nextPlugin);
    EXPECT_FALSE(host().InitProp());
    EXPECT_EQ(prop().Prop_GameDllState, kPropStopped);

    nextPlugin = std::move(later);
    EXPECT_TRUE(host().InitProp());
    EXPECT_EQ(prop().Prop_GameDllState, kPropRunning);
    // Once made, the object is asked Initdll and then GetBaoInfo.
    EXPECT_EQ(plugin->calls, (QStringList{QStringLiteral("Initdll"), QStringLiteral("GetBaoInfo")}));
}

TEST_F(PropStartupTest, StartsWithTheAccountAndTheScaleAndMakesTheBoxesWhenOffered)
{
    client->main.PropUser = QStringLiteral("alice");
    client->main.PropPass = QStringLiteral("ticket");
    client->main.PropInitArg = 7;
    client->table.ScaleY = 0.78125f;
    Run(PropBoxLayout{});

    // PropUser, PropPass and PropInitArg appear in the space-separated argument line, among fixed
    // words.
    EXPECT_EQ(plugin->initArguments, QStringLiteral("alice ticket DLL dudovu 2 7"));
    EXPECT_EQ(prop().Prop_GameDllState, kPropRunningWithBoxes);
    // Every prop box is made, hidden and disabled.
    for (int k = 0; k < kPropBoxCount; ++k) {
        ImageControl* box = host().state.ImgProp[k];
        ASSERT_NE(box, nullptr) << k;
        EXPECT_TRUE(box->isHidden()) << k;
        EXPECT_FALSE(box->isEnabled()) << k;
    }
}

TEST_F(PropStartupTest, AShutDownPlugInIsStartedAgainWithoutMakingANewObject)
{
    Run();
    host().ExitProp(0);
    ASSERT_EQ(prop().Prop_GameDllState, kPropStopped);
    EXPECT_TRUE(host().InitProp());
    // The kept object is started again, so the factory is still called only once.
    EXPECT_EQ(pluginsMade, 1);
    EXPECT_EQ(prop().Prop_GameDllState, kPropRunning);
}

TEST_F(PropStartupTest, ExitTellsThePluginAndTakesTheRoundOffTheTableButKeepsTheObject)
{
    Run(PropBoxLayout{});
    prop().BoxCountdownOn = true;
    host().state.PropAnimOn = true;
    host().TimerProp.start(1000);
    host().state.ImgProp[3]->show();
    label().setText(QStringLiteral("prize"));
    label().show();

    host().ExitProp(1);

    // ExitProp passes its argument to the plug-in's InitExit.
    EXPECT_EQ(PluginCalls(), QStringList{QStringLiteral("InitExit 1")});
    EXPECT_EQ(prop().Prop_GameDllState, kPropStopped);
    EXPECT_FALSE(prop().PropPumpOn);
    EXPECT_FALSE(prop().BoxCountdownOn);
    EXPECT_FALSE(host().state.PropAnimOn);
    EXPECT_FALSE(host().TimerProp.isActive());
    EXPECT_NE(prop().PropDll, nullptr);
    // Boxes 1 onwards are removed, while box 0 is only hidden.
    for (int k = 1; k < kPropBoxCount; ++k)
        EXPECT_EQ(host().state.ImgProp[k], nullptr) << k;
    EXPECT_TRUE(host().state.ImgProp[0]->isHidden());
    EXPECT_TRUE(label().isHidden());
    EXPECT_TRUE(label().text().isEmpty());

    plugin->calls.clear();
    host().ExitProp(0);
    // A stopped plug-in gets no second InitExit.
    EXPECT_TRUE(plugin->calls.isEmpty()) << "a stopped plug-in is not shut down twice";
}

TEST_F(PropStartupTest, PropsAreHiddenOncePerHandAndTheScoreListsEmptied)
{
    Run(PropBoxLayout{});
    host().state.ImgProp[2]->show();
    host().state.ImgProp[2]->setEnabled(true);
    label().setText(QStringLiteral("label"));
    label().show();
    // Prop_Score and PropResultText are filled so the test can check that they are emptied.
    prop().Prop_Score = {5, 0, 0, 0};
    prop().PropResultText = {QStringLiteral("a"), {}, {}, {}};

    host().HideProps();
    EXPECT_TRUE(host().state.ImgProp[2]->isHidden());
    EXPECT_FALSE(host().state.ImgProp[2]->isEnabled());
    EXPECT_TRUE(label().isHidden());
    EXPECT_TRUE(label().text().isEmpty());
    EXPECT_EQ(prop().Prop_Score[0], 0);
    EXPECT_TRUE(prop().PropResultText[0].isEmpty());

    label().setText(QStringLiteral("again"));
    label().show();
    host().HideProps();
    // Only one InitShowNext is sent across both calls, which shows that the second call returned
    // early.
    EXPECT_EQ(PluginCalls(), QStringList{QStringLiteral("InitShowNext 1")});
    EXPECT_FALSE(label().isHidden()) << "the second call in the same hand does nothing";
}

TEST_F(PropStartupTest, PlayersAreToldToTheObjectWhateverTheStateAndARefusalTurnsPropsOff)
{
    Run();
    PlayerRecord& player = client->link->PlayerInfo[2];
    player.Nickname = QStringLiteral("bob");
    player.Credit = 3;
    player.Sex = 1;
    player.Badge = QStringLiteral("vip");
    player.Avatar = QStringLiteral("m2");
    client->table.SeatTable[2].SeatAccount = QStringLiteral("bob01");
    // Seat bit 0 matches no known seat, so the player's bit is sent as 2^2 = 4.
    client->table.SeatTable[2].SeatBit = 0;

    prop().Prop_GameDllState = kPropNotAllowed;
    // Player details are passed on even in kPropNotAllowed.
    EXPECT_TRUE(host().SetUserinfo(2));
    EXPECT_EQ(plugin->userArguments, QStringLiteral("bob bob01 4 2 1 1 vip m2")) << "an unknown seat bit is 2^seat";

    prop().Prop_GameDllState = kPropRunning;
    plugin->userAnswer = false;
    plugin->calls.clear();
    EXPECT_FALSE(host().SetUserinfo(2));
    // When the plug-in refuses, the host shuts it down with InitExit 0 and sets the state to
    // kPropNotAllowed.
    EXPECT_EQ(PluginCalls(), (QStringList{QStringLiteral("SetUserinfo 2"), QStringLiteral("InitExit 0")}));
    EXPECT_EQ(prop().Prop_GameDllState, kPropNotAllowed);

    plugin->calls.clear();
    // Seat 4 is out of range, so nothing is sent and the call still returns true.
    EXPECT_TRUE(host().SetUserinfo(4)) << "a seat out of range is skipped";
    EXPECT_TRUE(plugin->calls.isEmpty());
}

TEST_F(PropStartupTest, ThePluginsMembersAreCalledOnlyWhileItRuns)
{
    Run();
    MessageFrame frame{};
    // Byte 3 of the frame shows up in the Rec_MSG record.
    frame[3] = 44;
    const auto callAll = [&] {
        host().Rec_MSG(frame);
        host().rec_state(2, true, 3);
        host().ClearUser(1);
        host().Ainit(QStringLiteral("dudovu.xml"));
        host().InitShowEnd();
        host().Bank_Click();
    };
    // In both of these states, none of the six host calls reaches the plug-in.
    for (const int16_t state : {kPropNotAllowed, kPropStopped}) {
        prop().Prop_GameDllState = state;
        callAll();
        EXPECT_TRUE(plugin->calls.isEmpty()) << state;
    }
    prop().Prop_GameDllState = kPropRunning;
    callAll();
    // Bank_Click reaches the plug-in as setbankstate 0.
    EXPECT_EQ(plugin->calls, (QStringList{QStringLiteral("Rec_MSG 44"), QStringLiteral("rec_state 2 1 3"),
                                          QStringLiteral("ClearUser 1"), QStringLiteral("Ainit dudovu.xml"),
                                          QStringLiteral("InitShowEnd"), QStringLiteral("setbankstate 0")}));
}

TEST_F(PropStartupTest, TheEndOfAHandMarksTheResultPendingAndEmptiesTheScoreInformation)
{
    Run();
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        // The table's prop record is reset on each pass, so UsePropResult and PropAfterResult come
        // only from this hand-over.
        client->table.prop = {};
        prop().PropResultPending = false;
        prop().Prop_Score = {1, 2, 3, 4};
        prop().PropResultText = {QStringLiteral("x"), {}, {}, {}};
        prop().Prop_ScoreType[1][2] = QStringLiteral("y");
        plugin->calls.clear();

        host().PropHandOver(drawn);

        EXPECT_TRUE(prop().PropResultPending);
        // UsePropResult follows the drawn flag, and PropAfterResult is set to 1 in both cases.
        EXPECT_EQ(client->table.prop.UsePropResult, drawn);
        EXPECT_EQ(client->table.prop.PropAfterResult, 1);
        EXPECT_EQ(prop().Prop_Score, (std::array<double, 4>{}));
        EXPECT_TRUE(prop().PropResultText[0].isEmpty());
        EXPECT_TRUE(prop().Prop_ScoreType[1][2].isEmpty());
        // The hand-over also tells the running plug-in InitShowEnd.
        EXPECT_EQ(plugin->calls, QStringList{QStringLiteral("InitShowEnd")});
    }
}

TEST_F(PropStartupTest, TheWarehouseButtonShowsItsHoverPictureOnTheFirstMoveOnly)
{
    ImageControl& bank = *client->form->table.Bank;
    host().Bank_MouseMove();
    // The first move sets picture 451 and the BankHover mark.
    EXPECT_EQ(bank.PictureId(), 451);
    EXPECT_TRUE(client->input->state.BankHover);
    bank.ClearPicture();
    // With BankHover already set, a second move does not set the picture again.
    host().Bank_MouseMove();
    EXPECT_FALSE(bank.HasPicture()) << "the mark is still set";
}

} // namespace
