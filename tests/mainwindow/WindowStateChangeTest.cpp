/*
 * Tests what the main form does when its window is minimised or restored: the seam calls it makes,
 * how it ends the boss-key state, whether it sends the lobby a minimise command, and that a
 * restore with the lobby stopped ends the program.
 */
#include "support/ClientFixture.h"

#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"

namespace {

class WindowStateTest : public ClientTest {
protected:
    void SetUp() override { ASSERT_TRUE(Load(QStringLiteral("a$t$127.0.0.1$1$"))); }

    // The minimise command is sent and answered before the window's handler returns.
    bool LobbyMinimised()
    {
        // Only a kSysCommand carrying kMinimize counts; every other message the fake lobby
        // received is skipped.
        for (const FakeLobby::Message& m : lobby->Received()) {
            if (m.message == kSysCommand && m.wParam == kMinimize)
                return true;
        }
        return false;
    }
};

TEST_F(WindowStateTest, MinimisingHidesTheSpeechBubblesOnly)
{
    // The log is cleared so that only the calls made by the state change are compared.
    seams->log.clear();
    client->form->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(seams->log, QStringList{"HideSpeechBubbles"});
    EXPECT_FALSE(LobbyMinimised());
}

TEST_F(WindowStateTest, RestoringEndsTheBossKeyAndMinimisesTheLobby)
{
    client->form->setWindowState(Qt::WindowMinimized);
    client->table.BossHidden = true;
    client->input->state.TurnSecondsBeforeBoss = 12; // as the boss key left them
    client->table.TurnSeconds = 0;
    client->table.TimeoutCount = 3;
    client->table.HandNo = 1;
    linkSeams->gameDllState = 1;
    seams->log.clear();
    client->form->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(client->table.BossHidden);
    // The turn seconds come back from the saved 12, and the timeout count is cleared.
    EXPECT_EQ(client->table.TurnSeconds, 12);
    EXPECT_EQ(client->table.TimeoutCount, 0);
    EXPECT_EQ(seams->log, (QStringList{"FixBuffPos", "SettleSpeechBubbles"}));
    EXPECT_TRUE(LobbyMinimised());
    EXPECT_FALSE(Ended());
}

TEST_F(WindowStateTest, RestoringWithTheLobbyGoneEndsTheProgram)
{
    client->form->setWindowState(Qt::WindowMinimized);
    StopLobby();
    client->form->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(Ended());
}

} // namespace
