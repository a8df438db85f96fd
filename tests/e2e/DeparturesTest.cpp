#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <memory>

#include "EndToEnd.h"
#include "RealDisplay.h"
#include "TableScene.h"
#include "tools/EventWait.h"

using tableserver::Frame;

namespace {

// The leave frame: code 16 with every header value 0.
bool IsLeaveFrame(const Frame& frame)
{
    return frame[3] == 16 && std::all_of(frame.begin() + 8, frame.begin() + 16, [](std::uint8_t b) { return b == 0; });
}

int LeaveFrames(EndToEndTable& table)
{
    const std::vector<Frame>& sent = table.server().received();
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), IsLeaveFrame));
}

// The lobby's messages of a client that has logged in and sits at the table.
const std::string kSeated = "restore 0x16 0x303";

std::string Messages(const EndToEndTable& table) { return table.LobbyMessages().join(u' ').toStdString(); }

std::unique_ptr<EndToEndTable> SeatClient(const QString& scenario, const QString& display = {})
{
    auto table = std::make_unique<EndToEndTable>();
    if (!table->StartServer(scenario) || !table->OpenLobby() || !table->StartClient(table->DirectLine(), display))
        return nullptr;
    return table;
}

// Confirms the notice of the scenario's person's part; the table then closes.
void ConfirmNotice(EndToEndTable& table, const XvfbDisplay& display, const QString& scenario)
{
    TableWindowDriver window(display);
    ASSERT_TRUE(window.Find(table.client().processId())) << table.Report();
    for (const Act& act : PersonsPart(scenario))
        PlayActOrFail(table, window, act, scenario);
}

} // namespace

// A notice, other players leaving, a lack of gold, the local player removed and the lobby window
// gone, each at a table of its own: what the client sends (never the leave frame), what the lobby
// hears and whether the program goes on.
TEST(EndToEnd, NoticesAndDepartures)
{
    XvfbDisplay noticeDisplay;
    XvfbDisplay duringHandDisplay;
    ASSERT_TRUE(noticeDisplay.Start());
    ASSERT_TRUE(duringHandDisplay.Start());
    const auto notice = SeatClient(QStringLiteral("server-notice"), noticeDisplay.name());
    const auto duringHand = SeatClient(QStringLiteral("player-left-during-hand"), duringHandDisplay.name());
    const auto betweenHands = SeatClient(QStringLiteral("player-left-between-hands"));
    const auto lackOfGold = SeatClient(QStringLiteral("lack-of-gold"));
    const auto removed = SeatClient(QStringLiteral("local-player-removed"));
    const auto lobbyGone = SeatClient(QStringLiteral("lobby-gone-at-table"));
    for (const auto* table : {&notice, &duringHand, &betweenHands, &lackOfGold, &removed, &lobbyGone})
        ASSERT_TRUE(*table);

    // The lobby window goes while the player sits at the table; when the server then drops the
    // connection the client ends within a second.
    ASSERT_TRUE(lobbyGone->WaitForLobby(0x303)) << lobbyGone->Report();
    lobbyGone->CloseLobby();
    ASSERT_TRUE(lobbyGone->WaitForScenario(30000)) << lobbyGone->Report();
    QElapsedTimer sinceClose;
    sinceClose.start();
    EXPECT_TRUE(lobbyGone->WaitForClientEnd(5000)) << lobbyGone->Report();
    EXPECT_LT(sinceClose.elapsed(), 1000) << lobbyGone->Report();

    // A server notice, and another player leaving during a hand: confirming the notice closes the
    // table and gives the lobby its window back; the program stays for the lobby's next request.
    ConfirmNotice(*notice, noticeDisplay, QStringLiteral("server-notice"));
    ConfirmNotice(*duringHand, duringHandDisplay, QStringLiteral("player-left-during-hand"));
    for (const auto* table : {&notice, &duringHand}) {
        ASSERT_TRUE((*table)->WaitForScenario(30000)) << (*table)->Report();
        EXPECT_TRUE(WaitFor([&] { return (*table)->LobbyMessages().last() == QLatin1String("restore"); }, 10000))
            << (*table)->Report();
        EXPECT_EQ((*table)->client().state(), QProcess::Running) << (*table)->Report();
    }

    // Lacking gold, the client closes the connection first, and stays with the notice open.
    ASSERT_TRUE(lackOfGold->WaitForScenario(30000)) << lackOfGold->Report();
    EXPECT_EQ(lackOfGold->client().state(), QProcess::Running) << lackOfGold->Report();
    EXPECT_EQ(Messages(*lackOfGold), kSeated) << lackOfGold->Report();

    // Removed from the table, the client ends and gives the lobby its window back.
    ASSERT_TRUE(removed->WaitForScenario(30000)) << removed->Report();
    EXPECT_TRUE(removed->WaitForClientEnd()) << removed->Report();
    EXPECT_EQ(Messages(*removed), kSeated + " restore") << removed->Report();

    // Another player leaving between hands: the start clock runs out with the ready frame.
    ASSERT_TRUE(betweenHands->WaitForScenario(30000)) << betweenHands->Report();
    EXPECT_EQ(betweenHands->client().state(), QProcess::Running) << betweenHands->Report();
    EXPECT_EQ(Messages(*betweenHands), kSeated) << betweenHands->Report();

    for (const auto* table : {&notice, &duringHand, &betweenHands, &lackOfGold, &removed, &lobbyGone})
        EXPECT_EQ(LeaveFrames(**table), 0) << (*table)->Report();
}
