/*
 * Tests the scenario parser: one script that uses each kind of step, error messages that carry
 * their line numbers, how repeat blocks are written out, a file that cannot be read, and every
 * scenario file shipped in VELMO_SCENARIOS_DIR. A failed parse always leaves the step list empty,
 * so a caller never plays half a scenario.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "ScenarioParser.h"

using namespace tableserver;

TEST(ScenarioParser, ReadsEveryKindOfStep)
{
    const ParseResult result = ParseScenario(QStringLiteral(
        "# a comment line\n"
        "token 0xABCD\n"
        "ignore 24 7\n"
        "\n"
        "accept within 2.5\n"
        "expect 2 seat=4 v3=0x4011 as discard   # trailing comment\n"
        "send 2 seat=discard.b6 v3=discard.v3&0xFF @16=\"a b\" @100:u8=8 @268:le32=70000\n"
        "pause 0.5\n"
        "snapshot table-dealt\n"
        "close\n"
        "expect close within 3\n"
        "only 24\n"
        "hold melds within 40\n"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const std::vector<Step>& steps = result.scenario.steps;
    ASSERT_EQ(steps.size(), 11u);

    EXPECT_EQ(steps[0].kind, Step::Kind::Token);
    // The token is stored as two bytes, high byte first: 0xABCD gives 0xAB then 0xCD.
    EXPECT_EQ(steps[0].token[0], 0xAB);
    EXPECT_EQ(steps[0].token[1], 0xCD);
    EXPECT_EQ(steps[1].codes, (std::vector<int>{24, 7}));
    EXPECT_EQ(steps[2].kind, Step::Kind::Accept);
    EXPECT_DOUBLE_EQ(steps[2].seconds, 2.5);

    const Step& expect = steps[3];
    EXPECT_EQ(expect.kind, Step::Kind::Expect);
    EXPECT_EQ(expect.line, 6);
    EXPECT_EQ(expect.code, 2);
    EXPECT_EQ(expect.name, QStringLiteral("discard"));
    // An expect without "within" takes kDefaultLimitSeconds.
    EXPECT_DOUBLE_EQ(expect.seconds, kDefaultLimitSeconds);
    ASSERT_EQ(expect.fields.size(), 2u);
    // The second field is v3, which the parser places at bytes 14-15 as a two-byte value. The
    // first field is seat.
    EXPECT_EQ(expect.fields[1].offset, 14);
    EXPECT_EQ(expect.fields[1].width, 2);
    EXPECT_EQ(expect.fields[1].value.literal, 0x4011);

    const Step& send = steps[4];
    ASSERT_EQ(send.fields.size(), 5u);
    // "discard.b6" reads byte 6 of the frame captured as "discard". "discard.v3&0xFF" reads that
    // frame's v3 word and masks it.
    EXPECT_EQ(send.fields[0].value.source, ValueExpr::Source::CapturedByte);
    EXPECT_EQ(send.fields[0].value.index, 6);
    EXPECT_EQ(send.fields[1].value.source, ValueExpr::Source::CapturedWord);
    EXPECT_EQ(send.fields[1].value.mask, 0xFF);
    // The quoted text keeps its inner space as literal bytes.
    EXPECT_TRUE(send.fields[2].literalBytes);
    EXPECT_EQ(send.fields[2].bytes, QByteArray("a b"));
    // ":u8" sets the width to one byte. ":le32" sets four little-endian bytes, so @268 fills the
    // frame up to its last byte, 271.
    EXPECT_EQ(send.fields[3].offset, 100);
    EXPECT_EQ(send.fields[3].width, 1);
    EXPECT_TRUE(send.fields[4].littleEndian);
    EXPECT_EQ(send.fields[4].width, 4);

    EXPECT_DOUBLE_EQ(steps[5].seconds, 0.5);
    EXPECT_EQ(steps[6].name, QStringLiteral("table-dealt"));
    EXPECT_EQ(steps[7].kind, Step::Kind::Close);
    EXPECT_EQ(steps[8].kind, Step::Kind::ExpectClose);
    EXPECT_DOUBLE_EQ(steps[8].seconds, 3.0);
    EXPECT_EQ(steps[9].kind, Step::Kind::Only);
    EXPECT_EQ(steps[9].codes, std::vector<int>{24});
    EXPECT_EQ(steps[10].kind, Step::Kind::Hold);
    EXPECT_EQ(steps[10].name, QStringLiteral("melds"));
    EXPECT_DOUBLE_EQ(steps[10].seconds, 40.0);
}

TEST(ScenarioParser, RejectsBadLinesWithTheirNumber)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // These messages show the limits the parser keeps. Frames end at byte 271, seat is one byte,
    // and the v words are two bytes that reject 65536 and -32769. A capture must come from an
    // earlier expect, and repeat takes 1 to 100000 rounds. Nested repeats whose product is too
    // large (1000 × 1001) are reported at the closing end, naming the opening line.
    const Case cases[] = {
        {"jump 3", "line 1: unknown command \"jump\""},
        {"accept\nsend x", "line 2: a message code 0 to 65535 must follow"},
        {"send 70000", "line 1: a message code"},
        {"send 2 colour=3", "line 1: unknown field \"colour\""},
        {"send 2 seat=256", "line 1: 256 does not fit in 1 byte(s)"},
        {"send 2 v0=65536", "line 1: 65536 does not fit in 2 byte(s)"},
        {"send 2 v0=-32769", "does not fit"},
        {"send 2 v4=1", "unknown field \"v4\""},
        {"send 2 @271:le16=1", "@271:le16 lies beyond byte 271"},
        {"send 2 @270=aabbcc", "@270 runs beyond byte 271"},
        {"send 2 @16=abc", "hex digits, two per byte"},
        {"send 2 @16=\"open", "unterminated quote"},
        {"send 2 seat=\"4\"", "seat takes a number, not text"},
        {"send 2 v3=d.v3", "no earlier expect captured \"d\""},
        {"expect 2 as d\nsend 2 v3=d.v4", "line 2: \"d.v4\" names no word or byte"},
        {"expect 2 as d\nsend 2 v3=d.b272", "names no word or byte"},
        {"send 2 v3=d.x1", "neither a number nor NAME.vN or NAME.bN"},
        {"send 2 v3=1&zz", "bad mask"},
        {"expect 2 within soon", "within takes a number of seconds"},
        {"expect 2 as 9lives", "a capture name is a letter"},
        {"send 2 within 3", "unexpected \"within\""},
        {"pause", "pause takes a number of seconds"},
        {"pause -1", "pause takes a number of seconds"},
        {"token 0x10000", "token takes one number"},
        {"ignore 24 keepalive", "ignore takes message codes"},
        {"only 24 -1", "only takes message codes"},
        {"close now", "close takes nothing"},
        {"snapshot two words", "snapshot takes one name"},
        {"snapshot ../up", "snapshot takes one name"},
        {"hold", "hold takes one name"},
        {"repeat 0", "line 1: repeat takes a number of rounds"},
        {"repeat", "repeat takes a number of rounds"},
        {"repeat 100001", "repeat takes a number of rounds"},
        {"accept\nend", "line 2: end without repeat"},
        {"repeat 2\nend now", "end takes nothing"},
        {"accept\nrepeat 2\nsend 2\n", "line 2: repeat without end"},
        {"repeat 1000\nrepeat 1001\nsend 2\nend\nend", "line 5: the repeat of line 1 makes more than"},
    };
    for (const Case& c : cases) {
        const ParseResult result = ParseScenario(QString::fromUtf8(c.text));
        EXPECT_FALSE(result.ok()) << c.text;
        // Only a distinctive part of each message is checked, since some errors have longer texts.
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.error)))
            << c.text << " gave: " << result.error.toStdString();
        EXPECT_TRUE(result.scenario.steps.empty()) << c.text;
    }
}

TEST(ScenarioParser, WritesOutRepeatBlocksWithTheirRounds)
{
    // The blocks unroll to 1 + 2 × (1 + 3) + 1 = 10 steps. The capture "again", made inside the
    // inner block, is still usable after both ends.
    const ParseResult result = ParseScenario(QStringLiteral(
        "accept\n"
        "repeat 2\n"
        "  send 8\n"
        "  repeat 3\n"
        "    expect 28 as again\n"
        "  end\n"
        "end\n"
        "send 29 v3=again.v3\n"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    struct Expected {
        int code;
        int line;
        int round;
    };
    // A step's round is its innermost enclosing repeat's round, counted from 1. So send 8 carries
    // 1 and 2, expect 28 carries 1 to 3 each time, and steps outside any repeat carry 0. Accept
    // has code 0.
    const Expected expected[] = {{0, 1, 0},  {8, 3, 1},  {28, 5, 1}, {28, 5, 2}, {28, 5, 3},
                                 {8, 3, 2},  {28, 5, 1}, {28, 5, 2}, {28, 5, 3}, {29, 8, 0}};
    const std::vector<Step>& steps = result.scenario.steps;
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].code, expected[i].code) << i;
        EXPECT_EQ(steps[i].line, expected[i].line) << i;
        EXPECT_EQ(steps[i].round, expected[i].round) << i;
    }
}

TEST(ScenarioParser, ReportsAMissingFile)
{
    const ParseResult result = LoadScenario(QStringLiteral("/nonexistent/none.scn"));
    EXPECT_FALSE(result.ok());
    // The error begins with the path, so a typo in a path is visible in the message.
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("cannot read /nonexistent/none.scn")));
}

TEST(ScenarioParser, EveryShippedScenarioParses)
{
    const QString folder = QStringLiteral(VELMO_SCENARIOS_DIR);
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.scn")}, QDir::Files);
    // An empty folder fails the test, so a wrong path cannot pass with no files checked.
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    for (const QString& file : files) {
        const ParseResult result = LoadScenario(folder + u'/' + file);
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
    }
}
