/*
 * Checks the scenario frame helpers against exact bytes: a scenario text is parsed, its last step
 * is built into a frame by BuildFrame or compared with one by MatchFrame, and DescribeFrame turns
 * a frame into text for messages. Steps read a PlayContext, whose token fills bytes 260-261 and
 * whose captures let a step reuse bytes of a frame the client sent.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FrameText.h"
#include "ScenarioParser.h"
#include "ServerFrame.h"

using namespace tableserver;

namespace {

// The last step of a scenario text, which must parse.
Step LastStep(const QString& text)
{
    const ParseResult result = ParseScenario(text);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    // A failed parse is reported with its error and yields a default Step, so the test keeps
    // running and fails on the frame.
    return result.ok() ? result.scenario.steps.back() : Step{};
}

Frame FrameWith(std::vector<std::pair<int, int>> bytes)
{
    // Bytes not listed stay zero; each value is cut to its low 8 bits.
    Frame frame{};
    for (const auto& [index, value] : bytes)
        frame[index] = static_cast<std::uint8_t>(value);
    return frame;
}

} // namespace

TEST(ServerFrame, BuildsTheBytesOfASendStep)
{
    PlayContext context;
    context.token = {0x12, 0x34};
    struct Case {
        const char* step;
        Frame expected;
    };
    // From the cases: the code is big-endian in bytes 2-3 (300 gives 01 2C), a is byte 5, seat
    // byte 6, b byte 7, and v0-v3 are big-endian pairs from byte 8 (-2 gives FF FE). The context's
    // token fills 260-261 unless the step sets token. An @offset writes a value in the named width
    // and order (70000 as le32 gives 70 11 01). Quoted text is not UTF-8: 中 takes the two bytes D6
    // D0.
    const Case cases[] = {
        {"send 24 seat=4", FrameWith({{3, 24}, {6, 4}, {260, 0x12}, {261, 0x34}})},
        {"send 300 a=1 b=255", FrameWith({{2, 1}, {3, 0x2C}, {5, 1}, {7, 255}, {260, 0x12}, {261, 0x34}})},
        {"send 5 v0=300 v2=-2 v3=0xFFFF",
         FrameWith({{3, 5}, {8, 1}, {9, 0x2C}, {12, 0xFF}, {13, 0xFE}, {14, 0xFF}, {15, 0xFF}, {260, 0x12}, {261, 0x34}})},
        {"send 16 token=0 @268:le32=70000", FrameWith({{3, 16}, {268, 0x70}, {269, 0x11}, {270, 1}})},
        {"send 1 token=0xABCD @16:be16=0x0111 @18:le16=0x0111 @100:u8=8",
         FrameWith({{3, 1}, {16, 1}, {17, 0x11}, {18, 0x11}, {19, 1}, {100, 8}, {260, 0xAB}, {261, 0xCD}})},
        {"send 3 @16=\"中a\" @30=0a0b",
         FrameWith({{3, 3}, {16, 0xD6}, {17, 0xD0}, {18, 'a'}, {30, 10}, {31, 11}, {260, 0x12}, {261, 0x34}})},
    };
    for (const Case& c : cases) {
        const Frame built = BuildFrame(LastStep(QString::fromUtf8(c.step)), context);
        // The failing step and its built frame in readable form name which case broke.
        EXPECT_EQ(built, c.expected) << c.step << " gave " << DescribeFrame(built).toStdString();
    }
}

TEST(ServerFrame, RepliesWithWhatTheClientSent)
{
    PlayContext context;
    // The client's discard: code 2 from seat 4, tile 0x11 with bit 14 set.
    context.captures[QStringLiteral("discard")] = FrameWith({{3, 2}, {6, 4}, {14, 0x40}, {15, 0x11}});
    // discard.b6 reads one byte of the capture, discard.v3 its pair at bytes 14-15 (0x4011), and
    // &0xFF masks that to 0x0011.
    const Step echo = LastStep(QStringLiteral(
        "expect 2 as discard\nsend 2 seat=discard.b6 v3=discard.v3&0xFF v2=discard.v3 @16:u8=discard.b14"));
    const Frame frame = BuildFrame(echo, context);
    EXPECT_EQ(frame[6], 4);
    // The masked v3 gives 00 11 in bytes 14-15.
    EXPECT_EQ(frame[14], 0x00);
    EXPECT_EQ(frame[15], 0x11);
    // The whole v3, 40 11, lands in v2's bytes 12-13.
    EXPECT_EQ(frame[12], 0x40);
    EXPECT_EQ(frame[13], 0x11);
    // Byte 14 of the capture, 0x40, written as one byte at 16.
    EXPECT_EQ(frame[16], 0x40);
}

TEST(ServerFrame, MatchesAnExpectStepAndNamesTheFirstDifference)
{
    PlayContext context;
    context.token = {0x12, 0x34};
    // v3=0x100 matches bytes 14-15 as 01 00; token=session matches the context's token 12 34.
    const Step expect = LastStep(QStringLiteral("expect 18 v3=0x100 @16=\"demo\" token=session"));
    const Frame login = FrameWith({{3, 18}, {14, 1}, {16, 'd'}, {17, 'e'}, {18, 'm'}, {19, 'o'}, {260, 0x12}, {261, 0x34}});
    // An empty string means every clause matched.
    EXPECT_EQ(MatchFrame(expect, login, context), QString());

    Frame otherName = login;
    otherName[19] = 'x';
    // Only the first clause that differs is reported, with its byte range and both byte lists in
    // hex.
    EXPECT_EQ(MatchFrame(expect, otherName, context),
              QStringLiteral("@16=\"demo\": bytes 16-19 are 64 65 6d 78, expected 64 65 6d 6f"));

    Frame noToken = login;
    noToken[260] = 0;
    noToken[261] = 0;
    EXPECT_EQ(MatchFrame(expect, noToken, context),
              QStringLiteral("token=session: bytes 260-261 are 00 00, expected 12 34"));
}

TEST(FrameText, DescribesHeaderAndBodyRuns)
{
    const Frame login = FrameWith({{3, 18}, {14, 1}, {16, 'd'}, {17, 'e'}, {18, 'm'}, {19, 'o'}, {32, 's'},
                                   {33, 'x'}, {260, 0x12}, {261, 0x34}});
    // The header gives the code, a, seat, b, the four v words and the token; from byte 16 on, runs
    // show their offset, hex bytes and, when printable, the text in quotes. The token's bytes
    // appear only in the header.
    EXPECT_EQ(DescribeFrame(login),
              QStringLiteral("code 18 a=0 seat=0 b=0 v=0,0,0,256 token=0x1234 | @16 64 65 6d 6f \"demo\""
                             " | @32 73 78 \"sx\""));

    // Two zero bytes inside a run do not split it; binary bytes are shown in hex only.
    const Frame numbers = FrameWith({{3, 16}, {6, 8}, {9, 2}, {100, 1}, {103, 2}, {268, 0x70}, {269, 0x11}, {270, 1}});
    // v0 is 2 from byte 9; bytes 100-103 stay one run despite the zeros, and 268-270 form another.
    EXPECT_EQ(DescribeFrame(numbers),
              QStringLiteral("code 16 a=0 seat=8 b=0 v=2,0,0,0 token=0x0000 | @100 01 00 00 02 | @268 70 11 01"));
}
