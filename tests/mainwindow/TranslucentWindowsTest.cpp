#include <QWidget>

#include <memory>

#include "chat/HuifuForm.h"
#include "chat/TableChat.h"
#include "chat/TalkForm.h"
#include "mainwindow/MainForm.h"
#include "net/frmExit.h"
#include "net/frmOtherExit.h"
#include "results/HandResults.h"
#include "results/Hero.h"
#include "results/Information.h"
#include "results/Score.h"
#include "sound/SoundPlayer.h"
#include "support/ClientFixture.h"

namespace {

class TranslucentWindowsTest : public ClientTest {
protected:
    void Start(bool translucentWindows)
    {
        platform.translucentWindows = translucentWindows;
        NewClient();
        ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
    }
};

} // namespace

TEST_F(TranslucentWindowsTest, EveryTranslucentWindowIsOpaqueWhereTheDesktopDrawsNone)
{
    for (bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "compositing desktop" : "bare desktop");
        Start(translucent);
        auto exit = std::make_unique<frmExit>(client->net, client->ids, client->pictures);
        std::unique_ptr<frmOtherExit> notice(ShowNoticeDialog(client->net, QStringLiteral("有玩家离开")));
        const struct {
            QWidget* window;
            const char* name;
        } windows[] = {
            {&client->results->ScoreForm(), "result sheet"},
            {&client->results->HeroForm(), "history board"},
            {&client->results->InformationForm(), "player card"},
            {&client->chat->TalkWindow(), "chat history"},
            {&client->chat->HuifuWindow(), "quick phrases"},
            {client->sound->VosSet(), "settings dialog"},
            {exit.get(), "exit dialog"},
            {notice.get(), "notice dialog"},
        };
        for (const auto& w : windows)
            EXPECT_NEAR(w.window->windowOpacity(), translucent ? 200.0 / 255.0 : 1.0, 0.002) << w.name;
    }
}
