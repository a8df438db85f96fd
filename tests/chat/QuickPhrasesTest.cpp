/*
 * Tests the quick-phrase window HuifuForm and the chat buttons around it. Before each test a
 * chat.ini is written into the program directory, with three slots in list 1 (entry 2 missing) and
 * two phrases in list 2. Double-clicking a row sends that phrase as a chat frame whose header
 * values carry the list, the whisper seat bit and the phrase number. The other tests cover
 * QuickPhrase lookups, how Lbchat and the imgword buttons show and hide the history and phrase
 * windows, where the phrase window opens, and closing the history with Alt then C.
 */
#include "ChatFixture.h"

#include <QFile>
#include <QLabel>

#include <functional>

#include "chat/HuifuForm.h"
#include "model/ImageControl.h"

namespace {

class QuickPhraseTest : public ChatTest {
protected:
    // The file is written after the base setup and before huifu() is first used.
    // AMissingFileLeavesBothListsEmpty relies on that order when it removes the file again.
    void SetUp() override
    {
        ChatTest::SetUp();
        QFile file(programDir.filePath(QStringLiteral("chat.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodeGbk(QStringLiteral("[Phrase1]\nnum=3\n1=快点吧\n3=再见\n"
                                            "[Phrase2]\nnum=2\n1=你好\n2=不好意思\n")));
    }

    HuifuForm& huifu() { return chat().HuifuWindow(); }

    // The row is made current before the signal is emitted because List_DblClick works from the
    // current row, as NothingIsSentWithoutAPhrase shows.
    void DoubleClick(int list, int row)
    {
        QListWidget& phrases = *huifu().List(list);
        phrases.setCurrentRow(row);
        emit phrases.itemDoubleClicked(phrases.item(row));
    }
};

} // namespace

TEST_F(QuickPhraseTest, ListsComeFromTheFileAndAnswerByNumber)
{
    EXPECT_EQ(huifu().List1->count(), 3);
    EXPECT_EQ(huifu().List2->count(), 2);
    // Phrase numbers start at 1. Number 2 of list 1 is the missing entry and gives empty text, as
    // do numbers outside 1 to the count and lists other than 1 and 2.
    const struct {
        int list;
        int number;
        QString phrase;
    } cases[] = {
        {1, 1, QStringLiteral("快点吧")}, {1, 2, QString()}, {1, 3, QStringLiteral("再见")},
        {2, 2, QStringLiteral("不好意思")}, {1, 0, QString()}, {1, 4, QString()}, {2, -1, QString()},
        {3, 1, QString()}, {0, 1, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chat().QuickPhrase(c.list, c.number), c.phrase) << c.list << "/" << c.number;
}

TEST_F(QuickPhraseTest, DoubleClickSendsThePhraseNumber)
{
    box().setText(QStringLiteral("typed"));
    huifu().show();
    // Row 2 holds phrase number 3. The header values are list 1, no whisper seat, 0 and phrase 3.
    DoubleClick(1, 2);
    std::vector<SentChat> sent = TakeSentChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, QStringLiteral("阿明说道: 再见"));
    EXPECT_EQ(sent[0].header.value, (std::array<int16_t, 4>{1, 0, 0, 3}));
    EXPECT_TRUE(box().text().isEmpty()) << "what was typed is lost";
    EXPECT_FALSE(huifu().isVisible());

    // Row 1 is the missing entry 2, and it is still sent, with nothing after the speaker's words.
    DoubleClick(1, 1);
    sent = TakeSentChat();
    ASSERT_EQ(sent.size(), 1u) << "an empty phrase goes out as it is, at any rate";
    EXPECT_EQ(sent[0].text, QStringLiteral("阿明说道: "));
    EXPECT_EQ(sent[0].header.value[3], 2);
}

TEST_F(QuickPhraseTest, APendingWhisperMakesThePhraseAWhisper)
{
    // The pending whisper to Tiger turns list 2's first phrase into a whisper: value[1] becomes
    // Tiger's bit, and the whisper ends with the line.
    chat().Tou_Click(1);
    box().insert(QStringLiteral("typed"));
    DoubleClick(2, 0);
    const std::vector<SentChat> sent = TakeSentChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, QStringLiteral("阿明对Tiger说: 你好"));
    EXPECT_EQ(sent[0].header.value, (std::array<int16_t, 4>{2, kTigerBit, 0, 1}));
    EXPECT_TRUE(input().WhisperPrefix.isEmpty());
    EXPECT_TRUE(box().text().isEmpty());
}

TEST_F(QuickPhraseTest, NothingIsSentWithoutAPhrase)
{
    huifu().show();
    // A double-click with no current row, and then one on an empty list, sends nothing and leaves
    // the window open.
    huifu().List1->setCurrentRow(-1);
    chat().List_DblClick(1);
    huifu().List1->clear();
    chat().List_DblClick(1);
    EXPECT_TRUE(TakeSentChat().empty());
    EXPECT_TRUE(huifu().isVisible());
}

TEST_F(QuickPhraseTest, PhraseButtonsOpenSwitchAndClose)
{
    TalkForm& talk = chat().TalkWindow();
    // Lbchat toggles the history. Opening a phrase list hides the history, but reopening the
    // history keeps the phrase window. The button of the list on show closes the window, while the
    // other list's button switches to that list.
    chat().Lbchat_Click();
    ASSERT_TRUE(talk.isVisible());
    chat().imgword1_Click();
    EXPECT_FALSE(talk.isVisible()) << "the phrase window closes the history";
    EXPECT_TRUE(huifu().isVisible());
    EXPECT_TRUE(huifu().List1->isVisible());
    EXPECT_FALSE(huifu().List2->isVisible());

    chat().Lbchat_Click();
    EXPECT_TRUE(talk.isVisible());
    EXPECT_TRUE(huifu().isVisible()) << "the history leaves the phrase window open";

    chat().imgword2_Click();
    EXPECT_TRUE(huifu().isVisible()) << "the other list's button switches lists";
    EXPECT_TRUE(huifu().List2->isVisible());
    EXPECT_FALSE(huifu().List1->isVisible());
    chat().imgword2_Click();
    EXPECT_FALSE(huifu().isVisible()) << "its own list's button closes the window";

    chat().Lbchat_Click();
    chat().Lbchat_Click();
    EXPECT_FALSE(talk.isVisible());
}

TEST_F(QuickPhraseTest, TheWindowsOpenInTheChatCorner)
{
    chat().imgword1_Click();
    const QRect main = client->form->frameGeometry();
    const QRect table = client->form->table.Pic1->geometry();
    // The window opens at the main frame's corner plus the table picture's corner plus 0.3 of the
    // picture's width and 0.66 of its height, rounded. A 1000 x 500 picture, for example, puts it
    // 300 and 330 pixels into the picture.
    EXPECT_EQ(huifu().pos(), main.topLeft() + table.topLeft()
                                 + QPoint(qRound(0.3 * table.width()), qRound(0.66 * table.height())));
    EXPECT_TRUE(huifu().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(QuickPhraseTest, ClicksOnTheTableControlsReachTheChat)
{
    const struct {
        QWidget* control;
        std::function<bool()> opened;
    } cases[] = {
        {client->form->table.imgword1, [&] { return huifu().List1->isVisible() && huifu().isVisible(); }},
        {client->form->table.imgword2, [&] { return huifu().List2->isVisible() && huifu().isVisible(); }},
        {client->form->table.Lbchat, [&] { return chat().TalkWindow().isVisible(); }},
    };
    for (const auto& c : cases) {
        huifu().hide();
        chat().TalkWindow().hide();
        // A left press and release at (2, 2) inside each control, sent straight to it, must open
        // the window that control's button opens.
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, c.control->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, c.control->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.control, &press);
        QCoreApplication::sendEvent(c.control, &release);
        EXPECT_TRUE(c.opened()) << c.control->objectName().toStdString();
    }
}

TEST_F(QuickPhraseTest, AltThenCInTheHistoryClosesIt)
{
    // 18 and 67 are the Windows virtual-key codes for Alt and C. They close the history in either
    // order, but another key such as 65 between them breaks the pair. After a close AltCKeys is
    // back to {0, 0}.
    const struct {
        const char* what;
        std::vector<int> keys;
        bool closed;
    } cases[] = {
        {"Alt, C", {18, 67}, true},
        {"C, Alt", {67, 18}, true},
        {"Alt, another key, C", {18, 65, 67}, false},
    };
    TalkForm& talk = chat().TalkWindow();
    for (const auto& c : cases) {
        input().AltCKeys = {0, 0};
        talk.show();
        for (int key : c.keys)
            talk.Text1_KeyDown(key);
        EXPECT_EQ(!talk.isVisible(), c.closed) << c.what;
        if (c.closed) {
            EXPECT_EQ(input().AltCKeys, (std::array<int16_t, 2>{0, 0})) << c.what;
        }
    }
}

TEST_F(QuickPhraseTest, AMissingFileLeavesBothListsEmpty)
{
    // With the file removed before the window is first used, both lists and every lookup come out
    // empty.
    QFile::remove(programDir.filePath(QStringLiteral("chat.ini")));
    EXPECT_EQ(huifu().List1->count(), 0);
    EXPECT_EQ(huifu().List2->count(), 0);
    EXPECT_TRUE(chat().QuickPhrase(1, 1).isEmpty());
}
