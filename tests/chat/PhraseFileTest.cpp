#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "chat/PhraseFile.h"
#include "platform/GbkText.h"

TEST(PhraseFile, CountFromTheNumValue)
{
    const struct {
        const char* num;
        int count;
    } cases[] = {
        {"3", 3}, {"2.5", 2}, {"3.5", 4}, {"7 phrases", 7}, {"abc", 0}, {"", 0},
        {"-2", 0}, {"0", 0}, {"+4", 4}, {"300", 255}, {"40000", 255}, {"99999999999999999999", 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhraseCount(QString::fromLatin1(c.num)), c.count) << c.num;
}

TEST(PhraseFile, ListsKeepThePhraseNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeGbk(QStringLiteral("[Phrase1]\r\nnum=3\r\n1=快点吧\r\n3=  再见  \r\n"
                                        "[Phrase2]\r\nnum=abc\r\n1=你好\r\n")));
    file.close();

    EXPECT_EQ(ReadPhraseList(path, QStringLiteral("Phrase1")),
              (QStringList{QStringLiteral("快点吧"), QString(), QStringLiteral("再见")}));
    EXPECT_TRUE(ReadPhraseList(path, QStringLiteral("Phrase2")).isEmpty());
    EXPECT_TRUE(ReadPhraseList(path, QStringLiteral("Phrase3")).isEmpty());
    EXPECT_TRUE(ReadPhraseList(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("Phrase1")).isEmpty());
}
