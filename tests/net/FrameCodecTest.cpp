/*
 * Checks the frame codec against tables of byte positions and values, compared through NonZero so
 * only set bytes count: SendCommand's header encoding and token stamp, chat cutting, a full send
 * ring, DecodeHeader by code, the receive ring's limit and ResetNetBuffers.
 */
#include "NetFixture.h"

#include "net/SendQueue.h"

namespace {

// The frame at the send ring's read position.
MessageFrame QueuedFrame(LinkState& link) { return TakeFrame(link.SendRing); }

class FrameCodecTest : public NetTest {};

} // namespace

TEST_F(FrameCodecTest, SendCommandEncodesHeadersAndStampsTheToken)
{
    // Values go in as big-endian words from byte 8, e.g. 300 as 01 2C at 8-9 and -2 as FF FE at
    // 12-13, the code in bytes 2-3 and the token in 260-261; valuesAfter is how SendCommand leaves
    // the caller's header, e.g. -2 becomes 32766.
    struct Case {
        const char* name;
        MessageHeader header;
        ByteList expected;
        std::array<int16_t, 4> valuesAfter;
    } cases[] = {
        {"keep-alive", {24, 0, 4, 0, {0, 0, 0, 0}}, {{3, 24}, {6, 4}, {260, 0xAB}, {261, 0xCD}}, {0, 0, 0, 0}},
        {"negative value", {7, 0, 1, 0, {300, 0, -2, 0}},
         {{3, 7}, {6, 1}, {8, 0x01}, {9, 0x2C}, {12, 0xFF}, {13, 0xFE}, {260, 0xAB}, {261, 0xCD}},
         {300, 0, 32766, 0}},
        {"header bytes and a code above 255", {0x0113, 9, 8, 7, {-32768, 1, 0, 255}},
         {{2, 1}, {3, 0x13}, {5, 9}, {6, 8}, {7, 7}, {8, 0x80}, {11, 1}, {15, 255}, {260, 0xAB}, {261, 0xCD}},
         {0, 1, 0, 255}},
    };
    link->EchoToken = {0xAB, 0xCD};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set non-zero before each send so the test sees SendCommand reset it.
        jobs.SendTicks = 5;
        SendCommand(*link, jobs, c.header);
        ASSERT_EQ(link->SendRing.Unread(), kFrameSize);
        EXPECT_EQ(NonZero(QueuedFrame(*link)), c.expected);
        EXPECT_EQ(c.header.value, c.valuesAfter);
        EXPECT_TRUE(jobs.SendPending);
        EXPECT_EQ(jobs.SendTicks, 0);
    }
}

TEST_F(FrameCodecTest, ChatTextIsCutToOneHundredCharactersInGbk)
{
    // The body starts at byte 16 and keeps 100 characters, not bytes: 100 two-byte characters fill
    // 16-215, 120 are cut to the same, and a character GBK cannot hold becomes '?'.
    struct Case {
        QString text;
        QByteArray expectedBody; // bytes from 16 on, up to the first unwritten byte
    } cases[] = {
        {QStringLiteral("ab"), QByteArray("ab")},
        {QString(150, QLatin1Char('x')), QByteArray(100, 'x')},
        {QString(100, QChar(0x9EBB)), QByteArray("\xC2\xE9").repeated(100)},        // 麻 x 100 fills 16-215
        {QString(120, QChar(0x9EBB)), QByteArray("\xC2\xE9").repeated(100)},
        {QStringLiteral("a麻\U0001F600"), QByteArray("a\xC2\xE9?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        link->ChatOut = c.text;
        MessageHeader header{kCodeChat, 0, 2, 0, {}};
        SendCommand(*link, jobs, header);
        MessageFrame frame = QueuedFrame(*link);
        QByteArray body(reinterpret_cast<const char*>(frame.data()) + 16, 244);
        EXPECT_EQ(body.left(c.expectedBody.size()), c.expectedBody);
        EXPECT_EQ(body.mid(c.expectedBody.size()), QByteArray(244 - c.expectedBody.size(), '\0'));
        EXPECT_TRUE(link->ChatOut.isEmpty());
    }
}

TEST_F(FrameCodecTest, ChatWithoutTextQueuesNothing)
{
    MessageHeader header{kCodeChat, 0, 2, 0, {-1, 0, 0, 0}};
    SendCommand(*link, jobs, header);
    // With ChatOut empty a chat command queues nothing.
    EXPECT_EQ(link->SendRing.Unread(), 0);
    EXPECT_FALSE(jobs.SendPending);
}

TEST_F(FrameCodecTest, RawPacketGetsTheCurrentToken)
{
    link->EchoToken = {0x12, 0x34};
    // The token bytes start as 9 to show SendRawPacket overwrites them in the caller's frame too.
    MessageFrame frame = Frame({{3, 45}, {8, 4}, {260, 9}, {261, 9}, {271, 7}});
    SendRawPacket(*link, jobs, frame);
    EXPECT_EQ(frame[260], 0x12);
    EXPECT_EQ(frame[261], 0x34);
    EXPECT_EQ(QueuedFrame(*link), frame);
    EXPECT_TRUE(jobs.SendPending);
}

TEST_F(FrameCodecTest, FullSendRingRefusesFramesInsteadOfOverwritingThem)
{
    // Of 130 sends the ring keeps 127 and refuses 3, counting them; byte 6 holds i, so taking the
    // frames in order proves none was overwritten.
    for (int i = 0; i < 130; ++i) {
        MessageHeader header{24, 0, static_cast<uint8_t>(i), 0, {}};
        SendCommand(*link, jobs, header);
    }
    EXPECT_EQ(link->SendRing.Unread(), 127 * kFrameSize);
    EXPECT_EQ(link->SendRefused, 3);
    for (int i = 0; i < 127; ++i)
        ASSERT_EQ(QueuedFrame(*link)[6], i) << "frame " << i;
    // Room again once frames have gone out.
    MessageHeader header{24, 0, 200, 0, {}};
    SendCommand(*link, jobs, header);
    EXPECT_EQ(QueuedFrame(*link)[6], 200);
}

TEST_F(FrameCodecTest, ReceiverDecodesHeadersByCode)
{
    // Value words are read as signed or as a low byte only, depending on the code: 01 2C gives 44
    // under code 7 but 300 under code 5, and FF FE gives 254 under code 7 but -2 under code 17;
    // the seat is byte 6's low nibble, so 16 reads as 0.
    struct Case {
        const char* name;
        ByteList bytes;
        MessageHeader expected;
    } cases[] = {
        {"low bytes", {{3, 7}, {9, 4}}, {7, 0, 0, 0, {4, 0, 0, 0}}},
        {"signed for a draw", {{3, 5}, {9, 4}}, {5, 0, 0, 0, {4, 0, 0, 0}}},
        {"300 as a low byte", {{3, 7}, {8, 1}, {9, 0x2C}}, {7, 0, 0, 0, {44, 0, 0, 0}}},
        {"300 signed", {{3, 5}, {8, 1}, {9, 0x2C}}, {5, 0, 0, 0, {300, 0, 0, 0}}},
        {"FF FE as a low byte", {{3, 7}, {8, 0xFF}, {9, 0xFE}}, {7, 0, 0, 0, {254, 0, 0, 0}}},
        {"FF FE signed", {{3, 17}, {8, 0xFF}, {9, 0xFE}}, {17, 0, 0, 0, {-2, 0, 0, 0}}},
        {"reveal signed", {{3, 15}, {14, 0x80}, {15, 0x00}}, {15, 0, 0, 0, {0, 0, 0, -32768}}},
        {"hu keeps the fourth word whole", {{3, 7}, {9, 128}, {12, 5}, {13, 6}, {14, 1}, {15, 2}}, {7, 0, 0, 0, {128, 0, 1, 2}}},
        {"hu only for the hu action", {{3, 7}, {9, 64}, {14, 1}, {15, 2}}, {7, 0, 0, 0, {64, 0, 0, 2}}},
        {"code from byte 3 alone", {{2, 1}, {3, 0x13}}, {19, 0, 0, 0, {}}},
        {"seat keeps its low nibble", {{3, 2}, {5, 0xA0}, {6, 0x1F}, {7, 0xB0}}, {2, 0xA0, 15, 0xB0, {}}},
        {"seat 16 reads as 0", {{3, 15}, {6, 16}}, {15, 0, 0, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageFrame frame{};
        for (auto [index, value] : c.bytes)
            frame[index] = value;
        MessageHeader header = DecodeHeader(frame);
        EXPECT_EQ(header.code, c.expected.code);
        EXPECT_EQ(header.byteA, c.expected.byteA);
        EXPECT_EQ(header.seat, c.expected.seat);
        EXPECT_EQ(header.byteB, c.expected.byteB);
        EXPECT_EQ(header.value, c.expected.value);
    }
}

TEST_F(FrameCodecTest, ReceiveRingHoldsOneByteLessThanItsSize)
{
    struct Case {
        int32_t unreadBefore;
        int arriving;
        bool accepted;
    } cases[] = {
        {127 * kFrameSize, 271, true},
        {127 * kFrameSize, 272, false},
        {0, 273, true},
    };
    // The limit is kSize - 1: 127 frames plus 271 bytes fit and one byte more does not, while 273
    // bytes into an empty ring are taken.
    for (const Case& c : cases) {
        ByteRing ring;
        ring.read = ring.write = 5 * kFrameSize;
        ASSERT_TRUE(AppendToRing(ring, QByteArray(c.unreadBefore, 'x')));
        EXPECT_EQ(AppendToRing(ring, QByteArray(c.arriving, 'y')), c.accepted);
        EXPECT_LT(ring.Unread(), ByteRing::kSize);
    }
}

TEST_F(FrameCodecTest, ResetNetBuffersEmptiesBothRings)
{
    Receive(Frame({{3, 4}}));
    AppendToRing(link->RecvRing, "abc");
    MessageHeader header{24, 0, 1, 0, {}};
    SendCommand(*link, jobs, header);
    ResetNetBuffers(*link);
    EXPECT_EQ(link->RecvRing.Unread(), 0);
    EXPECT_EQ(link->SendRing.Unread(), 0);
    // 'z' landing at index 0 shows the reset also moved the ring positions back to the start.
    AppendToRing(link->RecvRing, "z");
    EXPECT_EQ(link->RecvRing.bytes[0], 'z');
}
