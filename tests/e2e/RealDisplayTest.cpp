#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "RealDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <vector>

namespace {

struct ScreenCase {
    QSize screen;
    QSize window;
};

} // namespace

// The display helper itself: the client's window where the start-up puts it on each kind of
// screen, and a click at the start button's design place (its middle) that reaches the button.
TEST(EndToEnd, ClicksTheStartButtonOnARealDisplay)
{
    const ScreenCase cases[] = {
        {QSize(1024, 768), QSize(1024, 768)},
        {QSize(1280, 1024), QSize(1040, 796)},
        {QSize(800, 600), QSize(800, 600)},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        XvfbDisplay display;
        ASSERT_TRUE(display.Start(c.screen));
        EndToEndTable table;
        ASSERT_TRUE(table.StartServer(QStringLiteral("start-button")));
        ASSERT_TRUE(table.OpenLobby());
        ASSERT_TRUE(table.StartClient(table.DirectLine(), display.name()));
        TableWindowDriver window(display);
        ASSERT_TRUE(window.Find(table.client().processId())) << window.lastError().toStdString() << table.Report();
        EXPECT_EQ(window.Geometry(), QRect(QPoint(0, 0), c.window));

        ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("start-clock"))) << table.Report();
        const auto ready = [&] {
            for (const tableserver::Frame& frame : table.server().received()) {
                if (frame[3] == 16)
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(window.ClickUntil(748, 714, ready)) << window.lastError().toStdString() << table.Report();
        EXPECT_TRUE(table.WaitForScenario()) << table.Report();
        EXPECT_EQ(window.WindowShot().size(), c.window);
    }
}

// A client that connects while the display's last client is leaving (the helper's own check, a
// screenshot tool) must find the display answering, not resetting.
TEST(EndToEnd, ADisplayAnswersClientsThatComeAsOthersLeave)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    constexpr int kRounds = 100;
    constexpr int kSideBySide = 4;
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> tools;
        for (int i = 0; i < kSideBySide; ++i) {
            tools.push_back(std::make_unique<QProcess>());
            tools.back()->setProcessEnvironment(environment);
            tools.back()->start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
        }
        for (const auto& tool : tools) {
            if (!tool->waitForFinished(10000) || tool->exitCode() != 0)
                ++refused;
        }
    }
    EXPECT_EQ(refused, 0);
}
