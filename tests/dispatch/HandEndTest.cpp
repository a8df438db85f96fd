#include <QFile>
#include <QListWidget>

#include "DispatchFixture.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/PluginSteps.h"
#include "mainwindow/PropLinkState.h"
#include "net/SchedulerJobs.h"
#include "net/SystemTicker.h"
#include "net/TableClosing.h"
#include "platform/GbkText.h"
#include "results/HandResults.h"
#include "results/Hero.h"
#include "results/Score.h"

namespace {

// A result frame: seat bit, the four header words, result bytes 16-64 from `first` on, the
// pay-all byte and the note.
MessageFrame ResultFrame(std::uint8_t seatBit, std::array<std::uint16_t, 4> words, std::uint8_t first,
                         std::uint8_t payAll = 0, const QString& note = {})
{
    MessageFrame frame = Frame(17, seatBit);
    for (int i = 0; i < 4; ++i) {
        frame[8 + 2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
        frame[9 + 2 * i] = static_cast<std::uint8_t>(words[i] & 255);
    }
    for (int k = 16; k <= 64; ++k)
        frame[k] = static_cast<std::uint8_t>(first + k - 16);
    frame[66] = payAll;
    PutBytes(frame, 146, EncodeGbk(note));
    return frame;
}

class HandEndTest : public DispatchTest {
protected:
    // A settlement frame: seat bit, sign switch (value 1), the 64-bit amount and the fee percent.
    void Settle(std::uint8_t seatBit, std::int64_t amount, std::uint8_t signSwitch = 1, std::uint8_t fee = 0)
    {
        MessageFrame frame = Frame(9, seatBit, {0, signSwitch, 0, 0}, {{26, fee}});
        PutNumber(frame, 16, static_cast<std::uint64_t>(amount), 8);
        Dispatch(frame);
    }
    void SettleAll(std::array<std::int64_t, 4> amounts)
    {
        for (int s = 0; s < 4; ++s)
            Settle(kSeatBits[s], amounts[s]);
    }
    // A won hand whose result the running plug-in holds back, as its fourth result frame leaves it.
    void HoldWonHandInPlugin()
    {
        Plugin(kPropRunning);
        table().InGame = true;
        SettleAll({300, -100, -100, -100});
        for (int s = 0; s < 4; ++s)
            Dispatch(ResultFrame(kSeatBits[s], {0, 1, 0, 0}, 0));
        ASSERT_TRUE(client->input->prop.PropResultPending);
        ASSERT_TRUE(score().isHidden());
    }
    Score& score() { return client->results->ScoreForm(); }
    HandResults& results() { return *client->results; }
};

TEST_F(HandEndTest, EverySettlementFrameHoldsTheFramesAndKeepsTheSeatsAmount)
{
    MainWindowState& main = client->main;
    main.HeldFrame129[3] = 45;
    main.HeldFrame386[3] = 45;
    table().HandRunning = true;
    score().State[2]->addItem(QStringLiteral("old"));
    score().State[6]->addItem(QStringLiteral("old"));
    Settle(1, -256, 1, 5); // seat bit 1 is relative seat 2
    EXPECT_TRUE(main.HoldSend129);
    EXPECT_TRUE(main.HoldSend386);
    EXPECT_EQ(main.HeldFrame129[3], 0);
    EXPECT_EQ(main.HeldFrame386[3], 0);
    EXPECT_TRUE(table().HoldCmd21);
    EXPECT_FALSE(table().HandRunning);
    EXPECT_EQ(score().State[2]->count(), 0);
    EXPECT_EQ(score().State[6]->count(), 0);
    EXPECT_EQ(table().SeatTable[2].HandScore, -256);
    EXPECT_EQ(results().state.FeePercent, 5);
    EXPECT_EQ(table().HandOverFrames, 1);

    Settle(2, -1, 0); // a sign switch of 0 reverses the sign
    EXPECT_EQ(table().SeatTable[1].HandScore, 1);
}

TEST_F(HandEndTest, TheFourthFrameOfAWonHandChangesNothingMore)
{
    table().InGame = true;
    SettleAll({300, -100, -100, -100});
    EXPECT_EQ(table().HandOverFrames, 0);
    EXPECT_TRUE(table().HoldCmd21);
    EXPECT_TRUE(table().InGame);
    EXPECT_FALSE(client->jobs.StartClockOn);
    EXPECT_TRUE(score().isHidden());
}

TEST_F(HandEndTest, FourZeroAmountsShowTheDrawnHandSheetAndStartTheClockOutsideSpectatorMode)
{
    for (const bool watching : {false, true}) {
        table().WatchMode = watching;
        table().InGame = true;
        client->jobs.StartClockOn = false;
        SettleAll({0, 0, 0, 0});
        EXPECT_FALSE(table().InGame);
        EXPECT_FALSE(table().HoldCmd21);
        EXPECT_EQ(client->jobs.StartClockOn, !watching);
        EXPECT_EQ(score().State[0]->item(score().State[0]->count() - 1)->text(), QStringLiteral("      黄  庄"));
        EXPECT_FALSE(score().isHidden());
    }
}

TEST_F(HandEndTest, TheNextHandPromptIsTheTickerThatTheNextLineMovesUp)
{
    SetTicker(client->net, QStringLiteral("before the hand"), QStringLiteral("a chat line"));
    SettleAll({0, 0, 0, 0});
    AddTickerLine(client->net, QStringLiteral("the next line"));
    const std::array<QString, 2> shown = {QStringLiteral("游戏将在15秒内开始"), QStringLiteral("the next line")};
    EXPECT_EQ(link().Sysmsg, shown);
    for (int box = 0; box < 2; ++box) {
        ASSERT_EQ(controls().Sysmsg[box]->count(), 1);
        EXPECT_EQ(controls().Sysmsg[box]->item(0)->text(), shown[box]);
    }
}

TEST_F(HandEndTest, WithThePluginRunningADrawnHandIsHandedToIt)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    table().InGame = true;
    SettleAll({0, 0, 0, 0});
    EXPECT_TRUE(client->input->prop.PropResultPending);
    EXPECT_TRUE(table().prop.UsePropResult);
    EXPECT_EQ(table().prop.PropAfterResult, 1);
    EXPECT_TRUE(plugin.calls.contains(QStringLiteral("InitShowEnd")));
    EXPECT_TRUE(table().InGame);
    EXPECT_FALSE(table().HoldCmd21);
    EXPECT_FALSE(client->jobs.StartClockOn);
}

TEST_F(HandEndTest, ResultFramesFillTheSeatsRowsAndTheFourthOpensTheSheet)
{
    table().BaoHu = false;
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(score().isHidden()) << s;
        Dispatch(ResultFrame(kSeatBits[s], {0, 500, 1, static_cast<std::uint16_t>(-7 - s)}, static_cast<std::uint8_t>(10 * s),
                             s == 1 ? 8 : 0, QStringLiteral("清一色")));
    }
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(table().RoundResult[s][1], -7 - s);
        EXPECT_EQ(table().RoundResult[s][2], 10 * s);
        EXPECT_EQ(table().RoundResult[s][50], 10 * s + 48);
        EXPECT_EQ(table().RoundResult[s][51], 0);
    }
    EXPECT_EQ(results().state.RoomBaseGold, 500);
    EXPECT_EQ(results().state.SettleFlag, 1);
    EXPECT_TRUE(table().BaoHu);
    EXPECT_EQ(table().BaoHuSeat, 3); // seat bit 8
    EXPECT_TRUE(results().state.WinnerNote.startsWith(QStringLiteral("清一色")));
    EXPECT_EQ(table().HuResultFrames, 0);
    EXPECT_FALSE(score().isHidden());
}

// From the last frame of a won hand the result sheet's start clock runs 16 of the client's seconds
// (20 ticks each) before the ready frame is queued: not before 15, and by 16.
TEST_F(HandEndTest, AWonHandsSheetQueuesTheReadyFrameSixteenSecondsOfTicksAfterTheSettlement)
{
    table().InGame = true;
    SettleAll({300, -100, -100, -100});
    for (int s = 0; s < 4; ++s)
        Dispatch(ResultFrame(kSeatBits[s], {0, 100, 1, 0}, 0));
    ASSERT_FALSE(score().isHidden());
    const auto queued = [&] { return link().SendRing.Unread(); };
    ASSERT_EQ(queued(), 0);
    Tick(15 * 20);
    EXPECT_EQ(queued(), 0) << "the ready frame before 15 seconds";
    int ticks = 15 * 20;
    while (queued() == 0 && ticks < 17 * 20) {
        Tick();
        ++ticks;
    }
    EXPECT_LE(ticks, 16 * 20);
    ASSERT_EQ(queued(), kFrameSize);
    const MessageFrame ready = TakeFrame(link().SendRing);
    EXPECT_EQ(ready[3], 16);
    EXPECT_EQ(ready[15], 1);
}

TEST_F(HandEndTest, TheStakeIsTheThirtyTwoBitNumberOfTheTwoWords)
{
    const std::pair<std::array<std::uint16_t, 2>, std::int32_t> cases[] = {
        {{1, 0}, 65536}, {{0, 500}, 500}, {{0, 40000}, 40000}, {{2, 0x8000}, 2 * 65536 + 32768}};
    for (const auto& [words, stake] : cases) {
        Dispatch(ResultFrame(4, {words[0], words[1], 0, 0}, 0));
        EXPECT_EQ(results().state.RoomBaseGold, stake);
    }
}

TEST_F(HandEndTest, WithThePluginRunningTheFourthResultFrameOpensNoSheet)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    for (int s = 0; s < 4; ++s)
        Dispatch(ResultFrame(kSeatBits[s], {0, 1, 0, 0}, 0));
    EXPECT_TRUE(score().isHidden());
    EXPECT_TRUE(client->input->prop.PropResultPending);
    EXPECT_FALSE(table().prop.UsePropResult);
    EXPECT_EQ(plugin.calls.count(QStringLiteral("InitShowEnd")), 1);
}

TEST_F(HandEndTest, AStateAboveNoughtWithoutAPluginObjectLeavesTheSheetToTheClient)
{
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn hand" : "won hand");
        score().hide();
        client->input->prop.PropDll.reset();
        client->input->prop.Prop_GameDllState = kPropRunning;
        if (drawn) {
            SettleAll({0, 0, 0, 0});
        } else {
            for (int s = 0; s < 4; ++s)
                Dispatch(ResultFrame(kSeatBits[s], {0, 1, 0, 0}, 0));
        }
        EXPECT_FALSE(score().isHidden());
        EXPECT_FALSE(client->input->prop.PropResultPending);
        EXPECT_NE(table().prop.PropAfterResult, 1);
    }
}

TEST_F(HandEndTest, AWonHandShownWithoutThePluginIsNotShownAgainByAPluginStartedLater)
{
    SettleAll({300, -100, -100, -100});
    for (int s = 0; s < 4; ++s)
        Dispatch(ResultFrame(kSeatBits[s], {0, 1, 0, 0}, 0));
    ASSERT_FALSE(score().isHidden());
    const int rows = results().HeroForm().Num->count();
    const std::array<double, 4> totals = results().state.Totals;
    EXPECT_FALSE(client->input->prop.PropResultPending);

    ScriptedPropPlugin& plugin = Plugin(kPropRunning); // a later arrival starts the plug-in
    RunPluginSteps(client->input->context);
    EXPECT_EQ(results().HeroForm().Num->count(), rows);
    EXPECT_EQ(results().state.Totals, totals);
    EXPECT_FALSE(plugin.calls.contains(QStringLiteral("InitShowNext 0")));
}

// A server notice shuts the plug-in down before anything else: the won hand it held back is
// shown, and the notice then stops the start clock that the sheet armed.
TEST_F(HandEndTest, AServerNoticeShowsTheResultThePluginHeldAndLeavesNoStartClock)
{
    HoldWonHandInPlugin();
    const int rows = results().HeroForm().Num->count();
    MessageFrame notice = Frame(22);
    PutBytes(notice, 16, "bye");
    Dispatch(notice);
    EXPECT_FALSE(score().isHidden());
    EXPECT_EQ(results().HeroForm().Num->count(), rows + 1);
    EXPECT_FALSE(client->jobs.StartClockOn);
}

// Closing the table shuts the plug-in down first: the won hand it held back is shown and then
// cleared with the table, leaving neither a start clock nor a round record behind.
TEST_F(HandEndTest, ClosingTheTableShowsTheResultThePluginHeldBeforeClearingIt)
{
    HoldWonHandInPlugin();
    const std::array<double, 4> totals = results().state.Totals;
    CloseTable(client->net);
    EXPECT_NE(results().state.Totals, totals);
    EXPECT_EQ(results().HeroForm().Num->count(), 0);
    EXPECT_FALSE(client->jobs.StartClockOn);
    EXPECT_FALSE(QFile::exists(results().RoundRecordFile()));
}

TEST_F(HandEndTest, AHuResultSetsTheHuTypeInPlayerModeOnly)
{
    // Hu by the left seat with the mask 0x0801 in bytes 14-15.
    Dispatch(Frame(7, 2, {128, 0x33, 0x44, 0x01}, {{14, 0x08}})); // byte 13 is not read for a hu
    EXPECT_EQ(table().HuVoice, 3);
    Dispatch(Frame(7, 2, {8, 0x33, 0x33, 0x33}));
    EXPECT_EQ(table().HuVoice, 3);
    table().WatchMode = true;
    Dispatch(Frame(7, 2, {128, 0x33, 0x00, 0x00}));
    EXPECT_EQ(table().HuVoice, 3);
}

TEST_F(HandEndTest, TheFirstWallRevealFrameListsTheWallTilesAndEveryOtherRevealFrameRevealsASeat)
{
    table().WallRevealCount = 0;
    table().WallBack = 45;
    table().WallFront = 10;
    for (SeatRecord& seat : table().SeatTable)
        seat.HandCount = 5;
    table().SeatTable[1].HandCount = 2;
    // Seat byte 16 as sent marks the wall-reveal frame; its seat bits alone would be 0.
    Dispatch(Frame(15, 16, {}, {{16, 0x11}, {17, 0x25}}));
    EXPECT_EQ(table().WallRevealCount, 2);
    EXPECT_EQ(table().WallRevealImages[0], 45);
    EXPECT_EQ(table().WallRevealImages[1], 42);
    for (const SeatRecord& seat : table().SeatTable)
        EXPECT_EQ(seat.HandCount, seat.SeatBit == 2 ? 2 : 5);

    // With wall tiles listed, a frame with seat byte 16 no longer replaces them.
    Dispatch(Frame(15, 16, {}, {{16, 0x31}}));
    EXPECT_EQ(table().WallRevealTiles[0], 0x11);

    // The left seat's two concealed tiles, the first an honour with its number folded in.
    Dispatch(Frame(15, 2, {0, 0, 0, 2}, {{16, 0x02}, {17, 0x11}, {19, 0x25}}));
    EXPECT_EQ(table().SeatTable[1].HandCount, 0);
    EXPECT_EQ(table().RevealedTiles[0][0], 0x12);
    EXPECT_EQ(table().RevealedTiles[0][1], 0x25);
}

} // namespace
