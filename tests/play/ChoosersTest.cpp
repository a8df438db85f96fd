/*
 * Tests the chi and kong choosers. ChooseChi finds pairs of concealed slots around a discard and
 * has three outcomes: it sends the only claim at once, shows a chooser of tile pictures above the
 * buttons with half the turn time, or restarts the clock when there is no pair. ChooseKong gathers
 * candidate slots for the kinds offered in OperFlags; it either queues one frame or shows up to
 * five Gang pictures. Hand deals the local row with every operation button shown and enabled and
 * the turn clock off, so each test can see what a chooser hides, disables or restarts. Queued
 * returns the frames waiting to be sent.
 */
#include "PlayFixture.h"

#include <QLabel>

#include "mainwindow/TableInput.h"
#include "model/TileCodes.h"
#include "net/SchedulerJobs.h"

namespace {

class ChooserTest : public PlayTest {
protected:
    InputState& input() { return client->input->state; }

    // The local row, from slot 4, as the sorted hand it already is.
    void Hand(const std::vector<int16_t>& tiles)
    {
        Deal(0, tiles);
        for (ImageControl* button : controls().Operation) {
            button->show();
            button->setEnabled(true);
        }
        // With the clock off, a test can tell that a chooser turned it on.
        client->jobs.TurnClockOn = false;
    }

    std::vector<int> ChiPairs(int n) const
    {
        // ChoiceChoices holds the pairs flattened as slot, slot, so n pairs are the first 2n
        // entries.
        return std::vector<int>(client->input->state.ChiChoices.begin(), client->input->state.ChiChoices.begin() + 2 * n);
    }

    int ClaimWords() { return static_cast<int>(Queued().size()); }
};

TEST_F(ChooserTest, ChiPairsAreFoundByRankAroundTheDiscard)
{
    struct Case {
        const char* name;
        std::vector<int16_t> hand;
        int16_t discard;
        std::vector<int> pairs; // concealed slots, pair by pair
        // Cases that name no wild tile set WildTile to -1.
        int16_t wild = -1;
    };
    const std::vector<Case> cases = {
        {"a 5 of dots with 3, 4, 6, 7", {0x83, 0x84, 0x86, 0x87, 0x41}, 0x85, {4, 5, 5, 6, 6, 7}},
        {"a 1 only with 2 and 3", {0x42, 0x43, 0x44}, 0x41, {4, 5}},
        {"a 9 only with 7 and 8", {0x27, 0x28, 0x29}, 0x29, {4, 5}},
        {"a 2 never below 1", {0x81, 0x83, 0x84}, 0x82, {4, 5, 5, 6}},
        {"the higher of two equal tiles", {0x83, 0x84, 0x84, 0x29}, 0x85, {4, 6}},
        {"a wild tile at the head of the sorted row is skipped", {0x81, 0x82, 0x84}, 0x83, {5, 6}, 0x81},
        {"a wild tile later in the row counts by its rank", {0x83, 0x84, 0x41, 0x42}, 0x43, {6, 7}, 0x41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRoundData(table());
        seat(0).SeatBit = kLocalBit;
        Hand(c.hand);
        table().WildTile = c.wild;
        // Filling with -1 keeps entries left by an earlier case from passing by chance.
        input().ChiChoices.fill(-1);
        play().ChooseChi(c.discard);
        EXPECT_EQ(ChiPairs(static_cast<int>(c.pairs.size() / 2)), c.pairs);
    }
}

TEST_F(ChooserTest, SeveralChiPairsShowTheChooserAboveTheButtonsWithHalfTheTurnTime)
{
    Hand({0x83, 0x84, 0x86, 0x87, 0x41});
    // The chooser's countdown becomes half of this: 9 / 2 = 4 in integer division.
    table().TurnSeconds = 9;
    play().ChooseChi(0x85);

    EXPECT_TRUE(Queued().empty());
    for (int b = 1; b <= 4; ++b) {
        EXPECT_FALSE(controls().Operation[b]->isVisible()) << b;
        EXPECT_FALSE(controls().Operation[b]->isEnabled()) << b;
    }
    EXPECT_TRUE(controls().Operation[0]->isVisible());
    const QRect chi = controls().Operation[0]->geometry();
    const QRect peng = controls().Operation[1]->geometry();
    // Chooser pictures are 0.8 of a 48 by 78 tile.
    const int w = DesignScale::ToPixel(0.8 * 48);
    const int h = DesignScale::ToPixel(0.8 * 78);
    // The pictures show each pair's two tiles in pair order: three pairs give six pictures.
    const std::array<int, 6> tiles = {0x83, 0x84, 0x84, 0x86, 0x86, 0x87};
    for (int k = 0; k < 6; ++k) {
        const ImageControl& shown = *controls().Chi[k];
        SCOPED_TRACE(k);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(shown.isEnabled());
        // Two pictures per row start at the peng button's x, and rows climb from the chi button's
        // y by 0.8 h. For example, k = 3 is column 1, row 1.
        EXPECT_EQ(shown.geometry(), QRect(peng.x() + w * (k % 2), DesignScale::ToPixel(chi.y() - 0.8 * h * (k / 2)), w, h));
        EXPECT_EQ(shown.PictureId(), client->ids.TilePics[TilePicture(4, tiles[k])]);
    }
    EXPECT_EQ(table().Countdown, 4);
    EXPECT_TRUE(client->jobs.TurnClockOn);
    EXPECT_EQ(controls().Number->text(), "4");
    EXPECT_TRUE(controls().Number->isVisible());
    // The countdown number is drawn over the clock image.
    EXPECT_GT(stack(*controls().Number), stack(*controls().Time_Img));
}

TEST_F(ChooserTest, TheOnlyChiIsSentAtOnce)
{
    Hand({0x42, 0x43, 0x88});
    table().LastDiscardTile = 0x41;
    play().ChooseChi(0x41);
    // A single pair needs no chooser: exactly one frame is queued and ActionSent is set.
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_FALSE(controls().Operation[0]->isVisible());
    EXPECT_FALSE(controls().Chi[0]->isVisible());
    EXPECT_TRUE(table().ActionSent);
}

// With no chi in the hand the button handler has already stopped the clock and taken the offers
// away: the clock runs again, so its time-out answers the prompt instead of leaving it open.
TEST_F(ChooserTest, NoChiPairRestartsTheClockAndSendsNothing)
{
    // Every chi-suit tile is absent; the row holds only the wild tile and a pair that fits no run
    // around the discard.
    Hand({0x11, 0x11, 0x29});
    table().WildTile = 0x11;
    play().ChooseChi(0x85);
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(controls().Chi[0]->isVisible());
    EXPECT_TRUE(client->jobs.TurnClockOn);
    EXPECT_EQ(table().Countdown, 4);
}

TEST_F(ChooserTest, KongCandidatesFollowTheOfferedKinds)
{
    struct Case {
        const char* name;
        std::vector<TileSlot> melds; // slots 1 on
        std::vector<int16_t> hand;   // the row after the melds
        int16_t offer;
        std::vector<int> candidates;
        int sentAction; // 0: the chooser is shown
    };
    const TileSlot pengOfRed{kSlotPeng, 0x15, 90};
    const TileSlot pengOf4{kSlotPeng, 0x44, 91};
    const TileSlot chi{kSlotChi, 0x21, 92};
    const std::vector<Case> cases = {
        {"four equal tiles, concealed offered", {}, {0x22, 0x29, 0x29, 0x29, 0x29}, 32, {5}, 32},
        {"a one-tile offer besides finds only the concealed kong", {}, {0x29, 0x29, 0x29, 0x29, 0x41}, 96, {4}, 32},
        {"an honour of another rank beside an honour peng", {pengOfRed, pengOfRed, pengOfRed}, {0x41, 0x17}, 64, {8}, 64},
        {"two pengs with their fourth tiles", {pengOfRed, pengOfRed, pengOfRed, pengOf4, pengOf4, pengOf4},
         {0x44, 0x16}, 64, {11, 10}, 0},
        {"a chi is not a peng", {chi, chi, chi}, {0x21}, 64, {}, 0},
        {"four different honours at the end of the row", {}, {0x29, 0x14, 0x15, 0x16, 0x17}, 32, {5}, 32},
        {"the exposed kong on the discard stops at the first", {}, {0x85, 0x85, 0x85, 0x86}, 16, {4}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRoundData(table());
        seat(0).SeatBit = kLocalBit;
        // Emptying the send ring leaves only this case's frame for Queued to return.
        client->link->SendRing = ByteRing{};
        table().LastDiscardTile = 0x85;
        seat(0).Slots.fill(TileSlot{});
        for (size_t k = 0; k < c.melds.size(); ++k)
            seat(0).Slots[1 + k] = c.melds[k];
        // Each meld takes slots from 1 on. One peng of three slots, for example, gives MeldTop 6
        // and HandStart 7.
        seat(0).MeldTop = static_cast<int16_t>(3 + c.melds.size());
        seat(0).HandStart = static_cast<int16_t>(4 + c.melds.size());
        seat(0).HandCount = static_cast<int16_t>(c.hand.size());
        for (size_t k = 0; k < c.hand.size(); ++k)
            seat(0).Slots[seat(0).HandStart + k] = TileSlot{kSlotConcealed, c.hand[k], static_cast<int16_t>(k)};
        input().OperFlags = c.offer;
        for (ImageControl* picture : controls().Gang)
            picture->hide();
        play().ChooseKong();

        const std::vector<MessageFrame> frames = Queued();
        if (c.sentAction != 0) {
            ASSERT_EQ(frames.size(), 1u);
            // Byte 9 of the frame carries the action sent, which matches the single offered kind
            // that answered.
            EXPECT_EQ(frames[0][9], c.sentAction);
            EXPECT_FALSE(controls().Operation[2]->isVisible());
        } else {
            EXPECT_TRUE(frames.empty());
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(controls().Gang[k]->isVisible(), k < static_cast<int>(c.candidates.size())) << k;
        }
        for (size_t k = 0; k < c.candidates.size(); ++k)
            EXPECT_EQ(input().KongChoices[k], c.candidates[k]) << k;
        EXPECT_FALSE(Ended());
    }
}

TEST_F(ChooserTest, SeveralKongsStackInOneColumnAtTheHuButton)
{
    // One three-slot peng whose fourth tile is the last concealed tile, so a one-tile kong is
    // found beside the concealed one.
    seat(0).Slots[1] = seat(0).Slots[2] = seat(0).Slots[3] = TileSlot{kSlotPeng, 0x44, 90};
    seat(0).MeldTop = 6;
    seat(0).HandStart = 7;
    Hand({0x29, 0x29, 0x29, 0x29, 0x44});
    input().OperFlags = 96;
    table().TurnSeconds = 8;
    play().ChooseKong();

    EXPECT_TRUE(Queued().empty());
    const int w = DesignScale::ToPixel(0.8 * 48);
    const int h = DesignScale::ToPixel(0.8 * 78);
    const int x = controls().Operation[3]->x();
    const int y = controls().Operation[0]->y();
    EXPECT_EQ(controls().Gang[0]->geometry(), QRect(x, y, w, h));
    // A second candidate stacks straight above the first by 0.8 of a picture's height.
    EXPECT_EQ(controls().Gang[1]->geometry(), QRect(x, DesignScale::ToPixel(y - 0.8 * h), w, h));
    EXPECT_EQ(controls().Gang[0]->PictureId(), client->ids.TilePics[TilePicture(4, 0x44)]); // one-tile first
    EXPECT_EQ(controls().Gang[1]->PictureId(), client->ids.TilePics[TilePicture(4, 0x29)]);
    // Only the kong button stays visible while the chooser is open.
    for (int b : {0, 1, 3, 4})
        EXPECT_FALSE(controls().Operation[b]->isVisible()) << b;
    EXPECT_TRUE(controls().Operation[2]->isVisible());
    EXPECT_EQ(table().Countdown, 4);
    EXPECT_TRUE(client->jobs.TurnClockOn);
}

// The chooser has five pictures: further candidates are not offered rather than ending the
// program for want of a picture.
TEST_F(ChooserTest, NoMoreKongsThanTheChooserHasPictures)
{
    seat(0).Slots[1] = seat(0).Slots[2] = seat(0).Slots[3] = TileSlot{kSlotPeng, 0x11, 90};
    seat(0).MeldTop = 6;
    seat(0).HandStart = 7;
    seat(0).HandCount = 9;
    for (int k = 0; k < 9; ++k) // nine honours: a one-tile kong and six concealed ones
        seat(0).Slots[7 + k] = TileSlot{kSlotConcealed, static_cast<int16_t>(0x11 + k % 7), static_cast<int16_t>(k)};
    input().OperFlags = 96;
    play().ChooseKong();
    EXPECT_FALSE(Ended());
    for (ImageControl* picture : controls().Gang)
        EXPECT_TRUE(picture->isVisible());
    // The fifth and last picture holds slot 10; any candidates after it are dropped.
    EXPECT_EQ(input().KongChoices[4], 10);
}

TEST_F(ChooserTest, AKongSearchOutsideTheSeatsSlotsEndsTheProgramAfterRestoringTheLobby)
{
    // A hand of 6 from slot 18 runs past the seat's slots, so the search fails. Nothing is sent,
    // and the program ends once the lobby is back.
    seat(0).HandStart = 18;
    seat(0).HandCount = 6;
    input().OperFlags = 32;
    play().ChooseKong();
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(LobbyRestoredAndEnded());
}

} // namespace
