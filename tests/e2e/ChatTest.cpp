#include <gtest/gtest.h>

#include <QRect>

#include <vector>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "TableScene.h"
#include "tools/EventWait.h"

// Chat typed and clicked on a real display: a public line and a whisper go out with their GBK
// text, a line typed too fast is dropped, a quick phrase from chat.ini goes out by its number,
// another seat's quick phrase shows in a bubble over its avatar that goes after its time, and the
// chat history window opens.
TEST(EndToEnd, ChatsAtTheTable)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.Start());
    EndToEndTable table;
    const QString programFolder = table.UseProgramCopy();
    ASSERT_FALSE(programFolder.isEmpty());
    ASSERT_TRUE(WritePhrases(programFolder));
    ASSERT_TRUE(table.StartServer(QStringLiteral("chat")));
    ASSERT_TRUE(table.OpenLobby());
    ASSERT_TRUE(table.StartClient(table.DirectLine(), display.name()));
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << table.Report();
    const auto fail = [&] { return table.Report() + window.lastError().toStdString(); };

    // A public line, a whisper, two lines typed too fast and a quick phrase.
    for (const Act& act : PersonsPart(QStringLiteral("chat"))) {
        PlayActOrFail(table, window, act, QStringLiteral("chat"));
        ASSERT_FALSE(HasFatalFailure());
    }

    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("bubble"))) << fail();
    // The bubble stands over the left seat's avatar, in the table's left third.
    const std::vector<QRect> bubbles = window.VisibleWindows(QStringLiteral("speakbox"));
    ASSERT_EQ(bubbles.size(), 1u) << fail();
    EXPECT_TRUE(bubbles[0].intersects(QRect(QPoint(0, 0), display.screen()))) << fail();
    EXPECT_LT(bubbles[0].center().x(), window.ScreenPoint(341, 0).x()) << fail();
    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("bubble-gone"))) << fail();
    // Faded out, the bubble is moved off the screen.
    for (const QRect& bubble : window.VisibleWindows(QStringLiteral("speakbox")))
        EXPECT_FALSE(bubble.intersects(QRect(QPoint(0, 0), display.screen()))) << fail();
    ASSERT_TRUE(table.WaitForScenario()) << fail();

    // The chat label opens the chat history window.
    ASSERT_TRUE(window.Click(spots::kChatLabel.x, spots::kChatLabel.y)) << fail();
    EXPECT_TRUE(WaitFor([&] { return window.VisibleWindows(QStringLiteral("聊天")).size() == 1; }, 10000)) << fail();
}
