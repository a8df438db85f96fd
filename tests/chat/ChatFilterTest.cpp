/*
 * Checks FilterChat against a table of cases, each giving the input line, the expected output and
 * a reason printed on failure. The cases cover overlapping and repeated words, words formed by a
 * removal, case sensitivity, empty input and a line with nothing listed.
 */
#include <gtest/gtest.h>

#include "chat/ChatFilter.h"

TEST(ChatFilter, RemovesTheListedWords)
{
    const struct {
        const char* what;
        const char16_t* line;
        const char16_t* filtered;
    } cases[] = {
        {"the longer word goes whole", u"你这婊子养的！", u"你这！"},
        {"the shorter word alone", u"婊子", u""},
        {"every occurrence", u"他妈的a他妈的b", u"ab"},
        {"a word formed by a removal stays", u"他妈他妈的的", u"他妈的"},
        {"a later word still removes what an earlier removal formed", u"黄淫色", u""},
        {"case-sensitive", u"shit Shit FUCK fuck", u" Shit FUCK "},
        {"ordinary words lose an entry", u"黄色的花", u"的花"},
        {"the sender's name is filtered too", u"淫虫说道: 你好", u"虫说道: 你好"},
        {"an empty line", u"", u""},
        {"only listed words", u"shitfuck色情", u""},
        {"nothing listed", u"碰！杠！胡了", u"碰！杠！胡了"},
    };
    // fromUtf16 reads each literal up to its terminating null.
    for (const auto& c : cases)
        EXPECT_EQ(FilterChat(QString::fromUtf16(c.line)), QString::fromUtf16(c.filtered)) << c.what;
}
