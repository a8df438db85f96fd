#include <gtest/gtest.h>

#include <random>

#include "mainwindow/LobbyCommandLine.h"
#include "net/Login.h"

namespace {

// A random lobby line built from the characters that matter to the parser: separators, digits,
// signs and points, blanks, letters and two-byte characters, sometimes very long.
QString RandomLine(std::mt19937& random)
{
    static constexpr char16_t kAlphabet[] = u"$$$$0123456789-+.e x山庄\t";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kAlphabet)) - 2);
    std::uniform_int_distribution<int> length(0, random() % 16 == 0 ? 2000 : 80);
    QString line;
    for (int n = length(random); n > 0; --n)
        line += QChar(kAlphabet[pick(random)]);
    return line;
}

// Whatever the lobby passes, the parse ends in one of its three answers, never a crash; a refused
// line names the field, and an accepted one carries a log-in frame or a message saying why not.
TEST(LobbyCommandLineFuzz, RandomLinesParseToAnAnswer)
{
    std::mt19937 random(20261212);
    for (int i = 0; i < 20000; ++i) {
        const QString text = RandomLine(random);
        const CommandLineParse parse = ParseLobbyCommandLine(text);
        switch (parse.status) {
        case CommandLineStatus::Empty:
            EXPECT_TRUE(text.trimmed().isEmpty()) << text.toStdString();
            break;
        case CommandLineStatus::BadField:
            EXPECT_FALSE(parse.error.isEmpty()) << text.toStdString();
            break;
        case CommandLineStatus::Ok: {
            EXPECT_FALSE(EffectiveLobbyTitle(parse.line).isEmpty());
            const LoginFrameResult login = BuildLoginFrame(parse.line.AccountName, parse.line.LoginTicket);
            EXPECT_NE(login.frame.has_value(), !login.error.isEmpty()) << text.toStdString();
            break;
        }
        }
    }
}

} // namespace
