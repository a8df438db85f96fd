/*
 * Tests the seat-name frame, code 3, whose seat bit is 1 shifted left by the absolute seat. Name
 * stores the account in SeatNames before dispatching, as the receive job would. Only the fourth
 * name numbers the display seats around the local account. After three names the ready marks are
 * hidden and the keep-alive is stopped, and SetupCounter returns to 0 with each fourth name.
 */
#include "DispatchFixture.h"

#include "mainwindow/PropLinkState.h"

namespace {

// The four seat-name frames of accounts A, B, C, D at seat bits 1, 2, 4, 8, as the receive job
// leaves them: the reader has already stored each name.
class SeatNamesTest : public DispatchTest {
protected:
    void Name(int absoluteSeat, const QString& account)
    {
        table().SeatNames[absoluteSeat] = account;
        Dispatch(Frame(3, static_cast<std::uint8_t>(1 << absoluteSeat)));
    }
    void NameAll(const QString& local)
    {
        table().SeatTable[0].SeatAccount = local;
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i)
            Name(i, QString::fromLatin1(names[i]));
    }
    std::array<int, 4> Bits()
    {
        std::array<int, 4> bits{};
        for (int s = 0; s < 4; ++s)
            bits[s] = table().SeatTable[s].SeatBit;
        return bits;
    }
    QStringList Accounts()
    {
        QStringList accounts;
        for (const SeatRecord& seat : table().SeatTable)
            accounts << seat.SeatAccount;
        return accounts;
    }
};

} // namespace

TEST_F(SeatNamesTest, TheFourthNameNumbersTheSeatsAroundTheLocalAccount)
{
    struct Case {
        QString local;
        std::array<int, 4> bits;
        QStringList accounts;
    };
    // Display seat 0 is the local account and the following display seats take the absolute seats
    // before it. For example, with local B the seats read B, A, D, C with bits 2, 1, 8, 4.
    const Case cases[] = {
        {QStringLiteral("A"), {1, 8, 4, 2}, {"A", "D", "C", "B"}},
        {QStringLiteral("B"), {2, 1, 8, 4}, {"B", "A", "D", "C"}},
        {QStringLiteral("C"), {4, 2, 1, 8}, {"C", "B", "A", "D"}},
        {QStringLiteral("D"), {8, 4, 2, 1}, {"D", "C", "B", "A"}},
    };
    for (const Case& c : cases) {
        // Each set of four names must leave the counter back at 0, so every case starts it there.
        table().SetupCounter = 0;
        NameAll(c.local);
        EXPECT_EQ(Bits(), c.bits) << c.local.toStdString();
        EXPECT_EQ(Accounts(), c.accounts) << c.local.toStdString();
        EXPECT_TRUE(table().ButtonLatch[2]);
        EXPECT_EQ(table().SetupCounter, 0);
        EXPECT_TRUE(table().SeatDrawPending);
    }
}

TEST_F(SeatNamesTest, AnAccountAtNoSeatOrTwiceKeepsOrPicksTheHigherSeat)
{
    NameAll(QStringLiteral("nobody"));
    EXPECT_EQ(Bits(), (std::array<int, 4>{4, 2, 1, 8})); // as the fixture numbered them

    table().SeatTable[0].SeatAccount = QStringLiteral("A");
    Name(0, QStringLiteral("A"));
    Name(1, QStringLiteral("B"));
    Name(2, QStringLiteral("C"));
    Name(3, QStringLiteral("A"));
    // A named at absolute seats 0 and 3 gives the same numbering as local D, so the higher seat
    // wins.
    EXPECT_EQ(Bits(), (std::array<int, 4>{8, 4, 2, 1}));
}

TEST_F(SeatNamesTest, ThreeNamesOnlyHideTheReadyMarksAndAFifthStartsTheNextSet)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    for (ImageControl* mark : controls().OK)
        mark->show();
    client->form->TimerKeepAlive.start();
    table().ButtonLatch[2] = false;
    table().SeatTable[0].SeatAccount = QStringLiteral("A");
    const int continueId = client->ids.ButtonPics[6];
    Name(0, QStringLiteral("A"));
    Name(1, QStringLiteral("B"));
    Name(2, QStringLiteral("C"));
    for (ImageControl* mark : controls().OK)
        EXPECT_TRUE(mark->isHidden());
    EXPECT_FALSE(client->form->TimerKeepAlive.isActive());
    EXPECT_TRUE(table().BubblesEnabled);
    EXPECT_EQ(table().SetupCounter, 3);
    EXPECT_FALSE(table().ButtonLatch[2]);
    EXPECT_NE(controls().AnNiu[2]->PictureId(), continueId);
    EXPECT_TRUE(plugin.calls.isEmpty());

    // The fourth name puts the continue picture on button 2 and has the plug-in clear display
    // seats 1 to 3.
    Name(3, QStringLiteral("D"));
    EXPECT_EQ(controls().AnNiu[2]->PictureId(), continueId);
    EXPECT_EQ(plugin.calls, QStringList({"ClearUser 1", "ClearUser 2", "ClearUser 3"}));
    // A fifth name starts a new set, so the counter reads 1.
    Name(0, QStringLiteral("A"));
    EXPECT_EQ(table().SetupCounter, 1);
}

TEST_F(SeatNamesTest, ASpectatorKeepsItsKeepAliveAndNoPluginHearsOfEmptySeats)
{
    table().WatchMode = true;
    ScriptedPropPlugin& plugin = Plugin(kPropStopped);
    client->form->TimerKeepAlive.start();
    // A spectator's keep-alive keeps running, and a stopped plug-in gets no ClearUser calls.
    NameAll(QStringLiteral("B"));
    EXPECT_TRUE(client->form->TimerKeepAlive.isActive());
    EXPECT_EQ(Bits(), (std::array<int, 4>{2, 1, 8, 4}));
    EXPECT_TRUE(plugin.calls.isEmpty());
}
