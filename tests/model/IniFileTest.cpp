/*
 * Exercises classIniFile and IniFileSnapshot on real files in a temporary directory. Each test
 * builds an IniFixture and may seed its file with raw bytes. It then calls GetIniKey, WriteIniKey,
 * WriteIniKeys, DelIniKey or DelIniSec, and compares either the returned strings or the exact
 * bytes on disk. Names match regardless of case, values are trimmed on reading and held to 1023
 * encoded bytes on writing, and a write leaves every line ending in CRLF. The byte-level tests pin
 * the stored format so that older and newer files stay interchangeable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "model/classIniFile.h"
#include "platform/GbkText.h"

namespace {

// Every file object here gets the same limits, 1024 * 1024 and Links::Refuse, so snapshot and
// writer treat a file alike.
constexpr ProfileLimits kLimits{1024 * 1024, RegularFile::Links::Refuse};

// Gives each test a fresh temporary directory and points its classIniFile at info.dv inside it.
// The file does not exist until something writes it, and it is removed along with the directory.
struct IniFixture {
    IniFixture() { ini.SetINIFileName(dir.filePath(QStringLiteral("info.dv"))); }

    // Opening WriteOnly truncates, so afterwards the file holds exactly these bytes, as if another
    // program had written it.
    void WriteRaw(const QByteArray& bytes)
    {
        QFile file(ini.INIFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A missing file reads as an empty array, the same as an empty file.
    QByteArray ReadRaw() const
    {
        QFile file(ini.INIFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    classIniFile ini{kLimits};
};

} // namespace

TEST(IniFile, MissingFileSectionOrKeyReadsEmpty)
{
    IniFixture f;
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("name( 0 )")), QString());
    // Reading must not create the file.
    EXPECT_FALSE(QFile::exists(f.ini.INIFileName()));
    f.ini.WriteIniKey(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("x"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("2"), QStringLiteral("a")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("b")), QString());

    // An object never given a file name reads empty and drops writes without failing.
    classIniFile unnamed(kLimits);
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
    // The section is read as hand3 and the key upper-cased, so lookups ignore case. Each CR or LF
    // in a written value is stored as a space and outer spaces are trimmed on reading, so
    // a\r\n[evil]\nb=c reads back with two spaces, then one.
    for (const auto& c : cases)
        EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("hand3"), c.key.toUpper()), c.read) << c.key.toStdString();
    // The line breaks never reached the file, so no evil section was created.
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("evil"), QStringLiteral("b")), QString());

    // Writing gold after Gold replaces the single existing line, since keys match regardless of
    // case.
    f.ini.WriteIniKey(QStringLiteral("Hand3"), QStringLiteral("gold"), QStringLiteral("25"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("Hand3"), QStringLiteral("Gold")), QStringLiteral("25"));
    EXPECT_EQ(f.ReadRaw().count("old="), 1) << "the key is replaced, not added again";
}

TEST(IniFile, ReadsFilesWrittenElsewhere)
{
    IniFixture f;
    // A hand-made GBK file with a semicolon comment, spaces around key and value, an empty value,
    // and both CRLF and LF line ends.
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
    // The cut counts encoded bytes and never splits a character. With 中 taking two bytes, a plus
    // 600 of them is 1201 bytes and keeps 1 + 511 * 2 = 1023. 600 alone keeps 511, since 512 would
    // need 1024.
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

    // Key deletion ignores case, so A removes a and leaves b.
    f.ini.DelIniKey(QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("a")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("b")), QStringLiteral("v"));

    f.ini.DelIniSec(QStringLiteral("2"));
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("2"), QStringLiteral("a")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("2"), QStringLiteral("b")), QString());
    EXPECT_EQ(f.ini.GetIniKey(QStringLiteral("1"), QStringLiteral("b")), QStringLiteral("v"));

    f.ini.WriteIniKey(QStringLiteral("1"), QStringLiteral("c"), QStringLiteral("w"));
    // Section 2 is gone entirely, and c is appended after b within section 1.
    EXPECT_EQ(f.ReadRaw(), QByteArray("[1]\r\nb=v\r\nc=w\r\n"));

    // Deleting from an absent section leaves the file's bytes as they were.
    f.ini.DelIniKey(QStringLiteral("9"), QStringLiteral("a")); // nothing to delete
    f.ini.DelIniSec(QStringLiteral("9"));
    EXPECT_EQ(f.ReadRaw(), QByteArray("[1]\r\nb=v\r\nc=w\r\n"));
}

TEST(IniFile, ABatchWritesLikeSingleWrites)
{
    const QList<QPair<QString, QString>> entries{{QStringLiteral("a"), QStringLiteral("1")},
                                                 {QStringLiteral("b"), QStringLiteral("两\n行")},
                                                 {QStringLiteral("A"), QStringLiteral("3")},
                                                 {QStringLiteral("[c"), QStringLiteral("4")},
                                                 {QStringLiteral("d=e"), QStringLiteral("5")},
                                                 {QStringLiteral("d=e"), QStringLiteral("6")},
                                                 {QStringLiteral(" f"), QStringLiteral("7")},
                                                 {QStringLiteral("g"), QStringLiteral("8")}};
    // An existing section, one ending in blank lines, a new one, and names that do not read back
    // as themselves.
    for (const char* section : {"Hand1", "Blank", "New", " spaced", "a]b"}) {
        // Both files get the same seed; one takes the entries as single writes and the other as a
        // batch. The batch must leave identical bytes, including for keys that differ only in
        // case, keys holding [ or =, and a key with a leading space.
        IniFixture single;
        IniFixture batch;
        for (IniFixture* f : {&single, &batch})
            f->WriteRaw(EncodeGbk(QStringLiteral("[Other]\r\nx=y\r\n[Hand1]\r\na=0\r\n[Blank]\r\n\r\n  \r\n[Last]\r\nz=1\r\n")));
        for (const auto& [key, value] : entries)
            single.ini.WriteIniKey(QString::fromLatin1(section), key, value);
        batch.ini.WriteIniKeys(QString::fromLatin1(section), entries);
        EXPECT_EQ(batch.ReadRaw(), single.ReadRaw()) << section;
    }
    IniFixture batch;
    batch.ini.WriteIniKeys(QStringLiteral("Hand1"), entries);
    // a and A name one key, so the later A wins and a reads 3.
    EXPECT_EQ(batch.ini.GetIniKey(QStringLiteral("Hand1"), QStringLiteral("a")), QStringLiteral("3"));
}

TEST(IniFile, AStoredRecordReadsAndWritesByteForByteAsBefore)
{
    // A record as earlier versions wrote it, with a part in LF lines, blank lines at a section's
    // end and a second section of an existing name; and the bytes those versions wrote after
    // the same three writes.
    const QByteArray stored = "[juNum:1]\r\n"
                              "name( 0 )=\xD5\xC5\xC8\xFD\r\n"
                              "PicIndex( 0 )=3\r\n"
                              "count( 0 )=2\r\n"
                              "count( 0 )( 0 )=    \xC6\xBD\xBA\xFA\r\n"
                              "count( 0 )( 1 )=\xD7\xEE\xD6\xD5\xB7\xD6\xA3\xBA" "900\xBD\xF0\xB1\xD2\r\n"
                              "count( 0 ) ForeColor=255\r\n"
                              "\r\n"
                              "[juNum:2]\n"
                              "name( 0 )=\xC0\xEE\xCB\xC4\n"
                              "count( 0 )=1\n"
                              "count( 0 )( 0 )=\xD7\xD4\xC3\xFE\n"
                              "\n"
                              "\n"
                              "[JUNUM:1]\r\n"
                              "name( 0 )=shadow\r\n"
                              "[juNum:3]\r\n"
                              "name( 0 )=\xCD\xF5\xCE\xE5\r\n";
    const QByteArray written = "[juNum:1]\r\n"
                               "name( 0 )=alice\r\n"
                               "PicIndex( 0 )=3\r\n"
                               "count( 0 )=2\r\n"
                               "count( 0 )( 0 )=    \xC6\xBD\xBA\xFA\r\n"
                               "count( 0 )( 1 )=\xD7\xEE\xD6\xD5\xB7\xD6\xA3\xBA" "900\xBD\xF0\xB1\xD2\r\n"
                               "count( 0 ) ForeColor=255\r\n"
                               "\r\n"
                               "[juNum:2]\r\n"
                               "name( 0 )=\xD5\xD4\xC1\xF9\r\n"
                               "count( 0 )=3\r\n"
                               "Count( 0 )( 0 )=\xC7\xE5\xD2\xBB\xC9\xAB\r\n"
                               "count( 0 )( 2 )=\xB8\xDC\xC9\xCF\xBB\xA8  \r\n"
                               "count( 1 )=0\r\n"
                               "\r\n"
                               "\r\n"
                               "[JUNUM:1]\r\n"
                               "name( 0 )=shadow\r\n"
                               "[juNum:3]\r\n"
                               "name( 0 )=\xCD\xF5\xCE\xE5\r\n"
                               "[juNum:4]\r\n"
                               "name( 0 )=\xD5\xD4\xC1\xF9\r\n"
                               "count( 0 )=3\r\n"
                               "count( 0 )( 2 )=\xB8\xDC\xC9\xCF\xBB\xA8  \r\n"
                               "Count( 0 )( 0 )=\xC7\xE5\xD2\xBB\xC9\xAB\r\n"
                               "count( 1 )=0\r\n";
    IniFixture f;
    f.WriteRaw(stored);
    // A lookup takes the first section of a matching name regardless of case, so JUNUM:1 reads the
    // first section rather than the later shadow entry. Leading spaces of a stored value are
    // dropped, and a key absent from its section reads empty.
    const struct {
        const char* section;
        const char* key;
        QString value;
    } reads[] = {
        {"juNum:1", "name( 0 )", QStringLiteral("张三")},
        {"JUNUM:1", "NAME( 0 )", QStringLiteral("张三")},
        {"juNum:1", "count( 0 )( 0 )", QStringLiteral("平胡")},
        {"juNum:1", "count( 0 )( 1 )", QStringLiteral("最终分：900金币")},
        {"juNum:2", "count( 0 )( 0 )", QStringLiteral("自摸")},
        {"juNum:3", "name( 0 )", QStringLiteral("王五")},
        {"juNum:3", "count( 0 )", QString()},
    };
    // The snapshot is taken before any write and must answer every read as the live object does.
    const IniFileSnapshot snapshot(f.ini.INIFileName(), kLimits);
    for (const auto& r : reads) {
        const QString section = QString::fromLatin1(r.section);
        const QString key = QString::fromLatin1(r.key);
        EXPECT_EQ(f.ini.GetIniKey(section, key), r.value) << r.section << " " << r.key;
        EXPECT_EQ(snapshot.GetIniKey(section, key), r.value) << r.section << " " << r.key;
    }

    const QList<QPair<QString, QString>> hand{{QStringLiteral("name( 0 )"), QStringLiteral("赵六")},
                                              {QStringLiteral("count( 0 )"), QStringLiteral("3")},
                                              {QStringLiteral("count( 0 )( 2 )"), QStringLiteral("杠上花  ")},
                                              {QStringLiteral("Count( 0 )( 0 )"), QStringLiteral("清一色")},
                                              {QStringLiteral("count( 1 )"), QStringLiteral("0")}};
    // juNum:2 is stored in LF lines, which become CRLF. Matching keys are replaced in place under
    // the newly written spelling, as Count( 0 )( 0 ) shows. New keys go before the section's
    // closing blank lines, and the trailing spaces of 杠上花 are kept on disk.
    f.ini.WriteIniKeys(QStringLiteral("juNum:2"), hand);
    // juNum:4 is new, so it is appended at the file's end in batch order.
    f.ini.WriteIniKeys(QStringLiteral("juNum:4"), hand);
    // Only the first juNum:1 changes; the JUNUM:1 section further down keeps shadow.
    f.ini.WriteIniKeys(QStringLiteral("juNum:1"), {{QStringLiteral("name( 0 )"), QStringLiteral("alice")}});
    EXPECT_EQ(f.ReadRaw(), written);
}

TEST(IniFile, AWriteEndsEveryLineOfTheFileInCrLf)
{
    struct Case {
        const char* stored;
        const char* written; // after k=v is written to section B
    };
    const Case cases[] = {
        {"[A]\nx=1\n[C]\ny=2", "[A]\r\nx=1\r\n[C]\r\ny=2\r\n[B]\r\nk=v\r\n"},
        {"[A]\nx=1\n[B]\r\nk=old\r\n[C]\ny=2\r", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n[C]\r\ny=2\r\n"},
        {"\n[A]\r\n\r\nx=1\n", "\r\n[A]\r\n\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"", "[B]\r\nk=v\r\n"},
    };
    // Across the cases, LF lines become CRLF and a last line without an end gets one. A final lone
    // CR counts as a line end, a leading empty line is kept, and an empty file receives just the
    // new section.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        IniFixture f;
        f.WriteRaw(QByteArray(c.stored));
        f.ini.WriteIniKey(QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("v"));
        EXPECT_EQ(f.ReadRaw(), QByteArray(c.written));
    }
}

TEST(IniFile, AHandWritesTheSameBytesWhetherAddedOrReplaced)
{
    const QList<QPair<QString, QString>> hand{{QStringLiteral("name( 0 )"), QStringLiteral("赵六")},
                                              {QStringLiteral("count( 0 )"), QStringLiteral("1")},
                                              {QStringLiteral("count( 0 )( 0 )"), QStringLiteral("清一色")}};
    const QByteArray keys = "name( 0 )=\xD5\xD4\xC1\xF9\r\n"
                            "count( 0 )=1\r\n"
                            "count( 0 )( 0 )=\xC7\xE5\xD2\xBB\xC9\xAB\r\n";
    const QByteArray first = "[juNum:1]\r\nname( 0 )=\xCD\xF5\xCE\xE5\r\ncount( 0 )=0\r\n";
    struct Case {
        const char* what;
        std::optional<QByteArray> stored; // none: there is no file yet
        const char* section;
        QByteArray written;
    };
    // A section named a]b does not read back as itself, so each key written to it gets a new [a]b]
    // header of its own.
    const Case cases[] = {
        {"a new file", std::nullopt, "juNum:1", "[juNum:1]\r\n" + keys},
        {"an empty file", QByteArray(), "juNum:1", "[juNum:1]\r\n" + keys},
        {"a new hand", first, "juNum:2", first + "[juNum:2]\r\n" + keys},
        {"a new hand after blank lines", first + "\r\n\r\n", "juNum:2", first + "\r\n\r\n[juNum:2]\r\n" + keys},
        {"an existing hand", first + "[juNum:2]\r\ncount( 0 )=7\r\nname( 1 )=x\r\n\r\n" + first,
         "JUNUM:2",
         first + "[juNum:2]\r\ncount( 0 )=1\r\nname( 1 )=x\r\nname( 0 )=\xD5\xD4\xC1\xF9\r\n"
                 "count( 0 )( 0 )=\xC7\xE5\xD2\xBB\xC9\xAB\r\n\r\n" + first},
        {"no final line end", "[juNum:1]\r\nname( 0 )=a", "juNum:2", "[juNum:1]\r\nname( 0 )=a\r\n[juNum:2]\r\n" + keys},
        {"a final CR alone", "[juNum:1]\r\nname( 0 )=a\r", "juNum:2", "[juNum:1]\r\nname( 0 )=a\r\n[juNum:2]\r\n" + keys},
        {"an LF line before the end", "[juNum:1]\nname( 0 )=a\r\n", "juNum:2",
         "[juNum:1]\r\nname( 0 )=a\r\n[juNum:2]\r\n" + keys},
        {"a name that does not read back", first, "a]b",
         first + "[a]b]\r\nname( 0 )=\xD5\xD4\xC1\xF9\r\n[a]b]\r\ncount( 0 )=1\r\n"
                 "[a]b]\r\ncount( 0 )( 0 )=\xC7\xE5\xD2\xBB\xC9\xAB\r\n"},
    };
    // The written keys always come out as the same bytes. A missing or empty file gets the section
    // alone, and a new section follows any trailing blank lines. An existing section, found
    // regardless of case, keeps its header and unrelated keys, has count( 0 ) replaced in place,
    // and gets its new keys before its blank line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFixture f;
        if (c.stored)
            f.WriteRaw(*c.stored);
        f.ini.WriteIniKeys(QString::fromLatin1(c.section), hand);
        EXPECT_EQ(f.ReadRaw(), c.written);
    }
}
