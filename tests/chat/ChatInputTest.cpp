/*
 * Drives the table chat by putting text in the chat box and sending key events through the table
 * window, then reads back the chat frames (code 19) the client wrote and the input state it shares
 * with the chat. Enter closes chat().state.ChatAllowed and starts TimerChat, so any test that
 * sends a second line first calls TimerChat_Timer to reopen the gate. Tou_Click starts a whisper:
 * it writes a prefix into the box and records WhisperPrefix and WhisperSeat. The sent frame then
 * carries that seat bit in header value[1] and its text names the local player.
 */
#include "ChatFixture.h"

#include "chat/ChatState.h"

namespace {

// The note the history gets when Enter comes while the gate is closed and the box holds text.
const QString kTooFast = QStringLiteral("（发送消息太快！）");
// The prefix Tou_Click(1) puts in front of the box for Tiger's seat. The Backspace tests use its
// length to place the cursor.
const QString kTigerPrefix = QStringLiteral("你对Tiger说: ");

} // namespace

TEST_F(ChatTest, EnterComposesTheLineFromTheBox)
{
    // Each case starts with the gate open and the box empty. An empty sent means nothing may go
    // out, and target is the seat bit expected in header value[1]. Blanks around the text are sent
    // as they are, so "  hi  " goes out after the speaker's words with all four blanks, while "
    // " alone counts as empty.
    const struct {
        const char* what;
        bool whisper;  // Tiger's avatar clicked before typing
        QString box;   // the box's whole text when Enter is pressed
        QString sent;  // empty: nothing goes out
        int16_t target;
    } cases[] = {
        {"a plain line", false, QStringLiteral("你好"), QStringLiteral("阿明说道: 你好"), 0},
        {"blanks around the text are kept", false, QStringLiteral("  hi  "), QStringLiteral("阿明说道:   hi  "), 0},
        {"an empty box", false, QString(), QString(), 0},
        {"only blanks", false, QStringLiteral("   "), QString(), 0},
        {"a whisper", true, kTigerPrefix + QStringLiteral("hi"), QStringLiteral("阿明对Tiger说: hi"), kTigerBit},
        {"only the whisper prefix", true, kTigerPrefix, QString(), 0},
        {"the whisper prefix and blanks", true, kTigerPrefix + QStringLiteral("   "), QString(), 0},
        {"the prefix edited away goes out public", true, QStringLiteral("你对Tige说: hi"),
         QStringLiteral("阿明说道: 你对Tige说: hi"), 0},
        {"the prefix further on is plain text", true, QStringLiteral("嗨") + kTigerPrefix,
         QStringLiteral("阿明说道: 嗨") + kTigerPrefix, 0},
    };
    // The previous case's Enter closed the gate, so it is reopened here. The pending prefix is
    // cleared so that a refused whisper case does not leak into the next one.
    for (const auto& c : cases) {
        chat().TimerChat_Timer();
        input().WhisperPrefix.clear();
        box().clear();
        if (c.whisper)
            chat().Tou_Click(1);
        box().setText(c.box);
        Enter();
        // Enter empties the box and closes the gate even when nothing is sent, as the empty cases
        // show.
        EXPECT_TRUE(box().text().isEmpty()) << c.what;
        EXPECT_FALSE(chat().state.ChatAllowed) << c.what;
        EXPECT_TRUE(chat().TimerChat.isActive()) << c.what;
        const std::vector<SentChat> sent = TakeSentChat();
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(sent.empty()) << c.what;
            // A refused whisper, such as the bare prefix or the prefix with blanks, keeps
            // WhisperPrefix set, so the next line can still be a whisper.
            EXPECT_EQ(input().WhisperPrefix.isEmpty(), !c.whisper) << c.what << ": a pending whisper stays";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].text, c.sent) << c.what;
        EXPECT_EQ(sent[0].header.seat, 1) << c.what;
        // Only value[1] varies for typed lines. It is 2 for Tiger when the box begins with the
        // exact prefix, and 0 otherwise, even when one letter of the prefix was edited away.
        EXPECT_EQ(sent[0].header.value, (std::array<int16_t, 4>{0, c.target, 0, 0})) << c.what;
        EXPECT_TRUE(input().WhisperPrefix.isEmpty()) << c.what << ": the whisper ends with the line";
    }
}

TEST_F(ChatTest, EnterIsGatedForTheRateLimit)
{
    Enter(); // an empty box sends nothing but closes the gate
    box().setText(QStringLiteral("hi"));
    Enter();
    EXPECT_TRUE(TakeSentChat().empty());
    EXPECT_TRUE(box().text().isEmpty()) << "the line typed too fast is dropped";
    // The dropped line leaves exactly one history entry, the too-fast note.
    ASSERT_EQ(history().count(), 1);
    EXPECT_EQ(history().item(0)->text(), kTooFast);

    Enter(); // the gate is still closed, and the box is empty: no second note
    EXPECT_EQ(history().count(), 1);

    ASSERT_TRUE(chat().TimerChat.isActive());
    chat().TimerChat.setInterval(0); // fire now rather than in 800 ms
    // A zero-interval timer fires on a later event pass. The 100-pass cap makes the test fail on
    // the checks below instead of hanging if the timer never fires.
    for (int pass = 0; pass < 100 && chat().TimerChat.isActive(); ++pass)
        QCoreApplication::processEvents();
    EXPECT_FALSE(chat().TimerChat.isActive());
    EXPECT_TRUE(chat().state.ChatAllowed);
    box().setText(QStringLiteral("hi"));
    Enter();
    ASSERT_EQ(TakeSentChat().size(), 1u);
}

TEST_F(ChatTest, TheToolbarSendsWhileTheGateIsClosed)
{
    Enter();
    box().setText(QStringLiteral("hi"));
    // The toolbar button sends the box without looking at the gate, and neither closes nor reopens
    // it.
    client->seams.toolbar->AnNiu_Click(0);
    EXPECT_EQ(TakeSentChat().size(), 1u);
    EXPECT_FALSE(chat().state.ChatAllowed) << "still closed by the Enter before";
}

TEST_F(ChatTest, SpectatorsCannotSendWithEnter)
{
    // In watch mode Enter is ignored outright: the text stays, nothing is sent and the gate stays
    // open.
    client->table.WatchMode = true;
    box().setText(QStringLiteral("hi"));
    Enter();
    EXPECT_TRUE(TakeSentChat().empty());
    EXPECT_EQ(box().text(), QStringLiteral("hi"));
    EXPECT_TRUE(chat().state.ChatAllowed);
}

TEST_F(ChatTest, AvatarClickStartsOrMovesAWhisper)
{
    box().setText(QStringLiteral("hi"));
    chat().Tou_Click(1);
    EXPECT_EQ(box().text(), kTigerPrefix + QStringLiteral("hi"));
    // The cursor moves to the end of the combined text, so further typing extends the line after
    // the prefix.
    EXPECT_EQ(box().cursorPosition(), box().text().size());
    EXPECT_EQ(input().WhisperSeat, kTigerBit);

    // A second avatar click swaps the prefix and the seat bit, here from 2 to 4.
    chat().Tou_Click(2);
    EXPECT_EQ(box().text(), QStringLiteral("你对小红说: hi")) << "the prefix is replaced, not stacked";
    EXPECT_EQ(input().WhisperSeat, kRedBit);
    Enter();
    std::vector<SentChat> sent = TakeSentChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, QStringLiteral("阿明对小红说: hi"));
    EXPECT_EQ(sent[0].header.value[1], kRedBit);

    // Reopens the gate the first Enter closed. The whisper already ended with that line, so this
    // one goes out public.
    chat().TimerChat_Timer();
    box().setText(QStringLiteral("again"));
    Enter();
    sent = TakeSentChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, QStringLiteral("阿明说道: again")) << "the next line is public again";
    EXPECT_EQ(sent[0].header.value[1], 0);
}

TEST_F(ChatTest, AvatarClicksThatStartNoWhisper)
{
    // The local player's seat 0, the empty-named seat 3, seats -1 and 4 outside the table, and
    // Tiger's seat while table.Online is false each leave the box and the whisper state untouched.
    const struct {
        const char* what;
        int seat;
        bool online;
    } cases[] = {
        {"own avatar", 0, true}, {"empty seat", 3, true}, {"offline", 1, false},
        {"a seat below the table", -1, true}, {"a seat past the table", 4, true},
    };
    for (const auto& c : cases) {
        client->table.Online = c.online;
        box().setText(QStringLiteral("hi"));
        chat().Tou_Click(c.seat);
        EXPECT_EQ(box().text(), QStringLiteral("hi")) << c.what;
        EXPECT_TRUE(input().WhisperPrefix.isEmpty()) << c.what;
    }
}

TEST_F(ChatTest, BackspaceIntoThePrefixEndsTheWhisper)
{
    box().setText(QStringLiteral("hi"));
    chat().Tou_Click(1);
    // The cursor sits just after the prefix, where Backspace would normally delete the prefix's
    // last character. Instead the whole prefix goes and the seat is cleared, which leaves the
    // cursor at position 2, after "hi".
    box().setCursorPosition(kTigerPrefix.size());
    Backspace();
    EXPECT_EQ(box().text(), QStringLiteral("hi")) << "the whole prefix goes, the text after it stays";
    EXPECT_TRUE(input().WhisperPrefix.isEmpty());
    EXPECT_EQ(input().WhisperSeat, 0);
    EXPECT_EQ(box().cursorPosition(), 2);

    chat().Tou_Click(1);
    // The cursor is after "hi" behind the prefix, so Backspace deletes the "i" as usual and the
    // whisper stays.
    box().setCursorPosition(kTigerPrefix.size() + 2);
    Backspace();
    EXPECT_EQ(box().text(), kTigerPrefix + QStringLiteral("h")) << "a Backspace in the text acts as usual";
    EXPECT_EQ(input().WhisperPrefix, kTigerPrefix);
}

TEST_F(ChatTest, BackspaceAtTheStartCutsThePrefixWithTheNextChange)
{
    box().setText(QStringLiteral("hi"));
    chat().Tou_Click(1);
    // At position 0 Backspace deletes nothing and only sets PrefixCutPending. The next edit then
    // removes the prefix together with that edit, so the typed "x" never appears.
    box().setCursorPosition(0);
    Backspace();
    EXPECT_EQ(box().text(), kTigerPrefix + QStringLiteral("hi")) << "nothing changes at once";
    EXPECT_TRUE(chat().state.PrefixCutPending);
    Type(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(box().text(), QStringLiteral("hi")) << "the prefix and the typed character go";
    EXPECT_TRUE(input().WhisperPrefix.isEmpty());
    EXPECT_FALSE(chat().state.PrefixCutPending);
}

TEST_F(ChatTest, BackspaceAfterARefusedEnterKeepsWhatTheBoxHolds)
{
    // This first Enter only closes the gate, so the second Enter is refused.
    Enter();
    chat().Tou_Click(1);
    Enter(); // refused: the box, prefix and all, is emptied while the whisper stays pending
    ASSERT_TRUE(box().text().isEmpty());
    ASSERT_EQ(input().WhisperPrefix, kTigerPrefix);
    // The box now holds no prefix while WhisperPrefix still does. Backspace deletes one ordinary
    // character and still ends the pending whisper.
    box().setText(QStringLiteral("abc"));
    Backspace();
    EXPECT_EQ(box().text(), QStringLiteral("ab"));
    EXPECT_TRUE(input().WhisperPrefix.isEmpty()) << "the whisper ends";
}

TEST_F(ChatTest, TheFirstKeyAfterMoreThanAHundredLinesEmptiesTheHistory)
{
    for (int i = 0; i < 100; ++i)
        history().addItem(QString::number(i));
    // With exactly 100 history lines a key leaves the history alone. One more line takes the count
    // past 100, and the next key clears it. Both keys still reach the box, giving "aa".
    Type(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(history().count(), 100);
    history().addItem(QStringLiteral("100"));
    Type(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(history().count(), 0);
    EXPECT_EQ(box().text(), QStringLiteral("aa"));
}

TEST_F(ChatTest, TheChatBoxHoldsAtMostAHundredCharacters)
{
    // The box's length limit keeps only the first 100 of the 150 characters.
    box().setText(QString(150, QLatin1Char('x')));
    EXPECT_EQ(box().text().size(), 100);
}
