/*
 * Checks keyboard handling in the table window. Function keys reach a running plug-in as
 * SetKeyDown calls, F1 works as a boss key that hides the window, Esc toggles the exit dialog, Alt
 * with C opens the chat history, and Qt keys map to virtual key codes. Keys go to one of three
 * targets: the chat box, the table surface Pic1, or the main window. The target, together with
 * input.state.KeyPreview and ChatFocused, decides which handlers see the key. The fixture makes
 * the table online with 12 turn seconds, so the boss key has seconds to put aside and give back.
 */
#include "InputFixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

#include "mainwindow/HotKeys.h"
#include "mainwindow/TableInputEvents.h"
#include "net/frmExit.h"

namespace {

class HotKeysTest : public InputTest {
protected:
    HotKeysTest()
    {
        table().Online = true;
        // Without nonzero seconds, the put-aside-and-restore check could not tell a restore from
        // no change.
        table().TurnSeconds = 12; // from the log-in answer
    }
    QWidget* Pic1() { return controls().Pic1; }
    QWidget* ChatBox() { return controls().Chat; }
    QWidget* Window() { return hand.form.get(); }
    // Creates each of the six pop-up windows at 200 x 100 through seams.Window and shows it. The
    // windows are returned in the order listed.
    std::vector<QWidget*> ShowAllDialogs()
    {
        std::vector<QWidget*> shown;
        for (std::unique_ptr<QWidget>* window :
             {&seams.information, &seams.talk, &seams.huifu, &seams.vosSet, &seams.hero, &seams.score}) {
            seams.Window(*window, {200, 100})->show();
            shown.push_back(window->get());
        }
        return shown;
    }
    bool ExitDialogVisible() { return input.state.ExitDialog && input.state.ExitDialog->isVisible(); }
};

TEST_F(HotKeysTest, FunctionKeysReachTheRunningPluginOncePerHandlerThatTakesThem)
{
    const struct {
        const char* where;
        bool chatFocused;
        int key;
        int calls;
    } cases[] = {
        {"F3 in the chat box", true, Qt::Key_F3, 1},
        {"F3 in the table area", false, Qt::Key_F3, 1},
        {"F1 in the chat box", true, Qt::Key_F1, 2},
        {"F1 in the table area", false, Qt::Key_F1, 2},
    };
    for (const auto& c : cases) {
        ScriptedPropPlugin& plugin = RunPlugin();
        input.state.KeyPreview = true; // the plug-in's start switched it on
        input.state.ChatFocused = c.chatFocused;
        Key(c.chatFocused ? ChatBox() : Pic1(), c.key);
        EXPECT_EQ(plugin.calls.filter(QStringLiteral("SetKeyDown")).size(), c.calls) << c.where;
        // F1 minimizes the window as the boss key, so the window is restored before the next case.
        Window()->showNormal();
    }
}

TEST_F(HotKeysTest, NoKeyTellsAPluginThatDoesNotRun)
{
    // The argument 0 gives a plug-in that does not run, so no key, whatever its target, may reach
    // it.
    ScriptedPropPlugin& plugin = RunPlugin(0);
    input.state.KeyPreview = true;
    for (int key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F6, Qt::Key_Escape})
        for (QWidget* target : {ChatBox(), Pic1(), Window()})
            Key(target, key);
    EXPECT_TRUE(plugin.calls.isEmpty());
}

TEST_F(HotKeysTest, PluginMayChangeTheKeyTheHandlerActsOn)
{
    ScriptedPropPlugin& plugin = RunPlugin();
    // F1 is code 112. The plug-in turns it into 113, F2's code, so the handler never acts on the
    // boss key.
    plugin.keyChange = 113; // F2: not the boss key any more
    Key(ChatBox(), Qt::Key_F1);
    EXPECT_FALSE(table().BossHidden);
}

TEST_F(HotKeysTest, BossKeyInTheTableAreaHidesEverythingAndPutsTheTurnSecondsAside)
{
    const std::vector<QWidget*> dialogs = ShowAllDialogs();
    // Opening the exit dialog first lets the test check that the boss key also hides it.
    Key(Pic1(), Qt::Key_Escape);
    ASSERT_TRUE(ExitDialogVisible());
    Key(Pic1(), Qt::Key_F1);

    EXPECT_TRUE(table().BossHidden);
    EXPECT_EQ(table().TurnSeconds, 0);
    for (QWidget* dialog : dialogs) {
        EXPECT_EQ(dialog->isVisible(), dialog == seams.huifu.get()) << "only the quick phrases stay";
    }
    EXPECT_FALSE(ExitDialogVisible());
    EXPECT_TRUE(netSeams.Logged(QStringLiteral("window.minimize")));
    EXPECT_EQ(lobby->Settle().back(), 0x112u);

    // Restoring the window gives back the seconds the server gave, once.
    EndBossTurnSeconds(context());
    EXPECT_EQ(table().TurnSeconds, 12);
    table().TurnSeconds = 9;
    EndBossTurnSeconds(context());
    EXPECT_EQ(table().TurnSeconds, 9);
}

TEST_F(HotKeysTest, WindowBossKeyUnloadsTheCardAndKeepsTheOtherDialogs)
{
    const std::vector<QWidget*> dialogs = ShowAllDialogs();
    Key(Window(), Qt::Key_F1);
    EXPECT_TRUE(table().BossHidden);
    // Sent to the window, the boss key leaves TurnSeconds alone, unlike the same key on Pic1.
    EXPECT_EQ(table().TurnSeconds, 12);
    EXPECT_TRUE(seams.log.contains(QStringLiteral("results.UnloadInformation")));
    EXPECT_FALSE(seams.talk->isVisible());
    EXPECT_FALSE(seams.huifu->isVisible());
    for (QWidget* kept : {seams.vosSet.get(), seams.hero.get(), seams.score.get()})
        EXPECT_TRUE(kept->isVisible());
}

TEST_F(HotKeysTest, BossKeyEndsTheProgramWhenTheLobbyIsGone)
{
    lobby.reset();
    // With no lobby to return to, the boss key ends the program instead of hiding.
    Key(Pic1(), Qt::Key_F1);
    EXPECT_TRUE(hand.platform.programEnd.ended());
}

TEST_F(HotKeysTest, EscTogglesTheExitDialog)
{
    ScriptedPropPlugin& plugin = RunPlugin();
    Key(Pic1(), Qt::Key_Escape);
    EXPECT_TRUE(ExitDialogVisible());
    Key(Pic1(), Qt::Key_Escape);
    EXPECT_FALSE(ExitDialogVisible());
    // Each toggle, opening and closing alike, sends the plug-in the same setbankstate 2.
    EXPECT_EQ(plugin.calls, (QStringList{QStringLiteral("setbankstate 2"), QStringLiteral("setbankstate 2")}));

    Key(ChatBox(), Qt::Key_Escape);
    EXPECT_FALSE(ExitDialogVisible()) << "Esc in the chat box does nothing";
}

TEST_F(HotKeysTest, AltThenCShowsTheChatHistory)
{
    const struct {
        const char* keys;
        std::vector<int> sequence;
        bool shown;
    } cases[] = {
        {"Alt C", {Qt::Key_Alt, Qt::Key_C}, true},
        {"C Alt", {Qt::Key_C, Qt::Key_Alt}, true},
        {"Alt Alt C", {Qt::Key_Alt, Qt::Key_Alt, Qt::Key_C}, true},
        {"Alt Esc C", {Qt::Key_Alt, Qt::Key_Escape, Qt::Key_C}, true},
        {"Alt F2 C", {Qt::Key_Alt, Qt::Key_F2, Qt::Key_C}, false},
        {"Alt X C", {Qt::Key_Alt, Qt::Key_X, Qt::Key_C}, false},
    };
    for (const auto& c : cases) {
        seams.talk.reset();
        input.state.AltCKeys = {};
        for (int key : c.sequence)
            Key(Pic1(), key);
        EXPECT_EQ(seams.talk && seams.talk->isVisible(), c.shown) << c.keys;
        if (c.shown) {
            // Showing the history clears both recorded keys, so a further C alone does not show it
            // again.
            EXPECT_EQ(input.state.AltCKeys, (std::array<int16_t, 2>{0, 0})) << c.keys;
        }
        // The case with Esc opens the exit dialog. It is hidden so that the next case's keys start
        // without it.
        if (input.state.ExitDialog)
            input.state.ExitDialog->hide();
    }
}

TEST_F(HotKeysTest, KeysTypedInTheChatBoxStayThere)
{
    Key(ChatBox(), Qt::Key_Alt);
    Key(ChatBox(), Qt::Key_C);
    // Keys typed in the chat box are not recorded for the sequence, and the box keeps the text.
    EXPECT_EQ(input.state.AltCKeys, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(static_cast<QLineEdit*>(ChatBox())->text(), QStringLiteral("c")) << "the box still types";
    EXPECT_FALSE(seams.talk && seams.talk->isVisible());
}

TEST_F(HotKeysTest, ChatBoxFocusDecidesWhetherTheWindowPassesF2ToThePlugin)
{
    ScriptedPropPlugin& plugin = RunPlugin();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // The focus events alone set and clear ChatFocused, and that flag decides whether the window
    // hands F2 on.
    QApplication::sendEvent(ChatBox(), &focusIn);
    EXPECT_TRUE(input.state.ChatFocused);
    Key(Window(), Qt::Key_F2);
    EXPECT_TRUE(plugin.calls.isEmpty());

    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(ChatBox(), &focusOut);
    EXPECT_FALSE(input.state.ChatFocused);
    Key(Window(), Qt::Key_F2);
    EXPECT_EQ(plugin.calls, QStringList{QStringLiteral("SetKeyDown 113")});
}

TEST_F(HotKeysTest, VirtualKeyCodes)
{
    const struct {
        int qtKey;
        int code;
    } cases[] = {{Qt::Key_F1, 112}, {Qt::Key_F6, 117}, {Qt::Key_Escape, 27}, {Qt::Key_Alt, 18},
                 {Qt::Key_C, 67},   {Qt::Key_7, 55},    {Qt::Key_Return, 13}, {Qt::Key_Dollar, 0}};
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, Qt::NoModifier);
        EXPECT_EQ(VirtualKeyCode(event), c.code) << c.qtKey;
    }
}

} // namespace
