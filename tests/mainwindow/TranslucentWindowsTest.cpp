/*
 * Checks that each separate picture window of the table gets the expected opacity and a mask
 * shaped like its rounded picture, on a desktop with translucent windows and on one without. Start
 * rebuilds the client with the platform flag set and loads it from a launch string. It then
 * creates the exit and notice dialogs that the fixture owns. Windows gathers the windows to
 * inspect, so it must be called after Start. Both tests run the whole set once for each kind of
 * desktop.
 */
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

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
    // Pairs a window with the label that is printed on any failing expectation.
    struct Window {
        QWidget* window;
        const char* name;
    };

    void Start(bool translucentWindows)
    {
        // Drops the dialogs of an earlier round before the client they were built from is
        // replaced.
        exitDialog.reset();
        notice.reset();
        platform.translucentWindows = translucentWindows;
        NewClient();
        // An ASSERT in a helper returns only from Start, not from the test, so a failed load still
        // lets the calling loop go on.
        ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
        exitDialog = std::make_unique<frmExit>(client->net, client->ids, client->pictures);
        notice.reset(ShowNoticeDialog(client->net, QStringLiteral("有玩家离开")));
    }

    // Every window of the table that shows a picture of its own, in its own window.
    std::vector<Window> Windows()
    {
        return {
            {&client->results->ScoreForm(), "result sheet"},
            {&client->results->HeroForm(), "history board"},
            {&client->results->InformationForm(), "player card"},
            {&client->chat->TalkWindow(), "chat history"},
            {&client->chat->HuifuWindow(), "quick phrases"},
            {client->sound->VosSet(), "settings dialog"},
            {exitDialog.get(), "exit dialog"},
            {notice.get(), "notice dialog"},
        };
    }

    std::unique_ptr<frmExit> exitDialog;
    std::unique_ptr<frmOtherExit> notice;
};

} // namespace

TEST_F(TranslucentWindowsTest, EveryTranslucentWindowIsOpaqueWhereTheDesktopDrawsNone)
{
    for (bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "compositing desktop" : "bare desktop");
        Start(translucent);
        // With translucency the expected opacity is 200/255, about 0.784, and the 0.002 tolerance
        // absorbs rounding of the stored opacity.
        for (const Window& w : Windows())
            EXPECT_NEAR(w.window->windowOpacity(), translucent ? 200.0 / 255.0 : 1.0, 0.002) << w.name;
    }
}

// The pictures have rounded corners: the window leaves its corners to what lies behind it, rather
// than showing squares of its own background there.
TEST_F(TranslucentWindowsTest, EveryWindowTakesTheShapeOfItsRoundedPicture)
{
    for (bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "compositing desktop" : "bare desktop");
        Start(translucent);
        for (const Window& w : Windows()) {
            // The mask must cover the window's centre yet leave out all four corner pixels of its
            // rectangle.
            const QRegion shape = w.window->mask();
            const QRect r = w.window->rect();
            EXPECT_TRUE(shape.contains(r.center())) << w.name;
            for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                EXPECT_FALSE(shape.contains(corner)) << w.name << " " << corner.x() << "," << corner.y();
        }
    }
}
