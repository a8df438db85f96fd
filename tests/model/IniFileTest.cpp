#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/classIniFile.h"
#include "platform/GbkText.h"

namespace {

struct IniFixture {
    IniFixture() { ini.SetINIFileName(dir.filePath(QStringLiteral("info.dv"))); }

    void WriteRaw(const QByteArray& bytes)
    {
        QFile file(ini.INIFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadRaw() const
    {
        QFile file(ini.INIFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    classIniFile ini;
};

} // namespace

TEST(IniFile, MissingFileSectionOrKeyReadsEmpty)
{
    IniFixture f;
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("name( 0 )")), QString());
    EXPECT_FALSE(QFile::exists(f.ini.INIFileName()));
    f.ini.WriteIniKey(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("x"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("2"), QStringLiteral("a")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("b")), QString());

    classIniFile unnamed;
    EXPECT_EQ(unnamed.GetIniKey(QStringLiteral("1"), QStringLiteral("a")), QString());
    unnamed.WriteIniKey(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("x")); // fails silently
}

TEST(IniFile, ValuesReadBackTrimmedAndUnchanged)
{
    IniFixture f;
    const struct {
        QString key;
        QString written;
        QString read;
    } cases[] = {
        {QStringLiteral("name( 0 )"), QStringLiteral("张三"), QStringLiteral("张三")},
        {QStringLiteral("Gold"), QStringLiteral("-1000"), QStringLiteral("-1000")},
        {QStringLiteral("padded"), QStringLiteral("   value  "), QStringLiteral("value")},
        {QStringLiteral("empty"), QString(), QString()},
        {QStringLiteral("two lines"), QStringLiteral("a\r\n[evil]\nb=c"), QStringLiteral("a  [evil] b=c")},
    };
    for (const auto& c : cases)
        f.ini.WriteIniKey(QStringLiteral("Hand3"), c.key, c.written);
    for (const auto& c : cases)
        EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("hand3"), c.key.toUpper()), c.read) << c.key.toStdString();
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("evil"), QStringLiteral("b")), QString());

    f.ini.WriteIniKey(QStringLiteral("Hand3"), QStringLiteral("gold"), QStringLiteral("25"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("Hand3"), QStringLiteral("Gold")), QStringLiteral("25"));
    EXPECT_EQ(f.ReadRaw().count("old="), 1) << "the key is replaced, not added again";
}

TEST(IniFile, ReadsFilesWrittenElsewhere)
{
    IniFixture f;
    f.WriteRaw(EncodeGbk(QStringLiteral("; quick phrases\r\n[Phrase1]\r\n  1 =   快点吧，我等到花儿都谢了  \r\n"
                                        "2=\r\n[Phrase2]\n1=再见\n")));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("Phrase1"), QStringLiteral("1")), QStringLiteral("快点吧，我等到花儿都谢了"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("Phrase1"), QStringLiteral("2")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("Phrase2"), QStringLiteral("1")), QStringLiteral("再见"));
}

TEST(IniFile, LongValuesAreCutTo1023BytesOnACharacterBoundary)
{
    IniFixture f;
    const struct {
        QString value;
        QString read;
    } cases[] = {
        {QString(1023, QLatin1Char('x')), QString(1023, QLatin1Char('x'))},
        {QString(1500, QLatin1Char('x')), QString(1023, QLatin1Char('x'))},
        {QStringLiteral("a") + QString(600, QChar(u'中')), QStringLiteral("a") + QString(511, QChar(u'中'))},
        {QString(600, QChar(u'中')), QString(511, QChar(u'中'))},
    };
    for (const auto& c : cases) {
        f.ini.WriteIniKey(QStringLiteral("s"), QStringLiteral("k"), c.value);
        EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("s"), QStringLiteral("k")), c.read) << c.value.size();
    }
}

TEST(IniFile, DeletingKeysAndSections)
{
    IniFixture f;
    for (const char* section : {"1", "2"})
        for (const char* key : {"a", "b"})
            f.ini.WriteIniKey(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("v"));

    f.ini.DelIniKey(QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("a")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("b")), QStringLiteral("v"));

    f.ini.DelIniSec(QStringLiteral("2"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("2"), QStringLiteral("a")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("2"), QStringLiteral("b")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("b")), QStringLiteral("v"));

    f.ini.WriteIniKey(QStringLiteral("1"), QStringLiteral("c"), QStringLiteral("w"));
    EXPECT_EQ(f.ReadRaw(), QByteArray("[1]\r\nb=v\r\nc=w\r\n"));

    f.ini.DelIniKey(QStringLiteral("9"), QStringLiteral("a")); // nothing to delete
    f.ini.DelIniSec(QStringLiteral("9"));
    EXPECT_EQ(f.ReadRaw(), QByteArray("[1]\r\nb=v\r\nc=w\r\n"));
}

TEST(IniFile, ABatchWritesLikeSingleWrites)
{
    IniFixture single;
    IniFixture batch;
    const QList<QPair<QString, QString>> entries{{QStringLiteral("a"), QStringLiteral("1")},
                                                 {QStringLiteral("b"), QStringLiteral("两\n行")},
                                                 {QStringLiteral("A"), QStringLiteral("3")}};
    for (IniFixture* f : {&single, &batch})
        f->ini.WriteIniKey(QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("y"));
    for (const auto& [key, value] : entries)
        single.ini.WriteIniKey(QStringLiteral("Hand1"), key, value);
    batch.ini.WriteIniKeys(QStringLiteral("Hand1"), entries);

    EXPECT_EQ(batch.ReadRaw(), single.ReadRaw());
    EXPECT_EQ(batch.ini.GetIniKey(QStringLiteral("Hand1"), QStringLiteral("a")), QStringLiteral("3"));
}
