/*
 * Tests how the dispatcher handles gold-change frames (codes 91 and 92) and server-notice frames
 * (code 22), using the shared DispatchTest fixture. Gold cases build their frame with GoldFrame,
 * dispatch it, then read the seat's Gold and its cash label. Notice cases put GBK text at byte 16
 * and check the ticker line, the notice window, the plug-in calls and the jobs the notice stops.
 */
#include "DispatchFixture.h"

#include <QApplication>
#include <QLabel>

#include "mainwindow/PropLinkState.h"
#include "net/SchedulerJobs.h"
#include "platform/GbkText.h"

namespace {

// Byte 16 holds the direction (1 subtracts), bytes 17-24 hold the amount as PutNumber writes it
// over 8 bytes, and the account bytes start at 25.
MessageFrame GoldFrame(int code, bool subtract, std::uint64_t amount, const QByteArray& account = {})
{
    MessageFrame frame = Frame(code);
    frame[16] = subtract ? 1 : 0;
    PutNumber(frame, 17, amount, 8);
    PutBytes(frame, 25, account);
    return frame;
}

} // namespace

TEST_F(DispatchTest, OwnGoldChangesByTheSignedAmountAndNeverFallsBelowZero)
{
    struct Case {
        double before;
        bool subtract;
        std::uint64_t amount;
        QString shown;
    };
    // The second case subtracts 1500 from 1000 and shows 0, not -500. The third amount,
    // 0x0102030405, is 4328719365, which proves the amount is read wider than 32 bits.
    const Case cases[] = {
        {1000, false, 500, QStringLiteral("1500金币")},
        {1000, true, 1500, QStringLiteral("0金币")},
        {0, false, 0x0102030405ULL, QStringLiteral("4328719365金币")},
    };
    for (const Case& c : cases) {
        link().PlayerInfo[0].Gold = c.before;
        Dispatch(GoldFrame(91, c.subtract, c.amount));
        EXPECT_EQ(controls().Cash[0]->text(), c.shown);
        // chopped(2) drops the two-character gold suffix, so the stored Gold must equal the number
        // the label shows.
        EXPECT_EQ(link().PlayerInfo[0].Gold, c.shown.chopped(2).toDouble());
    }
}

TEST_F(DispatchTest, NamedGoldChangeReachesTheFirstOtherSeatOfThatAccountOnly)
{
    for (int s = 0; s < 4; ++s) {
        link().PlayerInfo[s].Gold = 100;
        controls().Cash[s]->setText(QStringLiteral("unchanged"));
    }
    link().PlayerInfo[0].Account = QStringLiteral("alice");
    // Seats 2 and 3 share an account, so the frame can only reach the first of them.
    link().PlayerInfo[2].Account = QStringLiteral("张三");
    link().PlayerInfo[3].Account = QStringLiteral("张三");

    Dispatch(GoldFrame(92, false, 50, EncodeGbk(QStringLiteral("张三"))));
    Dispatch(GoldFrame(92, false, 50, "alice"));   // the local seat is never looked at
    Dispatch(GoldFrame(92, false, 50, "stranger")); // at no seat: nothing changes
    // Only seat 2 moves from 100 to 150. Seat 3, the local seat 0 and the unknown account leave
    // every other seat as it was.
    EXPECT_EQ(controls().Cash[2]->text(), QStringLiteral("150金币"));
    for (int s : {0, 1, 3}) {
        EXPECT_EQ(link().PlayerInfo[s].Gold, 100) << s;
        EXPECT_EQ(controls().Cash[s]->text(), QStringLiteral("unchanged")) << s;
    }
}

TEST_F(DispatchTest, ServerNoticeStopsTheWatchAndShowsItsTextAfterAPause)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    client->jobs.LinkWatchOn = client->jobs.StartClockOn = table().InGame = true;
    for (ImageControl* avatar : controls().Tou)
        avatar->SetPicture(QPixmap(4, 4), 191);
    // The pause is measured on the platform clock, so a dispatch that returned at once would fail
    // the 2-second check below.
    const double before = platform.clock.MonotonicSeconds();
    MessageFrame frame = Frame(22);
    PutBytes(frame, 16, EncodeGbk(QStringLiteral("您被请出了桌子")));
    Dispatch(frame);

    EXPECT_FALSE(client->jobs.LinkWatchOn || client->jobs.StartClockOn || table().InGame);
    EXPECT_GE(platform.clock.MonotonicSeconds() - before, 2.0);
    EXPECT_EQ(link().Sysmsg[0], QStringLiteral("您被请出了桌子"));
    for (ImageControl* avatar : controls().Tou)
        EXPECT_FALSE(avatar->HasPicture());
    EXPECT_TRUE(plugin.calls.contains(QStringLiteral("InitExit 0")));
    frmOtherExit* notice = client->dispatcher->state.Notice;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Label1->text(), QStringLiteral("您被请出了桌子"));
    EXPECT_TRUE(notice->isVisible());
    // A notice shows a window but does not end the client.
    EXPECT_FALSE(Ended());
}

TEST_F(DispatchTest, ServerNoticeTextEndsAtItsFieldOrAZeroByte)
{
    struct Case {
        QByteArray body;
        QString text;
    };
    // 200 ASCII bytes fill bytes 16-215, so the 'z' at 216 lies past the field and is dropped.
    const QByteArray ascii(200, 'x');
    QByteArray splitAtEnd(199, 'y');
    splitAtEnd += EncodeGbk(QStringLiteral("中")); // its second byte is byte 216
    // Case 2 puts the lead byte of a GBK pair at 215, and its second byte at 216 is still read.
    // Case 3 puts a zero at byte 16, which gives empty text.
    const Case cases[] = {
        {ascii + "z", QString(ascii)},
        {splitAtEnd + "z", QString(QByteArray(199, 'y')) + QStringLiteral("中")},
        {QByteArray("\0abc", 4), QString()},
    };
    for (const Case& c : cases) {
        MessageFrame frame = Frame(22);
        PutBytes(frame, 16, c.body);
        Dispatch(frame);
        EXPECT_EQ(link().Sysmsg[0], c.text);
        EXPECT_EQ(client->dispatcher->state.Notice->Label1->text(), c.text);
    }
}

TEST_F(DispatchTest, ASecondNoticeReplacesTheOpenOneAndAStoppedPluginIsLeftAlone)
{
    ScriptedPropPlugin& plugin = Plugin(kPropStopped);
    MessageFrame frame = Frame(22);
    PutBytes(frame, 16, "first");
    Dispatch(frame);
    PutBytes(frame, 16, "again");
    Dispatch(frame);
    int open = 0;
    // Counts visible notice windows among the top-level widgets, proving that the second notice
    // leaves exactly one open.
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<frmOtherExit*>(w) != nullptr && w->isVisible();
    EXPECT_EQ(open, 1);
    EXPECT_EQ(client->dispatcher->state.Notice->Label1->text(), QStringLiteral("again"));
    // A stopped plug-in gets no InitExit or any other call.
    EXPECT_TRUE(plugin.calls.isEmpty());
}
