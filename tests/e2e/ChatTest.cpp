#include <gtest/gtest.h>

#include <QFile>
#include <QRect>

#include <vector>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "platform/GbkText.h"
#include "tools/EventWait.h"

namespace {

// Design positions on the table: the chat box, the left seat's avatar, the first phrase button,
// the first phrase in the quick-phrase window that opens over the table's lower middle, and the
// chat label that opens the history window.
constexpr double kChatBox[] = {440, 738};
constexpr double kLeftAvatar[] = {42, 46};
constexpr double kPhraseButton[] = {668, 665};
constexpr double kFirstPhrase[] = {380, 534};
constexpr double kChatLabel[] = {606, 710};

// The quick phrases beside the program, in GBK as the lobby's installer writes them.
bool WritePhrases(const QString& programFolder)
{
    QFile file(programFolder + QStringLiteral("/chat.ini"));
    const QString text = QStringLiteral("[Phrase1]\r\nnum=2\r\n1=快点出牌吧\r\n2=出牌\r\n[Phrase2]\r\nnum=1\r\n1=再见\r\n");
    const QByteArray bytes = EncodeGbk(text);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Enter sends one line per 800 ms; waits until the gate is open again after a line.
void PassTheSendGate() { WaitFor([] { return false; }, 1000); }

} // namespace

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

    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("public"))) << fail();
    ASSERT_TRUE(window.Click(kChatBox[0], kChatBox[1]) && window.Type(QStringLiteral("hello")) && window.Key(QStringLiteral("Return"))) << fail();

    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("whisper"))) << fail();
    PassTheSendGate();
    ASSERT_TRUE(window.Click(kLeftAvatar[0], kLeftAvatar[1]) && window.Type(QStringLiteral("hi")) && window.Key(QStringLiteral("Return"))) << fail();

    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("too-fast"))) << fail();
    PassTheSendGate();
    ASSERT_TRUE(window.Click(kChatBox[0], kChatBox[1]) && window.Type(QStringLiteral("one")) && window.Key(QStringLiteral("Return"))
                && window.Type(QStringLiteral("two")) && window.Key(QStringLiteral("Return")))
        << fail();

    ASSERT_TRUE(table.WaitForSnapshot(QStringLiteral("phrase"))) << fail();
    ASSERT_TRUE(window.Click(kPhraseButton[0], kPhraseButton[1])) << fail();
    WaitFor([] { return false; }, 500); // the phrase window opens
    ASSERT_TRUE(window.DoubleClick(kFirstPhrase[0], kFirstPhrase[1])) << fail();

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
    ASSERT_TRUE(window.Click(kChatLabel[0], kChatLabel[1])) << fail();
    EXPECT_TRUE(WaitFor([&] { return window.VisibleWindows(QStringLiteral("聊天")).size() == 1; }, 10000)) << fail();
}
