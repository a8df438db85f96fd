/*
 * Table-driven checks of the text helpers: padding to a column width, whether a first character
 * takes one column, wrapping into lines that count wide characters as two columns, and the
 * smallest positive wealth factor. Each case carries its input and the exact expected output.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "model/TableState.h"
#include "model/TextHelpers.h"

TEST(TextHelpers, PaddingToAColumnWidth)
{
    const struct {
        const char* text;
        int width;
        const char* padded;
    } cases[] = {
        {"ab", 5, "ab   "}, {"abcdef", 5, "abcdef"}, {"", 2, "  "}, {"ab", -3, "ab"},
    };
    // Text longer than the width, or any negative width, comes back unchanged; empty text becomes
    // nothing but spaces.
    for (const auto& c : cases) {
        EXPECT_EQ(PadRight(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.padded)) << c.text;
    }
}

TEST(TextHelpers, DisplayWidthOfTheFirstCharacter)
{
    EXPECT_TRUE(IsSingleByteChar(QStringLiteral("a中")));
    EXPECT_FALSE(IsSingleByteChar(QStringLiteral("中a")));
    EXPECT_FALSE(IsSingleByteChar(QStringLiteral("，")));
    // An empty string counts as single-byte.
    EXPECT_TRUE(IsSingleByteChar(QString()));
}

TEST(TextHelpers, WrapTextBreaksAtTheColumnWidth)
{
    const struct {
        QString text;
        int width;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("abcdefgh"), 3, {QStringLiteral(" abc"), QStringLiteral(" def"), QStringLiteral(" gh")}},
        {QStringLiteral("a中文"), 3, {QStringLiteral(" a中"), QStringLiteral(" 文")}},
        {QStringLiteral("中文麻将"), 4, {QStringLiteral(" 中文"), QStringLiteral(" 麻将")}},
        {QStringLiteral("a中文麻"), 4, {QStringLiteral(" a中文"), QStringLiteral(" 麻")}},
        {QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"), 5, {QStringLiteral(" ab")}},
        {QChar(u'\0') + QStringLiteral("ab"), 5, {}},
        {QString(), 5, {}},
        {QStringLiteral("abc"), 1, {QStringLiteral(" a"), QStringLiteral(" b"), QStringLiteral(" c")}},
        {QStringLiteral("ab"), 0, {QStringLiteral(" a"), QStringLiteral(" b")}},
    };
    // Every wrapped line starts with one space. A line breaks once its width reaches the limit, so
    // a wide character can push it one column over: in "a中文麻" at width 4, a and 中 make 3, 文 brings
    // it to 5, and 麻 starts a new line. A NUL ends the text, and widths below 1 still give one
    // character per line.
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text.toStdString() << " / " << c.width;

    QListWidget list;
    list.addItem(QStringLiteral("earlier"));
    // WrapTextToList appends after the items already there, so one earlier item plus three lines
    // gives four.
    WrapTextToList(list, QStringLiteral("abcdefgh"), 3);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(3)->text(), QStringLiteral(" gh"));
}

TEST(TextHelpers, MinWealthFactorIsTheSmallestPositiveFactor)
{
    const struct {
        std::array<int32_t, 4> factors;
        int32_t smallest;
    } cases[] = {{{0, 3, 2, 0}, 2}, {{5, 0, 7, 0}, 5}, {{0, 0, 0, 0}, 0}, {{-4, -1, 0, -9}, 0}, {{9, -1, 9, 4}, 4}};
    for (const auto& c : cases) {
        TableState state;
        state.WealthFactor = c.factors;
        // Zeros and negatives are skipped, and when no factor is positive the result is 0.
        EXPECT_EQ(MinWealthFactor(state), c.smallest);
    }
}
