/*
 * Tests the round record. SaveRoundRecord writes the score sheet's state for one hand into a
 * GBK-encoded INI file as a [juNum:N] section, and LoadRoundRecord reads a section back into the
 * sheet. The fixture reads and writes that file directly, and WriteKey uses classIniFile with
 * kRoundRecordLimits to damage one key at a time. The cases cover the key layout, trimming on
 * reload, hand 0 and missing sections, malformed values, a file of random bytes, the toolbar's
 * seam, and paths that do not hold a regular file of bounded size.
 */
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

#include <sys/stat.h>

#include "ResultFixture.h"
#include "model/classIniFile.h"
#include "platform/GbkText.h"
#include "results/ResultState.h"
#include "results/RoundRecord.h"

namespace {

class RoundRecordTest : public ResultTest {
protected:
    void Fill(int list, const QStringList& lines)
    {
        score().State[list]->clear();
        score().State[list]->addItems(lines);
    }

    // Reads the whole record and decodes it from GBK, the encoding it is written in, so that
    // Chinese text and the key names can be searched as a QString.
    QString FileText()
    {
        QFile file(results().RoundRecordFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return DecodeGbk(file.readAll());
    }

    void WriteFile(const QString& text)
    {
        QFile file(results().RoundRecordFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(EncodeGbk(text));
    }

    // Goes through the same INI class and limits the code uses, so the damaged value sits in the
    // file in the layout the loader parses.
    void WriteKey(const QString& section, const QString& key, const QString& value)
    {
        classIniFile ini(kRoundRecordLimits);
        ini.SetINIFileName(results().RoundRecordFile());
        ini.WriteIniKey(section, key, value);
    }
};

} // namespace

TEST_F(RoundRecordTest, TheFileHoldsOneSectionPerHandWithItsKeys)
{
    results().state.ResultSeats[0] = {QStringLiteral("alice"), QStringLiteral("3")};
    Fill(0, {QStringLiteral("    平胡"), QStringLiteral("a")});
    score().SetStateColor(0, 255);
    // Two hands saved one after the other give two sections in the same file.
    results().SaveRoundRecord(3);
    results().SaveRoundRecord(4);

    const QString text = FileText();
    // Name and avatar keys are written for all four seats, even empty ones, and a count key for
    // all eight lists. There is one line key per line, so an empty list writes count 0 and no line
    // keys. ForeColor keys are written for lists 0 to 3 only.
    for (const char* expected : {"[juNum:3]", "[juNum:4]", "name( 0 )=alice", "PicIndex( 0 )=3", "name( 3 )=",
                                 "count( 0 )=2", "count( 0 )( 0 )=", "count( 0 )( 1 )=a", "count( 1 )=0",
                                 "count( 7 )=0", "count( 0 ) ForeColor=255", "count( 3 ) ForeColor=0"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("count( 4 ) ForeColor")));
    EXPECT_FALSE(text.contains(QStringLiteral("count( 1 )( 0 )")));
}

TEST_F(RoundRecordTest, AHandReloadsAsItWasShownWithBlanksTrimmed)
{
    results().state.ResultSeats[2] = {QStringLiteral("carol"), QStringLiteral("15")};
    // On reload each line is trimmed, and a line that is blank after trimming comes back as a
    // single space; the leading blanks of "    平胡" are dropped.
    Fill(0, {QStringLiteral("    平胡"), QStringLiteral(" "), QString(), QStringLiteral("最终分:900金币")});
    Fill(1, {});
    Fill(2, {QStringLiteral("x"), QStringLiteral("y")});
    Fill(4, {QStringLiteral("最终分：900金币")});
    score().SetStateColor(0, 65535);
    score().SetStateColor(4, 0x00FF00);
    results().SaveRoundRecord(1);

    // The window now holds another hand: longer, shorter and other colours.
    Fill(0, {QStringLiteral("other")});
    Fill(1, {QStringLiteral("p"), QStringLiteral("q")});
    Fill(2, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    score().SetStateColor(0, 0);
    score().SetIdColor(2, 0);
    score().ID[2]->setText(QStringLiteral("someone"));

    results().LoadRoundRecord(1);
    EXPECT_EQ(Lines(score().State[0]),
              (QStringList{QStringLiteral("平胡"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("最终分:900金币")}));
    EXPECT_EQ(Lines(score().State[1]), QStringList{});
    EXPECT_EQ(Lines(score().State[2]), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(Lines(score().State[4]), QStringList{QStringLiteral("最终分：900金币")});
    // Colours of lists 0 to 3 come from the record. List 1 was saved at its starting 0, so the 0
    // here is a reloaded value.
    EXPECT_EQ(score().StateColor(0), 65535);
    EXPECT_EQ(score().StateColor(1), 0);
    EXPECT_EQ(score().StateColor(4), 0x00FF00); // the final lines keep their colour
    EXPECT_EQ(score().ID[2]->text(), QStringLiteral("carol"));
    // A reloaded name is shown in colour 255 whatever colour it had before, and the avatar is the
    // picture at the saved index.
    EXPECT_EQ(score().IdColor(2), 255);
    EXPECT_EQ(score().Tou[2]->PictureId(), client->ids.AvatarPics[15]);
    // Seat 0 was saved with no name, so reload shows it empty.
    EXPECT_EQ(score().ID[0]->text(), QString());
}

TEST_F(RoundRecordTest, HandZeroAndMissingSections)
{
    Fill(0, {QStringLiteral("kept")});
    score().ID[0]->setText(QStringLiteral("name"));
    score().SetIdColor(0, 0x80FFFF);

    // Hand 0 is not read from the record: names and their colours stay as they were.
    results().LoadRoundRecord(0);
    EXPECT_EQ(score().ID[0]->text(), QStringLiteral("name"));
    EXPECT_EQ(score().IdColor(0), 0x80FFFF);

    // No file at all, then a file without that hand: names cleared and red, lists kept.
    for (bool fileExists : {false, true}) {
        if (fileExists)
            results().SaveRoundRecord(1);
        score().ID[0]->setText(QStringLiteral("name"));
        results().LoadRoundRecord(5);
        EXPECT_EQ(score().ID[0]->text(), QString()) << fileExists;
        EXPECT_EQ(score().IdColor(0), 255) << fileExists;
        EXPECT_EQ(Lines(score().State[0]), QStringList{QStringLiteral("kept")}) << fileExists;
    }
}

TEST_F(RoundRecordTest, DamagedRecordsAreSkippedSafely)
{
    struct Damage {
        const char* name;
        QString key;
        QString value;
        QStringList list0;   // list 0 after the reload
        QStringList list1;   // list 1 after the reload
        int32_t color0;      // colour of list 0 after the reload
    };
    const QStringList kept{QStringLiteral("kept")};
    const QStringList saved{QStringLiteral("s0"), QStringLiteral("s1")};
    const QStringList saved1{QStringLiteral("t")};
    const Damage cases[] = {
        {"count not a number", QStringLiteral("count( 0 )"), QStringLiteral("abc"), kept, kept, 0},
        {"negative count", QStringLiteral("count( 0 )"), QStringLiteral("-3"), kept, kept, 0},
        {"huge count", QStringLiteral("count( 0 )"), QStringLiteral("100000000000"), kept, kept, 0},
        {"count beyond the lines", QStringLiteral("count( 0 )"), QStringLiteral("4"),
         saved + QStringList{QStringLiteral(" "), QStringLiteral(" ")}, saved1, 255},
        {"fractional count", QStringLiteral("count( 0 )"), QStringLiteral("1.9"), QStringList{QStringLiteral("s0")},
         saved1, 255},
        {"second count missing", QStringLiteral("count( 1 )"), QString(), saved, kept, 0},
        {"colour not a number", QStringLiteral("count( 0 ) ForeColor"), QStringLiteral("red"), saved, saved1, 0},
        {"colour out of range", QStringLiteral("count( 0 ) ForeColor"), QStringLiteral("99999999"), saved, saved1, 0},
        {"avatar out of range", QStringLiteral("PicIndex( 0 )"), QStringLiteral("20"), saved, saved1, 255},
        {"avatar not a number", QStringLiteral("PicIndex( 0 )"), QStringLiteral("x"), saved, saved1, 255},
    };
    // Each case starts with no file and a cleared avatar, saves hand 2, rewrites one key, then
    // fills the window with other lines and colour 0x123456 so the reload's effect can be seen.
    for (const Damage& d : cases) {
        QFile::remove(results().RoundRecordFile());
        results().state.ResultSeats[0] = {QStringLiteral("alice"), QStringLiteral("1")};
        score().Tou[0]->ClearPicture();
        Fill(0, saved);
        Fill(1, saved1);
        score().SetStateColor(0, 255);
        results().SaveRoundRecord(2);
        WriteKey(QStringLiteral("juNum:2"), d.key, d.value);

        Fill(0, kept);
        Fill(1, kept);
        score().SetStateColor(0, 0x123456);
        results().LoadRoundRecord(2);
        EXPECT_EQ(Lines(score().State[0]), d.list0) << d.name;
        EXPECT_EQ(Lines(score().State[1]), d.list1) << d.name;
        EXPECT_EQ(score().StateColor(0), d.color0) << d.name;
        EXPECT_EQ(score().ID[0]->text(), QStringLiteral("alice")) << d.name;
        // Only damage to the avatar key should leave the picture unset; the name loads in every
        // case.
        const bool badAvatar = d.key.startsWith(QStringLiteral("PicIndex"));
        EXPECT_EQ(score().Tou[0]->HasPicture(), !badAvatar) << d.name;
    }
}

TEST_F(RoundRecordTest, AFileOfGarbageReadsAsEmpty)
{
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 7919) % 256));
    // Bytes that form no INI section read as if the hand were missing: the name is cleared and the
    // lists are kept.
    QFile file(results().RoundRecordFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();
    Fill(0, {QStringLiteral("kept")});
    results().LoadRoundRecord(1);
    EXPECT_EQ(Lines(score().State[0]), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(score().ID[0]->text(), QString());
}

TEST_F(RoundRecordTest, ASheetIsRecordedAndReopenedThroughTheToolbarsCall)
{
    table().HandNo = 1;
    results().state.ResultSeats[0] = {QStringLiteral("alice"), QStringLiteral("4")};
    WonHand(0, 600);
    results().ShowHandSettlement();
    const QStringList shown = Lines(score().State[1]);
    score().State[1]->clear();

    // This uses the seam the toolbar calls, so the whole save-and-reopen path runs through it.
    client->input->seams.results->LoadRoundRecord(1);
    QStringList trimmed;
    // The expected lines apply the reload rule to what was shown: trimmed, with blank lines turned
    // into a single space.
    for (const QString& line : shown)
        trimmed << (line.trimmed().isEmpty() ? QStringLiteral(" ") : line.trimmed());
    EXPECT_EQ(Lines(score().State[1]), trimmed);
    EXPECT_EQ(score().ID[0]->text(), QStringLiteral("alice"));
}

// Whatever else lies under the record's name is neither read nor written: a hand reopens as from a
// missing file, and a hand's record is lost, without waiting for a FIFO's writer, reading a device
// without end, writing through a link to another file or reading a file larger than any record.
TEST_F(RoundRecordTest, OnlyARegularFileOfASaneSizeIsReadAndWritten)
{
    // Two sections of the same hand naming different players: a read through a link would show up
    // as the other name, and a write through it as changed bytes.
    const QString record = results().RoundRecordFile();
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("other.ini"));
    const QByteArray otherBytes = "[juNum:1]\r\nname( 0 )=mallory\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=x\r\n";
    const QByteArray recordStart = "[juNum:1]\r\nname( 0 )=bob\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=x\r\n";
    const struct {
        const char* name;
        std::function<void()> lay;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0); }},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), record)); }},
        {"a link to another file", [&] { ASSERT_TRUE(QFile::link(other, record)); }},
        {"a link to nowhere", [&] { ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("new.ini")), record)); }},
        {"a directory", [&] { ASSERT_TRUE(QDir().mkdir(record)); }},
        {"a file larger than any record", [&] {
             QFile file(record);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(recordStart);
             ASSERT_TRUE(file.resize(kMaxRoundRecordBytes + 1)); // sparse: takes no room
         }},
    };
    // Each case first clears whatever the last one left at the record's path, rewrites the other
    // file, then lays its own object there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(record);
        QDir().rmdir(record);
        QFile::remove(other);
        QFile::remove(elsewhere.filePath(QStringLiteral("new.ini")));
        {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(otherBytes);
        }
        c.lay();
        // The path's kind and size are taken before the save, so it can be checked that saving
        // left them unchanged.
        const QFileInfo before(record);

        results().state.ResultSeats[0] = {QStringLiteral("alice"), QString()};
        Fill(0, {QStringLiteral("kept")});
        results().SaveRoundRecord(1);
        score().ID[0]->setText(QStringLiteral("name"));
        results().LoadRoundRecord(1);
        EXPECT_EQ(score().ID[0]->text(), QString()) << "read as a missing file";
        EXPECT_EQ(Lines(score().State[0]), QStringList{QStringLiteral("kept")});

        const QFileInfo after(record);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), otherBytes) << "the other file is not written";
        // Saving through a link to nowhere must not create the link's target.
        EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("new.ini"))));
    }
    // The path may end as a file, a link or a directory, so both removals are tried.
    QFile::remove(record);
    QDir().rmdir(record);
}
