/*
 * Checks that EncodeGbk and DecodeGbk round-trip mixed ASCII and Chinese, that a character GBK
 * cannot hold encodes as '?', and that a cut-off lead byte decodes to U+FFFD.
 */
#include <gtest/gtest.h>

#include "platform/GbkText.h"

TEST(GbkText, EncodesAndDecodesChineseAndAscii)
{
    const QString text = QStringLiteral("Dovra山庄 麻将");
    const QByteArray gbk = EncodeGbk(text);
    EXPECT_EQ(gbk, QByteArray("Dovra\xC9\xBD\xD7\xAF \xC2\xE9\xBD\xAB"));
    EXPECT_EQ(DecodeGbk(gbk), text);
}

TEST(GbkText, UnencodableCharacterBecomesQuestionMark)
{
    EXPECT_EQ(EncodeGbk(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
}

TEST(GbkText, CutOffSequenceDecodesToReplacementCharacter)
{
    EXPECT_EQ(DecodeGbk(QByteArray("ab\xC9")), QStringLiteral("ab\uFFFD"));
    EXPECT_EQ(DecodeGbk(QByteArray()), QString());
}
