/*
 * Checks how phrase lists come out of a GBK-encoded ini file. PhraseCount turns a section's num
 * value into a list length, and ReadPhraseList reads numbered entries from an IniFileSnapshot
 * taken once under kPhraseFileLimits. HuifuForm fills its two lists from the file at a path.
 * FileOpens counts how often a path is opened, which shows the window reads the file one time. The
 * size and file-type cases show which paths yield no phrases at all.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "chat/HuifuForm.h"
#include "chat/PhraseFile.h"
#include "platform/GbkText.h"
#include "support/FileOpens.h"

namespace {

// The texts of a list widget's rows in order, for comparing a window's list with the expected
// phrases.
QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

} // namespace

TEST(PhraseFile, CountFromTheNumValue)
{
    // num is read as a leading number. Halves round to the even neighbour, so "2.5" gives 2 and
    // "3.5" gives 4. Trailing words are ignored, and a plus sign is accepted. No number, zero or a
    // negative gives 0. Anything past 255, even a value too large for 64 bits, becomes 255.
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
    // num=3 with only entries 1 and 3 yields three slots: entry 2 is empty and the blanks around
    // entry 3 are trimmed. num=abc counts 0, so Phrase2's entry is never read.
    file.write(EncodeGbk(QStringLiteral("[Phrase1]\r\nnum=3\r\n1=快点吧\r\n3=  再见  \r\n"
                                        "[Phrase2]\r\nnum=abc\r\n1=你好\r\n")));
    file.close();

    const IniFileSnapshot phrases(path, kPhraseFileLimits);
    EXPECT_EQ(ReadPhraseList(phrases, QStringLiteral("Phrase1")),
              (QStringList{QStringLiteral("快点吧"), QString(), QStringLiteral("再见")}));
    EXPECT_TRUE(ReadPhraseList(phrases, QStringLiteral("Phrase2")).isEmpty());
    EXPECT_TRUE(ReadPhraseList(phrases, QStringLiteral("Phrase3")).isEmpty());
    // A snapshot of a file that does not exist reads like one with no sections.
    const IniFileSnapshot missing(dir.filePath(QStringLiteral("missing.ini")), kPhraseFileLimits);
    EXPECT_TRUE(ReadPhraseList(missing, QStringLiteral("Phrase1")).isEmpty());
}

// A phrase file of many lines (both full lists among tens of thousands of other lines) is read
// once for the phrase window, not once for each of its phrases.
TEST(PhraseFile, ThePhraseWindowReadsTheFileOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat.ini"));
    // 50000 unrelated lines come before the two phrase sections, so reading phrases with an open
    // for each would show in the open count.
    QByteArray text = "[Notes]\r\n";
    for (int i = 0; i < 50000; ++i)
        text += "note" + QByteArray::number(i) + "=some words\r\n";
    QStringList expected[2];
    for (int list : {1, 2}) {
        text += "[Phrase" + QByteArray::number(list) + "]\r\nnum=255\r\n";
        for (int i = 1; i <= kMaxPhrases; ++i) {
            const QString phrase = QStringLiteral("list %1 phrase %2").arg(list).arg(i);
            text += QByteArray::number(i) + '=' + phrase.toLatin1() + "\r\n";
            expected[list - 1] << phrase;
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    FileOpens opens(path);
    ASSERT_TRUE(opens.Watching());
    const HuifuForm window(path, false, nullptr);
    // Building the window is enough to read the file, and one open means both full lists came from
    // a single read.
    EXPECT_EQ(opens.Count(), 1);
    EXPECT_EQ(Lines(*window.List1), expected[0]);
    EXPECT_EQ(Lines(*window.List2), expected[1]);
}

// Only a regular file of a phrase file's size gives phrases; a link to one is followed.
TEST(PhraseFile, OnlyARegularFileOfASaneSizeGivesPhrases)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.ini"));
    const QString huge = dir.filePath(QStringLiteral("huge.ini"));
    const QByteArray phrases = "[Phrase1]\r\nnum=1\r\n1=hello\r\n";
    for (const QString& path : {good, huge}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(phrases);
    }
    // Growing the file past maxBytes leaves it sparse, so the case costs no disk space. Its first
    // bytes are still a valid phrase file, so the size alone is what turns it away.
    ASSERT_TRUE(QFile::resize(huge, kPhraseFileLimits.maxBytes + 1)); // sparse: takes no room
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    const QString zero = dir.filePath(QStringLiteral("zero.ini"));
    ASSERT_TRUE(QFile::link(good, link));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // Opening a fifo for reading blocks until a writer appears, so this case also shows the reader
    // does not wait on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const struct {
        QString path;
        QStringList phrases;
    } cases[] = {
        {good, {QStringLiteral("hello")}},
        {link, {QStringLiteral("hello")}},
        {huge, {}},
        {fifo, {}},
        {zero, {}},
    };
    for (const auto& c : cases) {
        const HuifuForm window(c.path, false, nullptr);
        EXPECT_EQ(Lines(*window.List1), c.phrases) << c.path.toStdString();
    }
}
