/*
 * Tests ParseLobbyCommandLine on "$"-separated lobby lines: a full player line, defaults for
 * missing fields, spectator lines, strict numeric fields, proxy credential limits, the caption
 * switch with its lobby title fallback, and blank input. It also tests the LocationFontSize rule.
 * Refusals are checked both by the BadField status and by the error naming the field's 1-based
 * position.
 */
#include <gtest/gtest.h>

#include "mainwindow/LobbyCommandLine.h"

namespace {

// Holds fifteen fields: account, ticket, host, port, location, proxy type, proxy host, proxy port,
// proxy user, proxy password, caption switch, lobby title, custom caption, then the two read into
// Prop_swicth and PropInitArg.
const QString FullLine = QStringLiteral(
    "alice$ticket42$10.0.0.7$8000$北京$0$proxy.example$1080$pu$pp$1$我的大厅$我的桌子$1$7$");

TEST(LobbyCommandLine, FifteenFieldsFillEveryValue)
{
    // Blanks around the line are trimmed before it is split.
    CommandLineParse parse = ParseLobbyCommandLine(QStringLiteral("  ") + FullLine + QStringLiteral(" "));
    ASSERT_EQ(parse.status, CommandLineStatus::Ok);
    const LobbyCommandLine& line = parse.line;
    EXPECT_EQ(line.AccountName, "alice");
    EXPECT_EQ(line.LoginTicket, "ticket42");
    EXPECT_EQ(line.ServerHost, "10.0.0.7");
    EXPECT_EQ(line.ServerPort, 8000);
    EXPECT_EQ(line.LocationText, QStringLiteral("北京"));
    EXPECT_EQ(line.ProxyType, 0);
    EXPECT_EQ(line.ProxyHost, "proxy.example");
    EXPECT_EQ(line.ProxyPort, 1080);
    EXPECT_EQ(line.ProxyUser, "pu");
    EXPECT_EQ(line.ProxyUserLen, 2);
    EXPECT_EQ(line.ProxyPassword, "pp");
    EXPECT_EQ(line.ProxyPassLen, 2);
    EXPECT_TRUE(line.UseCustomCaption);
    EXPECT_EQ(line.LobbyTitle, QStringLiteral("我的大厅"));
    EXPECT_EQ(line.CustomCaption, QStringLiteral("我的桌子"));
    EXPECT_EQ(line.Prop_swicth, 1);
    EXPECT_EQ(line.PropInitArg, 7);
    EXPECT_FALSE(line.WatchMode);
    // WatchedUserNumber is optional, and a player line leaves it unset.
    EXPECT_FALSE(line.WatchedUserNumber);
    EXPECT_EQ(EffectiveLobbyTitle(line), QStringLiteral("我的大厅"));
}

TEST(LobbyCommandLine, MissingFieldsKeepTheirDefaults)
{
    // A line ending in "$" is a player line; only four of its fields are given here.
    CommandLineParse parse = ParseLobbyCommandLine(QStringLiteral("bob$t$127.0.0.1$9000$"));
    ASSERT_EQ(parse.status, CommandLineStatus::Ok);
    EXPECT_EQ(parse.line.ServerPort, 9000);
    EXPECT_FALSE(parse.line.LocationText);
    EXPECT_EQ(parse.line.ProxyType, 0);
    EXPECT_EQ(parse.line.ProxyPort, 0);
    EXPECT_FALSE(parse.line.UseCustomCaption);
    EXPECT_TRUE(parse.line.LobbyTitle.isEmpty());
    EXPECT_EQ(parse.line.Prop_swicth, 0);
    EXPECT_FALSE(parse.line.WatchMode);

    // Fields may be empty, and the text after the last "$" of a player line is ignored.
    parse = ParseLobbyCommandLine(QStringLiteral("$$h$1$$"));
    ASSERT_EQ(parse.status, CommandLineStatus::Ok);
    EXPECT_TRUE(parse.line.AccountName.isEmpty());
    EXPECT_EQ(parse.line.LocationText, QString());
}

TEST(LobbyCommandLine, SpectatorLines)
{
    // Without a closing "$" the line is read as a spectator line, and the last field, 42, becomes
    // the watched number.
    CommandLineParse parse = ParseLobbyCommandLine(QStringLiteral("carol$t$10.0.0.1$8000$上海$42"));
    ASSERT_EQ(parse.status, CommandLineStatus::Ok);
    EXPECT_TRUE(parse.line.WatchMode);
    EXPECT_EQ(parse.line.WatchedUserNumber, 42.0);
    EXPECT_EQ(parse.line.LocationText, QStringLiteral("上海"));
    EXPECT_EQ(parse.line.ProxyType, 0);

    // Fewer than five fields: a spectator whose watched number stays unset.
    parse = ParseLobbyCommandLine(QStringLiteral("carol$t$10.0.0.1$8000"));
    ASSERT_EQ(parse.status, CommandLineStatus::Ok);
    EXPECT_TRUE(parse.line.WatchMode);
    EXPECT_FALSE(parse.line.WatchedUserNumber);

    // A tail holding a further "$" is no number.
    parse = ParseLobbyCommandLine(QStringLiteral("carol$t$10.0.0.1$8000$上海$42$5$x"));
    EXPECT_EQ(parse.status, CommandLineStatus::BadField);
    EXPECT_TRUE(parse.error.contains(QStringLiteral("观战")));
}

TEST(LobbyCommandLine, NumericFieldsAreStrict)
{
    struct Case {
        const char* line;
        bool ok;
        int field;      // the field a failure names
        long expected;  // the port or proxy type read when ok
    };
    // Numbers are rounded half to even, so 8000.5 gives 8000 and 8001.5 gives 8002. Exponents
    // ("1e3"), trailing letters and empty fields are refused. Ports must fit 0-65535, and the
    // proxy type at field 6 must fit a signed 16-bit range: 32768 fails and -32768 passes. The
    // last two lines fail at field 14 (40000) and field 15 (empty).
    const Case cases[] = {
        {"a$t$h$40000$", true, 4, 40000},    // ports take the whole 0-65535 range
        {"a$t$h$65535$", true, 4, 65535},
        {"a$t$h$0$", true, 4, 0},
        {"a$t$h$ 8000 $", true, 4, 8000},
        {"a$t$h$8000.5$", true, 4, 8000},    // a tie goes to the even neighbour
        {"a$t$h$8001.5$", true, 4, 8002},
        {"a$t$h$65536$", false, 4, 0},
        {"a$t$h$-1$", false, 4, 0},
        {"a$t$h$$", false, 4, 0},
        {"a$t$h$80x$", false, 4, 0},
        {"a$t$h$1e3$", false, 4, 0},
        {"a$t$h$1$l$5$p$70000$", false, 8, 0},
        {"a$t$h$1$l$zz$", false, 6, 0},
        {"a$t$h$1$l$32768$", false, 6, 0},
        {"a$t$h$1$l$-32768$", true, 6, -32768},
        {"a$t$h$1$l$0$p$1$u$w$0$$$40000$", false, 14, 0},
        {"a$t$h$1$l$0$p$1$u$w$0$$$1$$", false, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CommandLineParse parse = ParseLobbyCommandLine(QString::fromUtf8(c.line));
        if (!c.ok) {
            EXPECT_EQ(parse.status, CommandLineStatus::BadField);
            EXPECT_TRUE(parse.error.contains(QStringLiteral("第%1项").arg(c.field))) << parse.error.toStdString();
            continue;
        }
        ASSERT_EQ(parse.status, CommandLineStatus::Ok);
        // Passing cases check ServerPort for field 4 and ProxyType otherwise.
        EXPECT_EQ(c.field == 4 ? long{parse.line.ServerPort} : long{parse.line.ProxyType}, c.expected);
    }
}

TEST(LobbyCommandLine, ProxyUserAndPasswordHoldAtMost255Characters)
{
    // 255 characters is accepted for both the proxy user and the password.
    const QString longest(255, u'x');
    CommandLineParse parse = ParseLobbyCommandLine(QStringLiteral("a$t$h$1$l$5$p$1$%1$%1$").arg(longest));
    ASSERT_EQ(parse.status, CommandLineStatus::Ok);
    EXPECT_EQ(parse.line.ProxyUserLen, 255);
    EXPECT_EQ(parse.line.ProxyPassLen, 255);

    // The password here is 256 characters, so field 10 is refused, and the error must not contain
    // the text.
    parse = ParseLobbyCommandLine(QStringLiteral("a$t$h$1$l$5$p$1$u$%1x$").arg(longest));
    EXPECT_EQ(parse.status, CommandLineStatus::BadField);
    EXPECT_TRUE(parse.error.contains(QStringLiteral("第10项")));
    EXPECT_FALSE(parse.error.contains(longest)); // a password is never echoed
}

TEST(LobbyCommandLine, CaptionSwitchAndLobbyTitle)
{
    struct Case {
        const char* switchField;
        const char* titleField;
        bool useCustomCaption;
        const char* lobbyTitle;
    };
    // The switch is on when the field's leading number reads as 1: "1", "1.0" and "1abc" pass,
    // while "11", "x1", "0" and "" do not. When the switch is off or the title is empty,
    // EffectiveLobbyTitle falls back to "Dovra山庄".
    const Case cases[] = {
        {"1", "Other", true, "Other"},
        {"1.0", "Other", true, "Other"},
        {"1abc", "Other", true, "Other"},
        {"0", "Other", false, "Dovra山庄"},
        {"", "Other", false, "Dovra山庄"},
        {"11", "Other", false, "Dovra山庄"},
        {"x1", "Other", false, "Dovra山庄"},
        {"1", "", true, "Dovra山庄"}, // the lobby is never looked up with an empty title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchField);
        // The template puts the switch at field 11, the title at field 12 and the caption "cap" at
        // field 13.
        CommandLineParse parse = ParseLobbyCommandLine(
            QStringLiteral("a$t$h$1$l$0$$0$$$%1$%2$cap$").arg(QString::fromUtf8(c.switchField), QString::fromUtf8(c.titleField)));
        ASSERT_EQ(parse.status, CommandLineStatus::Ok);
        EXPECT_EQ(parse.line.UseCustomCaption, c.useCustomCaption);
        EXPECT_EQ(EffectiveLobbyTitle(parse.line), QString::fromUtf8(c.lobbyTitle));
    }
}

TEST(LobbyCommandLine, EmptyLine)
{
    // A null line and a line of blanks both give Empty.
    EXPECT_EQ(ParseLobbyCommandLine(QString()).status, CommandLineStatus::Empty);
    EXPECT_EQ(ParseLobbyCommandLine(QStringLiteral("   ")).status, CommandLineStatus::Empty);
}

TEST(LobbyCommandLine, LocationFontRule)
{
    struct Case {
        double scaleX;
        int length;
        int size;
    };
    // At scale 1.0 and base 12, ten characters keep size 12 and eleven drop to 10. At scale
    // 0.78125 the sizes are 10 and 8. Empty text keeps 12.
    const Case cases[] = {{1.0, 10, 12}, {1.0, 11, 10}, {0.78125, 10, 10}, {0.78125, 11, 8}, {1.0, 0, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(LocationFontSize(12, c.scaleX, QString(c.length, u'地')), c.size) << c.scaleX << " " << c.length;
}

} // namespace
