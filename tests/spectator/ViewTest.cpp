/*
 * Exercises the spectator view inside a fully built client, on the client's own table, link player
 * infos, sound player and result forms. The fixture loads the client with a command line and swaps
 * the sound device for one that logs to `record`. The tests cover the member-frame buffer, how
 * seating reaches the Score and Hero forms, the result-sheet colours after the first win, and the
 * discard voice.
 */
#include "support/ClientFixture.h"

#include <QLabel>

#include <cstring>

#include "mainwindow/MainForm.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TileCodes.h"
#include "net/LinkState.h"
#include "results/HandResults.h"
#include "results/Hero.h"
#include "results/Score.h"
#include "sound/RecordingDirectSound.h"
#include "sound/SoundPlayer.h"
#include "spectator/SpectatorView.h"

namespace {

// Only the low byte of the user number is set at 226. That is enough for the small numbers these
// tests use.
MessageFrame ArrivalFrame(uint8_t seat, uint8_t userNumber, const char* nickname, const char* avatar)
{
    MessageFrame frame{};
    frame[3] = 20;
    frame[6] = seat;
    std::memcpy(&frame[16], nickname, std::strlen(nickname));
    std::memcpy(&frame[48], avatar, std::strlen(avatar));
    frame[226] = userNumber;
    return frame;
}

// The spectator view as the client builds it, on the client's table, sound and result windows.
class ViewTest : public ClientTest {
protected:
    ViewTest()
    {
        EXPECT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$")));
        // Must come before InitDirectSound so the buffers it creates report to `record`.
        client->sound->CreateDirectSound = RecordingDevice(record);
        client->sound->InitDirectSound();
    }
    // The client's sound buffers report to the record until they go.
    ~ViewTest() override { client.reset(); }

    SpectatorView& view() { return *client->spectator; }
    // Destroyed before ClientTest's destructor runs, which is why ~ViewTest drops the client
    // first.
    SoundRecord record;
};

} // namespace

TEST_F(ViewTest, TheFourArrivalFramesFillTheBufferAndAFifthFindsNoSlot)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view().StoreMemberFrame(ArrivalFrame(uint8_t(1 << i), uint8_t(i + 1), "p", "m1")), i);

    // Once all four slots are taken, StoreMemberFrame returns −1 and leaves the stored frames as
    // they were, as the two checks below confirm.
    EXPECT_EQ(view().StoreMemberFrame(ArrivalFrame(1, 9, "late", "m1")), -1);
    EXPECT_EQ(view().state.MemberFrames[0][226], 1);
    EXPECT_EQ(view().state.MemberFrames[3][6], 8);
}

TEST_F(ViewTest, TheSeatingGivesTheResultSheetAndTheHistoryBoardTheNamesAndAvatars)
{
    // User number 3 makes the "cy" frame (bit 4) the watched one. Around it, bit 2 is rel 1, bit 1
    // is rel 2 and bit 8 is rel 3.
    client->link->PlayerInfo[0].UserNumber = 3;
    view().StoreMemberFrame(ArrivalFrame(1, 1, "ann", "w2"));
    view().StoreMemberFrame(ArrivalFrame(2, 2, "bob", "m4"));
    view().StoreMemberFrame(ArrivalFrame(4, 3, "cy", "m1"));
    view().StoreMemberFrame(ArrivalFrame(8, 4, "dee", "w1"));

    // Dealer bit 8 is rel 3, checked through SeatTable[3].IsDealer below.
    view().ApplyTableMembers(8, {3, 4});

    Score& score = client->results->ScoreForm();
    Hero& hero = client->results->HeroForm();
    const char* names[] = {"cy", "bob", "ann", "dee"};
    // Male codes show as 190 + number and female codes as 400 + number (m4 → 194, w2 → 402).
    const int avatars[] = {191, 194, 402, 401};
    for (int rel = 0; rel < 4; ++rel) {
        SCOPED_TRACE(rel);
        EXPECT_EQ(score.ID[rel]->text(), QLatin1String(names[rel]));
        EXPECT_EQ(hero.ID[rel]->text(), QLatin1String(names[rel]));
        EXPECT_EQ(score.Tou[rel]->PictureId(), avatars[rel]);
        EXPECT_EQ(hero.Tou[rel]->PictureId(), avatars[rel]);
        EXPECT_GE(score.ID[rel]->width(), score.ID[rel]->sizeHint().width()) << "the whole name shows";
        EXPECT_GE(hero.ID[rel]->width(), hero.ID[rel]->sizeHint().width()) << "the whole name shows";
    }
    EXPECT_TRUE(client->table.SeatTable[3].IsDealer);
    EXPECT_FALSE(Ended());

    // Only the fourth frame passes the ordinary arrival handling, yet every seat keeps its name and
    // avatar when a result sheet or a recorded hand shows the seats again.
    client->results->ShowResultSeats();
    for (int rel = 0; rel < 4; ++rel) {
        SCOPED_TRACE(rel);
        EXPECT_EQ(client->results->state.ResultSeats[rel].name, QLatin1String(names[rel]));
        EXPECT_EQ(score.ID[rel]->text(), QLatin1String(names[rel]));
        EXPECT_EQ(score.Tou[rel]->PictureId(), avatars[rel]);
    }
}

TEST_F(ViewTest, TheFirstWinTurnsTheResultSheetsNamesGreenAndTheWinnersRed)
{
    client->table.SeatTable[0].SeatBit = 4;
    // WinnerSeat −1 makes this claim the first win.
    client->table.WinnerSeat = -1;

    // The claimer's bit 1 sits at rel 2 around watched bit 4, the only seat given the other
    // colour.
    view().WatchClaim(kActionHu, 1, {0, 0, 0});

    Score& score = client->results->ScoreForm();
    const int32_t colors[] = {0xFF00, 0xFF00, 0xFF, 0xFF00};
    for (int rel = 0; rel < 4; ++rel)
        EXPECT_EQ(score.IdColor(rel), colors[rel]) << rel;
}

TEST_F(ViewTest, TheDiscardersVoicePlaysOnlyWhileSoundIsOn)
{
    TableState& table = client->table;
    table.SeatTable[0].SeatBit = 4;
    // Discarder bit 8 is rel 3 around watched bit 4, so its voice set decides the file name.
    client->link->PlayerInfo[3].VoiceSet = QStringLiteral("27");
    const QString voice = client->sound->VoiceFileName(client->link->PlayerInfo[3], QStringLiteral("45.wav"));
    // Cleared so the log holds only what the discard plays.
    record.log.clear();

    view().WatchDiscard(8, 0x85);

    EXPECT_TRUE(record.log.contains(QStringLiteral("play %1 once").arg(voice))) << record.log.join('\n').toStdString();
    EXPECT_TRUE(record.log.last().startsWith(QStringLiteral("volume"))) << "the volume follows the voice";

    client->sound->state.SoundOn = false;
    record.log.clear();
    view().WatchDiscard(8, 0x85);
    EXPECT_TRUE(record.log.isEmpty());
}
