/*
 * Tests the claim prompt's five buttons and the chi and kong choosers through the InputTest
 * fixture. Offer deals a hand, opens a prompt, marks the chosen buttons as offered and sets the
 * last discard to 0x45. Each click is then judged by the calls recorded in seams.log, the frames
 * queued on link, the table's Oper_Mode, CanDiscard and Countdown, jobs.TurnClockOn, and which
 * buttons stay shown. A claim empties OperOffer, so later button clicks do nothing until the next
 * prompt.
 */
#include "InputFixture.h"

#include <QLabel>

#include "mainwindow/ClaimButtons.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"

namespace {

// Thirteen tiles: with these a pass stops the clock, while one tile more keeps it running.
const std::vector<int16_t> kThirteen = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x41, 0x42, 0x43, 0x44};

class ClaimButtonsTest : public InputTest {
protected:
    // A prompt offering the given buttons (0 chi, 1 peng, 2 kong, 3 hu, 4 pass).
    void Offer(std::initializer_list<int> buttons, std::vector<int16_t> hand = kThirteen)
    {
        DealLocalHand(hand);
        OpenPrompt();
        input.state.OperOffer = {};
        for (int b : buttons) {
            // Value 2 marks a button as offered. A click on a button left at 0 does nothing, as
            // ButtonsNotOfferedOrOutOfTurnDoNothing shows for chi.
            input.state.OperOffer[b] = 2;
            controls().Operation[b]->setEnabled(true);
        }
        // 0x45 is 69, the number that the chi and peng calls carry.
        table().LastDiscardTile = 0x45;
    }
    ImageControl* Button(int i) { return controls().Operation[i]; }
    void ClickButton(int i) { Click(Button(i)); }
};

TEST_F(ClaimButtonsTest, PassStopsTheClockOnlyOnAClaimPrompt)
{
    std::vector<int16_t> fourteen = kThirteen;
    fourteen.push_back(0x45);
    const struct {
        std::vector<int16_t> hand;
        bool clockRuns;
    } cases[] = {{kThirteen, false}, {fourteen, true}};
    for (const auto& c : cases) {
        link->SendRing = {};
        Offer({4}, c.hand);
        const bool couldDiscard = table().CanDiscard;
        ClickButton(4);

        ASSERT_EQ(Queued().size(), 1u);
        EXPECT_EQ(Header(Queued()[0]).value[0], 1);
        EXPECT_EQ(table().Oper_Mode, 1);
        EXPECT_EQ(table().CanDiscard, couldDiscard) << "the pass leaves the discard as it was";
        EXPECT_EQ(jobs.TurnClockOn, c.clockRuns);
        EXPECT_EQ(table().Countdown, c.clockRuns ? 5 : 8);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(Button(i)->isHidden());
            EXPECT_FALSE(Button(i)->isEnabled());
        }
    }
}

TEST_F(ClaimButtonsTest, EachClaimGoesToTablePlayAndNoSecondButtonActs)
{
    // Chi, peng and kong leave Oper_Mode at 1 with the clock off; only hu sets mode 2 and keeps
    // the clock running.
    const struct {
        int button;
        QString call;
        int16_t modeAfter;
        bool clockRuns;
    } cases[] = {
        {0, QStringLiteral("play.ChooseChi 69"), 1, false},
        {1, QStringLiteral("play.SendPeng 69"), 1, false},
        {2, QStringLiteral("play.ChooseKong"), 1, false},
        {3, QStringLiteral("play.SendHu"), 2, true},
    };
    for (const auto& c : cases) {
        seams.log.clear();
        Offer({0, 1, 2, 3});
        input.state.OperFlags = 16;
        ClickButton(c.button);
        EXPECT_EQ(seams.log, QStringList{c.call}) << c.button;
        EXPECT_EQ(table().Oper_Mode, c.modeAfter) << c.button;
        EXPECT_FALSE(table().CanDiscard);
        EXPECT_EQ(jobs.TurnClockOn, c.clockRuns) << c.button;
        EXPECT_FALSE(table().ActionSent) << "the senders of table play set it, not the button";
        EXPECT_EQ(input.state.OperOffer, (std::array<int16_t, 5>{}));
        // When kong was pressed, its button stays shown but disabled; every other claim hides it.
        EXPECT_EQ(Button(2)->isHidden(), c.button != 2) << "the kong button stays up while its chooser is";
        EXPECT_FALSE(Button(2)->isEnabled());

        // Every button is spent until the next prompt.
        for (int i = 0; i < 5; ++i)
            Operation_Click(context(), i);
        EXPECT_EQ(seams.log.size(), 1) << c.button;
    }
}

TEST_F(ClaimButtonsTest, KongButtonSortsTheHandFirstWhenAConcealedKongIsOffered)
{
    // From slot 4 the hand starts with 0x45, and flags 32 ask for a concealed kong. The click puts
    // 0x81 in slot 4 before ChooseKong is called.
    Offer({2}, {0x45, 0x81, 0x45, 0x45, 0x45});
    input.state.OperFlags = 32;
    ClickButton(2);
    const SeatRecord& seat = table().SeatTable[0];
    EXPECT_EQ(seat.Slots[4].Tile, 0x81);
    EXPECT_EQ(seat.Slots[5].Tile, 0x45);
    EXPECT_EQ(seams.log, QStringList{QStringLiteral("play.ChooseKong")});
}

TEST_F(ClaimButtonsTest, ButtonsNotOfferedOrOutOfTurnDoNothing)
{
    const struct {
        const char* what;
        bool online;
        int16_t mode;
    } cases[] = {{"offline", false, 0}, {"after another button", true, 1}, {"after the time-out", true, 3}};
    for (const auto& c : cases) {
        Offer({1});
        table().Online = c.online;
        table().Oper_Mode = c.mode;
        ClickButton(1);
        EXPECT_TRUE(seams.log.isEmpty()) << c.what;
    }
    Offer({1});
    Operation_Click(context(), 0); // chi was not offered
    EXPECT_TRUE(seams.log.isEmpty());
    // Oper_Mode stays at 0, as Offer left it.
    EXPECT_EQ(table().Oper_Mode, 0);
}

TEST_F(ClaimButtonsTest, ChiChooserSendsThePairOfTheClickedPicture)
{
    const struct {
        int picture;
        QString sent;
    } cases[] = {{3, QStringLiteral("play.SendChi 6 7")}, {0, QStringLiteral("play.SendChi 4 5")},
                 {1, QStringLiteral("play.SendChi 4 5")}};
    for (const auto& c : cases) {
        seams.log.clear();
        DealLocalHand(kThirteen);
        OpenPrompt();
        table().Oper_Mode = 1;
        // Six numbers form three pairs, and picture p picks pair p / 2. Picture 3 gives 3 / 2 * 2
        // + 4 = 6, so it sends 6 and 7, while pictures 0 and 1 both send 4 and 5.
        input.state.ChiChoices = {4, 5, 6, 7, 8, 9};
        for (ImageControl* chi : controls().Chi) {
            chi->setEnabled(true);
            chi->show();
        }
        Click(controls().Chi[c.picture]);
        EXPECT_EQ(seams.log, QStringList{c.sent});
        // The chosen pair is copied into the first two choices.
        EXPECT_EQ(input.state.ChiChoices[0], c.picture / 2 * 2 + 4);
        EXPECT_EQ(input.state.ChiChoices[1], c.picture / 2 * 2 + 5);
        EXPECT_FALSE(jobs.TurnClockOn);
        for (ImageControl* chi : controls().Chi)
            EXPECT_TRUE(chi->isHidden());
        EXPECT_TRUE(Button(0)->isHidden());
    }
}

TEST_F(ClaimButtonsTest, KongChooserSendsTheKindTheCandidateMakes)
{
    const int16_t east = 0x11, south = 0x12, west = 0x13;
    // Flags 64, 32 and 16 select the one-tile, concealed and exposed kong checks, and 96 selects
    // the first two. The candidate is a slot number, so 5 names the second tile of a hand dealt
    // from slot 4.
    const struct {
        const char* what;
        std::vector<int16_t> hand; // from slot 4
        int16_t flags;
        int16_t candidate;
        QString sent; // empty: nothing is sent
        int16_t meldBefore = 0; // the tile of the meld slot just before the hand (slot 3)
    } cases[] = {
        {"a lone tile makes a one-tile kong", {0x81, 0x45, 0x83}, 64, 5, QStringLiteral("play.SendOneTileKong 5")},
        {"the last tile is compared with the one before", {0x81, 0x83, 0x45}, 64, 6,
         QStringLiteral("play.SendOneTileKong 6")},
        {"a tile equal to the next goes on to the concealed kong", {0x45, 0x45, 0x45, 0x45, 0x81}, 96, 4,
         QStringLiteral("play.SendConcealedKong 4")},
        {"honours of different ranks are alike", {east, south, west, south, 0x81}, 32, 4,
         QStringLiteral("play.SendConcealedKong 4")},
        {"three alike make an exposed kong", {0x81, 0x45, 0x45, 0x45}, 16, 5, QStringLiteral("play.SendExposedKong 5")},
        {"a group kong needs its tiles inside the hand", {0x81, 0x45, 0x45, 0x45}, 32, 5, QString()},
        {"a candidate outside the hand sends nothing", {0x81, 0x45}, 64, 8, QString()},
        {"a candidate among the melds sends nothing", {0x81, 0x45}, 64, 3, QString(), 0x11},
        {"a lone concealed tile stands alone beside a meld of its kind", {0x45}, 64, 4,
         QStringLiteral("play.SendOneTileKong 4"), 0x45},
    };
    for (const auto& c : cases) {
        seams.log.clear();
        DealLocalHand(c.hand);
        // Slot 3 stands just before the hand, so candidate 3 names a meld.
        table().SeatTable[0].Slots[3].Tile = c.meldBefore;
        OpenPrompt();
        table().Oper_Mode = 1;
        input.state.OperFlags = c.flags;
        input.state.KongChoices = {};
        // Only the third chooser picture's candidate is set, and Gang[2] is the one clicked.
        input.state.KongChoices[2] = c.candidate;
        // With sound off, seams.log holds only the send call.
        netSeams.soundOn = false;
        for (ImageControl* gang : controls().Gang) {
            gang->setEnabled(true);
            gang->show();
        }
        Click(controls().Gang[2]);
        EXPECT_EQ(seams.log, c.sent.isEmpty() ? QStringList{} : QStringList{c.sent}) << c.what;
        if (!c.sent.isEmpty()) {
            // A kong that is sent copies its candidate into KongChoices[0].
            EXPECT_EQ(input.state.KongChoices[0], c.candidate) << c.what;
        }
        // Whether or not a kong is sent, every chooser picture and claim button ends hidden.
        for (ImageControl* gang : controls().Gang)
            EXPECT_TRUE(gang->isHidden());
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Button(i)->isHidden());
    }
}

TEST_F(ClaimButtonsTest, KongChooserPlaysThePlayersKongVoiceWithSoundOn)
{
    PlayerRecord& me = link->PlayerInfo[0];
    me.VoiceSet = QStringLiteral("2");
    me.VoiceStyle = QStringLiteral("a");
    me.Sex = 1;
    me.VoiceSex = 3;
    DealLocalHand({0x45, 0x45, 0x45, 0x45});
    OpenPrompt();
    table().Oper_Mode = 1;
    // Flags 96 run both the one-tile check and the concealed check on four 0x45 tiles dealt from
    // slot 4.
    input.state.OperFlags = 96;
    input.state.KongChoices = {4};
    Click(controls().Gang[0]);
    const QString voice = QStringLiteral("sound.PlaySoundFile /voices/v2a1303.wav 0");
    // The one-tile test starts the voice, the concealed kong starts it again.
    EXPECT_EQ(seams.log, (QStringList{voice, voice, QStringLiteral("play.SendConcealedKong 4")}));
}

TEST_F(ClaimButtonsTest, ChoosersIgnoreClicksAfterTheTimeOut)
{
    DealLocalHand({0x45, 0x81});
    OpenPrompt();
    // Mode 3 comes after the time-out: both choosers ignore the click, and Gang[0] stays shown.
    table().Oper_Mode = 3;
    input.state.OperFlags = 64;
    input.state.KongChoices = {4};
    controls().Gang[0]->show();
    controls().Chi[0]->show();
    Gang_Click(context(), 0);
    Chi_Click(context(), 0);
    EXPECT_TRUE(seams.log.isEmpty());
    EXPECT_FALSE(controls().Gang[0]->isHidden());
}

} // namespace
