/*
 * Tests ReadMessage on the fake-socket fixture: each test appends whole frames to the receive
 * ring, reads one, and checks the decoded header, the table state or what the recording seams
 * logged. The fixture makes seat 0 the player, with seat bit 1, the nickname 小明 and the badge VIP,
 * and turns speech bubbles on, so chat lines can be matched against the own name. Chat frames
 * carry the code at byte 3, the seat at 6, the phrase list at 9, the phrase number at 15 and GBK
 * text from byte 16.
 */
#include "NetFixture.h"

#include "net/ReadMessage.h"
#include "platform/GbkText.h"

namespace {

class ReadMessageTest : public NetTest {
protected:
    ReadMessageTest()
    {
        table.SeatTable[0].SeatBit = 1;
        table.BubblesEnabled = true;
        PlayerRecord& self = link->PlayerInfo[0];
        self.Nickname = QStringLiteral("小明");
        self.Badge = QStringLiteral("VIP");
    }

    // A chat frame from `seat` with the text in GBK and the given header values.
    static MessageFrame Chat(const QString& text, uint8_t seat = 0, uint8_t list = 0, uint8_t number = 0)
    {
        MessageFrame frame = Frame({{3, kCodeChat}, {6, seat}, {9, list}, {15, number}});
        QByteArray gbk = EncodeGbk(text);
        std::copy(gbk.cbegin(), gbk.cend(), frame.begin() + 16);
        return frame;
    }

    // Reads one frame and checks that the read position moved by exactly one frame.
    void Read()
    {
        int32_t before = link->RecvRing.read;
        ReadMessage(net);
        // Uses the ring size, so a read that starts in the last frame slot is expected to land on
        // 0.
        EXPECT_EQ(link->RecvRing.read, (before + kFrameSize) % ByteRing::kSize);
    }
};

} // namespace

TEST_F(ReadMessageTest, CopiesTheFrameAndDecodesItsHeader)
{
    MessageFrame frame = Frame({{3, 6}, {6, 0x24}, {9, 0x88}, {100, 7}, {271, 9}});
    Receive(frame);
    Read();
    EXPECT_EQ(link->Packet, frame);
    EXPECT_EQ(link->info.code, 6);
    // Byte 6 is 0x24 but the seat decodes to 4, so the high bits of that byte are not part of the
    // seat.
    EXPECT_EQ(link->info.seat, 4);
    EXPECT_EQ(link->info.value[0], 0x88);
}

TEST_F(ReadMessageTest, LessThanAWholeFrameIsLeftWaiting)
{
    // 271 bytes is one short of a frame, so the reader must leave them unread and the read
    // position at 0.
    AppendToRing(link->RecvRing, QByteArray(271, 'x'));
    ReadMessage(net);
    EXPECT_EQ(link->RecvRing.read, 0);
    EXPECT_EQ(link->RecvRing.Unread(), 271);
}

TEST_F(ReadMessageTest, SeatNamesAppendUpToTheFirstZero)
{
    MessageFrame name = Frame({{3, kCodeSeatName}, {6, 4}, {16, 'a'}, {17, 'b'}, {18, 'c'}, {19, 0}, {20, 'd'}, {21, 'e'}});
    Receive(name);
    Read();
    // Seat field 4 lands in SeatNames[2]; copying stops at the zero at byte 19, so the 'de' after
    // it is dropped.
    EXPECT_EQ(table.SeatNames[2], QStringLiteral("abc"));
    Receive(name);
    Read();
    // A second name frame appends to the name rather than replacing it.
    EXPECT_EQ(table.SeatNames[2], QStringLiteral("abcabc"));

    MessageFrame full = Frame({{3, kCodeSeatName}, {6, 0x1F}});
    // Writes 24 bytes of 'z' with no zero after them, of which the reader takes only 16.
    std::fill(full.begin() + 16, full.begin() + 40, 'z');
    Receive(full);
    Read();
    EXPECT_EQ(table.SeatNames[3], QString(16, QLatin1Char('z'))); // seat 15 and a name without a zero
}

TEST_F(ReadMessageTest, ClaimFramesMarkTheVoiceOverride)
{
    struct Case {
        uint8_t action, body16;
        bool expected;
    } cases[] = {{8, 1, true}, {128, 1, true}, {8, 0, false}, {8, 2, false}};
    for (const Case& c : cases) {
        table.ClaimVoiceOverride = false;
        Receive(Frame({{3, kCodeClaimResult}, {9, c.action}, {16, c.body16}}));
        Read();
        EXPECT_EQ(table.ClaimVoiceOverride, c.expected) << int(c.action) << " " << int(c.body16);
    }
}

TEST_F(ReadMessageTest, PluginFramesGoToThePluginOrAreDropped)
{
    struct Case {
        std::array<uint8_t, 4> marker;
        int pluginState;
        bool toPlugin, shownAsChat;
    } cases[] = {
        {{0, 0, 1, 0x10}, 1, true, false},  // 272
        {{0, 0, 1, 0x04}, 2, true, false},  // 260
        {{0, 0, 1, 0x10}, 0, false, false},
        {{0, 0, 1, 0x10}, -1, false, false},
        {{0x80, 0, 1, 0x10}, 1, false, true}, // a large marker is no overflow: just a chat line
    };
    for (const Case& c : cases) {
        seams.log.clear();
        seams.history.clear();
        seams.gameDllState = c.pluginState;
        MessageFrame frame = Chat(QStringLiteral("hi"), 2);
        // The marker goes big-endian into bytes 236 to 239; with plugin state 1 or 2 the frame
        // goes to RecMsg and no chat line appears, while states 0 and -1 drop the frame entirely.
        std::copy(c.marker.begin(), c.marker.end(), frame.begin() + 236);
        Receive(frame);
        Read();
        // RecMsg logs byte 3 of the frame, which is kCodeChat here.
        EXPECT_EQ(seams.Logged("prop.RecMsg 19"), c.toPlugin);
        EXPECT_EQ(!seams.history.isEmpty(), c.shownAsChat);
    }
}

TEST_F(ReadMessageTest, ChatLinesShowTheOwnNameAsYou)
{
    struct Case {
        QString text;
        uint8_t seat;
        QString shown;
        int chatBlink;
    } cases[] = {
        {QStringLiteral("系统提示：小明进入了房间"), 0, QStringLiteral("系统提示：小明进入了房间"), 0},
        {QStringLiteral("欢迎小明和小明"), 0, QStringLiteral("欢迎你和小明"), 0},
        {QStringLiteral("[VIP]小明说: 好"), 2, QStringLiteral("你说: 好"), 8},
        {QStringLiteral("[VIP]小明说: 坏话"), 1, QStringLiteral("你说: 话"), 0}, // own line: relative seat 0
        {QStringLiteral("[]牌"), 2, QStringLiteral("[]牌"), 8},
    };
    // The own name becomes 你 only once per line, as the second case shows, and a badge tag before
    // it goes with it. Seat field 1 matches the own seat bit, so that line counts as the player's
    // own and ChatBlink stays 0, while seat 2 sets it to 8. FilterChat removes 坏 before the line
    // is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        seams.history.clear();
        table.ChatBlink = 0;
        Receive(Chat(c.text, c.seat));
        Read();
        ASSERT_EQ(seams.history.size(), 1);
        EXPECT_EQ(seams.history[0], c.shown);
        // Every line is added to the history with width 46.
        EXPECT_TRUE(seams.Logged(QStringLiteral("chat.history 46")));
        EXPECT_EQ(table.ChatBlink, c.chatBlink);
    }
}

TEST_F(ReadMessageTest, WithoutAnOwnNicknameNothingIsReplaced)
{
    // With an empty nickname and badge, the own tag would be "[]", and the reader must not treat
    // that as the player's name.
    link->PlayerInfo[0].Nickname.clear();
    link->PlayerInfo[0].Badge.clear();
    Receive(Chat(QStringLiteral("[]空位"), 2));
    Read();
    ASSERT_EQ(seams.history.size(), 1);
    EXPECT_EQ(seams.history[0], QStringLiteral("[]空位"));
}

TEST_F(ReadMessageTest, ChatTextDecodesGbkWithTheLeadByteTest)
{
    MessageFrame frame = Chat(QString(), 2);
    // 199 'a' bytes fill bytes 16 to 214, so the lead byte lands at 215.
    std::fill(frame.begin() + 16, frame.begin() + 215, 'a');
    frame[215] = 0xC2; // a lead byte in the last place takes byte 216
    frame[216] = 0xE9;
    Receive(frame);
    Read();
    ASSERT_EQ(seams.history.size(), 1);
    EXPECT_EQ(seams.history[0], QString(199, QLatin1Char('a')) + QStringLiteral("麻"));

    seams.history.clear();
    MessageFrame broken = Chat(QString(), 2);
    // 0xC2 takes the following zero as its trail and gives U+FFFD without ending the text; 0x81
    // 0x30 gives a single U+FFFD; the zero after 'z' ends the text, so 'w' is dropped.
    const uint8_t bytes[] = {'x', 0xC2, 0x00, 'y', 0x81, 0x30, 'z', 0x00, 'w'};
    std::copy(std::begin(bytes), std::end(bytes), broken.begin() + 16);
    Receive(broken);
    Read();
    ASSERT_EQ(seams.history.size(), 1);
    EXPECT_EQ(seams.history[0], QStringLiteral("x\uFFFDy\uFFFDz"));
}

TEST_F(ReadMessageTest, QuickPhrasesShowABubbleAndPlayTheVoice)
{
    seams.phrases[{2, 3}] = QStringLiteral("快点吧");
    PlayerRecord& opposite = link->PlayerInfo[2];
    opposite.VoiceSet = QStringLiteral("s1");
    opposite.VoiceStyle = QStringLiteral("t");
    opposite.Sex = 1;
    opposite.VoiceSex = 3;

    struct Case {
        const char* name;
        uint8_t list, number;
        bool normalWindow, bubbles, soundOn;
        bool bubble, voice;
    } cases[] = {
        {"shown", 2, 3, true, true, true, true, true},
        {"sound off", 2, 3, true, true, false, true, false},
        {"window minimised", 2, 3, false, true, true, false, false},
        {"bubbles off", 2, 3, true, false, true, false, false},
        {"no such phrase", 2, 9, true, true, true, false, false},
        {"phrase 0", 2, 0, true, true, true, false, false},
        {"free text", 0, 3, true, true, true, false, false},
    };
    // A bubble needs a known phrase number, a normal main window and bubbles on; the voice also
    // needs sound on; list 0 marks free text and gets neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seams.log.clear();
        seams.history.clear();
        seams.mainWindowNormal = c.normalWindow;
        seams.soundOn = c.soundOn;
        table.BubblesEnabled = c.bubbles;
        table.ChatBlink = 0;
        Receive(Chat(QStringLiteral("对家: 快点吧"), 4, c.list, c.number)); // seat bit 4 is opposite seat bit 1
        Read();
        // By the seam's parameter names, the bubble is for seat 2 with opacity 210, fade-in 8,
        // fade-out 4 and hold 2000.
        EXPECT_EQ(seams.Logged(QStringLiteral("chat.bubble 2 快点吧 210 8 4 2000")), c.bubble);
        EXPECT_EQ(seams.Logged(QStringLiteral("window.focusChat")), c.bubble);
        // The voice file path is built from the seam's voice folder, the opposite player's voice
        // fields, and the phrase list and number.
        EXPECT_EQ(seams.Logged(QStringLiteral("sound.seat 2 /voices/vs1t13002003.wav")), c.voice);
        EXPECT_EQ(seams.history.size(), 1); // the line is shown either way
        EXPECT_EQ(table.ChatBlink, 8);
    }
}

TEST_F(ReadMessageTest, TickerKeepsTheLastTwoLinesCutTo45Characters)
{
    QString sixty = QString(60, QLatin1Char('x'));
    Receive(Chat(sixty));
    Read();
    EXPECT_EQ(seams.history.last(), sixty);
    // On the ticker a line longer than 45 characters is cut, while the history keeps it whole;
    // after a single line the second ticker line stays empty.
    EXPECT_EQ(seams.ticker[0], QString(45, QLatin1Char('x')));
    EXPECT_EQ(seams.ticker[1], QString());

    for (QString line : {QStringLiteral("two"), QStringLiteral("three")}) {
        Receive(Chat(line));
        Read();
    }
    // After three lines the oldest drops out, and the last two show in arrival order.
    EXPECT_EQ(seams.ticker[0], QStringLiteral("two"));
    EXPECT_EQ(seams.ticker[1], QStringLiteral("three"));
}

TEST_F(ReadMessageTest, ReadPositionWrapsAtTheEndOfTheRing)
{
    // Read and write both start at the last of the 128 frame slots, so the second frame is written
    // from offset 0.
    link->RecvRing.read = link->RecvRing.write = 127 * kFrameSize;
    Receive(Frame({{3, 9}}));
    Receive(Frame({{3, 10}}));
    Read();
    // ByteRing::kSize is 128 frames, so the read position wraps to 0 here.
    EXPECT_EQ(link->RecvRing.read, 0);
    Read();
    EXPECT_EQ(link->info.code, 10);
}
