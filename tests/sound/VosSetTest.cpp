/*
 * Exercises the VosSet settings dialog through the SettingsTest fixture. The dialog has four
 * switch buttons in Command2 (music, SoundOption1, sound on or off, and voice set) and OK and
 * Cancel in Command1. Tests click either by handler calls or by real mouse events. They then read
 * SoundState, the device log, the plug-in log in seams and each switch's picture id, which shows
 * the action a click would take next. Cancel reverts the switches marked in SwitchChanged since
 * the last OK or Cancel.
 */
#include "sound/SettingsFixture.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

constexpr int kOff = 134; // the switch is on: a click turns it off
constexpr int kOn = 135;
constexpr int kMandarin = 136; // the regional set is in use: a click picks Mandarin
constexpr int kDialect = 137;

// A press and then a release at one point, sent with sendEvent so the widget handles both before
// Click returns.
void Click(QWidget& widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

TEST_F(SettingsTest, TheDialogIsMadeHiddenOnceWithItsLayout)
{
    VosSet& dialog = Dialog();
    // VosSet() hands back the same dialog on each call; it is made hidden on first use.
    EXPECT_EQ(sound.VosSet(), &dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("音效设置"));
    EXPECT_EQ(dialog.size(), QSize(220, 330));
    EXPECT_EQ(dialog.Command1[0]->geometry(), QRect(28, 264, 65, 30));
    EXPECT_EQ(dialog.Command1[1]->geometry(), QRect(119, 264, 65, 30));
    EXPECT_EQ(PicturesOf(dialog.Command1), (std::array<int, 2>{130, 132}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Rows are 56 pixels apart: row i's label sits at y = 40 + 56i and its switch 3 pixels
        // lower, so row 3 has its label at 208 and its switch at 211.
        EXPECT_EQ(dialog.Image1[i]->geometry(), QRect(16, 40 + 56 * i, 91, 35));
        EXPECT_EQ(dialog.Command2[i]->geometry(), QRect(127, 43 + 56 * i, 65, 30));
    }
    // At start-up the first three switches are on and show kOff, and the voice switch shows
    // kMandarin because the regional set is in use.
    EXPECT_EQ(SwitchPictures(), (std::array<int, 4>{kOff, kOff, kOff, kMandarin}));
}

TEST_F(SettingsTest, EachSwitchTurnsItsStateOverAtTheClickAndShowsTheNextAction)
{
    const struct {
        int index;
        bool SoundState::*flag;
    } cases[] = {{0, &SoundState::MusicOn}, {1, &SoundState::SoundOption1}, {2, &SoundState::SoundOn}};
    VosSet& dialog = Dialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Click(*dialog.Command2[c.index]);
        EXPECT_FALSE(sound.state.*c.flag);
        EXPECT_EQ(SwitchPictures()[c.index], kOn);
        Click(*dialog.Command2[c.index]);
        EXPECT_TRUE(sound.state.*c.flag);
        EXPECT_EQ(SwitchPictures()[c.index], kOff);
    }
    // A switch clicked twice is back where it started and leaves no mark for Cancel.
    EXPECT_EQ(dialog.SwitchChanged, (std::array<bool, 4>{}));
}

TEST_F(SettingsTest, TheMusicSwitchStopsAndRestartsTheMusicAfterAnEffectCutIt)
{
    sound.PlaySoundFile(Music(), true);
    sound.PlayEffect(4);
    record.log.clear();
    EXPECT_EQ(SwitchPictures()[0], kOff) << "the music is gone, but its switch is still on";

    Dialog().Command2_Click(0);
    // The effect now holds the main buffer, so turning the music off stops and rewinds the effect
    // instead.
    EXPECT_EQ(record.log, (QStringList{"stop " + sound.SoundFile(4), "rewind " + sound.SoundFile(4) + " 0"}));
    record.log.clear();
    Dialog().Command2_Click(0);
    EXPECT_EQ(record.log, (QStringList{"stop " + sound.SoundFile(4), "release " + sound.SoundFile(4), "create " + Music() + " main",
                                       "play " + Music() + " looping", "volume " + Music() + " 0"}))
        << "the stopped effect makes way for the music";
}

TEST_F(SettingsTest, WithSoundOffNoEffectPlaysButTheMusicSwitchStillWorks)
{
    sound.PlaySoundFile(Music(), true);
    // Switch 2 turns SoundOn off while the music keeps playing.
    Dialog().Command2_Click(2);
    record.log.clear();
    sound.PlayEffect(4);
    sound.PlayVoice(client->link->PlayerInfo[1], kPengVoice);
    EXPECT_TRUE(record.log.isEmpty()) << "the music goes on";

    Dialog().Command2_Click(0);
    Dialog().Command2_Click(0);
    // The music switch still restarts the music with SoundOn off; the log shows only the music's
    // looping play.
    EXPECT_EQ(record.log.filter(QStringLiteral("play ")), QStringList{"play " + Music() + " looping"});
}

TEST_F(SettingsTest, TheSoundSwitchTellsAUsablePlugIn)
{
    for (int state : {-1, 0, 1, 2}) {
        SCOPED_TRACE(state);
        seams->log.clear();
        linkSeams->gameDllState = state;
        Dialog().Command2_Click(2);
        Dialog().Command2_Click(2);
        // With gameDllState above 0, each click sends rec_state with 0 for off and 1 for on; with
        // 0 or below, nothing is sent.
        const QStringList told = state > 0 ? QStringList{"rec_state 1 0", "rec_state 1 1"} : QStringList{};
        EXPECT_EQ(seams->log, told);
    }
    seams->log.clear();
    linkSeams->gameDllState = 1;
    for (int other : {0, 1, 3})
        Dialog().Command2_Click(other);
    EXPECT_TRUE(seams->log.filter(QStringLiteral("rec_state")).isEmpty()) << "only the sound switch is told";
}

TEST_F(SettingsTest, TheVoiceSwitchPicksTheSetOfAllFourPlayersAndItsFolder)
{
    PlayerInfoTable& players = client->link->PlayerInfo;
    for (PlayerRecord& player : players)
        player.VoiceSet = QStringLiteral("27");
    players[2].VoiceSet = QStringLiteral("00"); // only the local player's set is looked at

    // From the regional set, one click moves all four players to 00 and the voice folder to
    // common/mj; a second click brings back 27 and velmomj.
    Dialog().Command2_Click(3);
    for (const PlayerRecord& player : players)
        EXPECT_EQ(player.VoiceSet, QStringLiteral("00"));
    EXPECT_EQ(sound.state.VoiceDir, programDir.path() + "/../common/mj/");
    EXPECT_EQ(sound.VoiceDir(), sound.state.VoiceDir);
    EXPECT_EQ(SwitchPictures()[3], kDialect);

    Dialog().Command2_Click(3);
    for (const PlayerRecord& player : players)
        EXPECT_EQ(player.VoiceSet, QStringLiteral("27"));
    EXPECT_EQ(sound.state.VoiceDir, programDir.path() + "/../common/velmomj/");
    EXPECT_EQ(SwitchPictures()[3], kMandarin);

    players[0].VoiceSet = QStringLiteral("55"); // any set but Mandarin counts as the regional one
    Dialog().Command2_Click(3);
    EXPECT_EQ(players[0].VoiceSet, QStringLiteral("00"));
}

TEST_F(SettingsTest, CancelUndoesTheSwitchesChangedSinceTheLastOKOrCancel)
{
    VosSet& dialog = Dialog();
    dialog.show();
    dialog.Command2_Click(1);
    dialog.Command2_Click(2);
    dialog.Command2_Click(2); // twice: not touched by Cancel
    dialog.hide();            // hidden by the toolbar: the marks stay
    dialog.show();
    seams->log.clear();
    linkSeams->gameDllState = 1;
    // Cancel reverts only switch 1, the one clicked once; switch 2 carries no mark after its two
    // clicks. The marks outlived the hide and show.
    dialog.Command1_Click(1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(sound.state.SoundOption1);
    EXPECT_TRUE(sound.state.SoundOn);
    EXPECT_TRUE(seams->log.isEmpty()) << "the sound switch was not clicked again";
    EXPECT_EQ(dialog.SwitchChanged, (std::array<bool, 4>{}));
    EXPECT_EQ(SwitchPictures(), (std::array<int, 4>{kOff, kOff, kOff, kMandarin}));

    dialog.Command2_Click(0);
    dialog.Command2_Click(2);
    dialog.Command1_Click(0); // OK keeps the change and forgets the marks
    // After OK there is nothing left for this Cancel to undo.
    dialog.Command1_Click(1);
    EXPECT_FALSE(sound.state.MusicOn);
    EXPECT_FALSE(sound.state.SoundOn);

    seams->log.clear();
    // SoundOn was off, so this click sends rec_state 1 1; Cancel then turns it back off and sends
    // rec_state 1 0, while the music switch returns to off.
    dialog.Command2_Click(2);
    dialog.Command2_Click(0);
    dialog.Command1_Click(1);
    EXPECT_FALSE(sound.state.MusicOn);
    EXPECT_FALSE(sound.state.SoundOn);
    EXPECT_EQ(seams->log, (QStringList{"rec_state 1 1", "rec_state 1 0"})) << "Cancel tells the plug-in as a click does";
}

TEST_F(SettingsTest, CancellingTheVoiceSwitchBringsBackTheMensSavedStyles)
{
    PlayerInfoTable& players = client->link->PlayerInfo;
    const std::array<uint8_t, 4> sex{1, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        players[i].VoiceSet = QStringLiteral("27");
        players[i].Sex = sex[i];
        players[i].VoiceStyle = QStringLiteral("99");
        // The saved styles are 10, 20, 30 and 40; the current style of every player is 99.
        client->table.SavedVoiceStyle[i] = QStringLiteral("%1").arg(10 * (i + 1));
    }
    Dialog().Command2_Click(3);
    Dialog().Command1_Click(1);
    EXPECT_EQ(sound.state.VoiceDir, programDir.path() + "/../common/velmomj/");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(players[i].VoiceSet, QStringLiteral("27"));
        // Only players with Sex 1, seats 0 and 2, get their saved style back; the others keep 99.
        EXPECT_EQ(players[i].VoiceStyle, sex[i] == 1 ? client->table.SavedVoiceStyle[i] : QStringLiteral("99"));
    }

    // From Mandarin back to Mandarin: nobody's style changes.
    Dialog().Command2_Click(3);
    Dialog().Command1_Click(0);
    players[0].VoiceStyle = QStringLiteral("99");
    Dialog().Command2_Click(3);
    // Cancel here returns to 00, the Mandarin set, so no saved style is applied and player 0 keeps
    // 99.
    Dialog().Command1_Click(1);
    EXPECT_EQ(players[0].VoiceSet, QStringLiteral("00"));
    EXPECT_EQ(players[0].VoiceStyle, QStringLiteral("99"));
}

TEST_F(SettingsTest, TheSwitchesShowTheStateTheyFindWhenTheDialogIsShown)
{
    Dialog();
    sound.state.SoundOn = false; // a sound failure switched it off behind the dialog's back
    client->link->PlayerInfo[0].VoiceSet = QStringLiteral("00");
    Dialog().show();
    // Showing the dialog re-reads the state: SoundOn off gives kOn, and set 00 gives kDialect.
    EXPECT_EQ(SwitchPictures(), (std::array<int, 4>{kOff, kOff, kOn, kDialect}));
    // The click turns the switch over from the state shown, so the sound comes back on.
    Dialog().Command2_Click(2);
    EXPECT_TRUE(sound.state.SoundOn);
    EXPECT_EQ(SwitchPictures()[2], kOff);
}

} // namespace
