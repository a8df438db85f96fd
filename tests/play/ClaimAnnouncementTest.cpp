/*
 * Checks how a confirmed claim is announced. ApplyClaim takes an action code, a seat bit and the
 * claimed tiles, and from these it picks the word picture, the voice file and the sound calls. For
 * another seat it shows that seat's bubble with the word in front and restarts the bubble timer,
 * while the local seat's own claim is only heard. The fixture deals to all seats and sets a
 * waiting discard, then clears the seam log and the played voices so that only the claim's effects
 * are checked. A parameterised suite repeats the bubble placement at two more screen sizes.
 */
#include "PlayFixture.h"

#include "model/TileCodes.h"
#include "net/SchedulerJobs.h"
#include "platform/ResourcePictures.h"

namespace {

class ClaimAnnouncementTest : public PlayTest {
protected:
    // The default screen is 1024x768, and ClaimBubbleTest passes its own size through this
    // constructor.
    explicit ClaimAnnouncementTest(QSize screen = {1024, 768}) : PlayTest(screen) {}

    void SetUp() override
    {
        // Seats 1 to 3 get thirteen tiles each and the local seat four, so a claim by any seat
        // finds concealed tiles to meld.
        for (int r = 1; r < kSeatCount; ++r)
            Deal(r, std::vector<int16_t>(13, 0x41));
        Deal(0, {0x41, 0x41, 0x42, 0x43});
        // Sets a waiting discard image and tile for the claim to take, and the clears that follow
        // drop whatever the dealing logged or played.
        table().LastDiscardImage = 100;
        table().LastDiscardTile = 0x41;
        seams->log.clear();
        voices.played.clear();
    }
};

TEST_F(ClaimAnnouncementTest, AnotherSeatsClaimIsHeardAndShownInItsBubble)
{
    // alarm is ClaimVoiceOverride before the claim, alarmAfter its expected value afterwards, and
    // huVoice the HuVoice the table holds.
    struct Case {
        const char* name;
        int seat;
        int16_t action;
        bool alarm;
        int16_t huVoice;
        int word;           // resource id in Words
        QString voice;      // the voice item played
        bool alarmAfter;
    };
    // A peng or kong with the alarm set plays 01.wav and clears the alarm. A chi with the alarm
    // also plays 01.wav but keeps it set. A hu of type 0 keeps the alarm and still plays 09.wav.
    // Hu types 9 and 10 pick their own word and voice.
    const std::vector<Case> cases = {
        {"left peng", 1, 8, false, 0, 184, "02.wav", false},
        {"opposite exposed kong with the alarm", 2, 16, true, 0, 182, "01.wav", false},
        {"right concealed kong", 3, 32, false, 0, 186, "03.wav", false},
        {"left one-tile kong with the alarm", 1, 64, true, 0, 182, "01.wav", false},
        {"right chi keeps the alarm", 3, 4, true, 0, 183, "01.wav", true},
        {"right hu of type 9", 3, 128, false, 9, 439, "0909.wav", false},
        {"right hu of type 10", 3, 128, false, 10, 430, "0911.wav", false},
        {"right hu of type 0 keeps the alarm", 3, 128, true, 0, 430, "09.wav", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seams->log.clear();
        voices.played.clear();
        // WinnerSeat is reset so that each hu case counts as the first winner, because a later hu
        // changes nothing.
        table().WinnerSeat = -1;
        table().ClaimVoiceOverride = c.alarm;
        table().HuVoice = c.huVoice;
        // The discarder is the seat after the claimant. For example, seat 3 claims from (3 + 1) %
        // 4 = 0.
        table().LastDiscarder = static_cast<uint8_t>((c.seat + 1) % 4);
        // The timer starts off with a nonzero count, so the claim must turn it on and reset the
        // ticks to 0.
        client->jobs.BubbleOn = false;
        client->jobs.BubbleTicks = 7;
        ASSERT_TRUE(play().ApplyClaim(c.action, kSeatBits[c.seat], {0x41, 0x41, 0x41}));

        EXPECT_EQ(controls().Words->PictureId(), c.word);
        // With sound on, each remote claim plays one sound file and then sets the volume to 3000,
        // in that order.
        EXPECT_EQ(seams->log, QStringList({"PlaySoundFile 2 0", "SetSoundVolume 3000"}));
        EXPECT_EQ(voices.played, QStringList{QStringLiteral("v00%1 0").arg(c.voice)});
        EXPECT_EQ(table().ClaimVoiceOverride, c.alarmAfter);
        // Speak is indexed by seat minus one, so seat 1 uses Speak[0] and seat 3 uses Speak[2].
        const ImageControl& bubble = *controls().Speak[c.seat - 1];
        EXPECT_TRUE(bubble.isVisible());
        EXPECT_TRUE(controls().Words->isVisible());
        EXPECT_TRUE(bubble.geometry().contains(controls().Words->pos()));
        EXPECT_GT(stack(*controls().Words), stack(bubble));
        // Side bubbles sit at x 8 or 936 and y 280 on this screen, while the opposite bubble
        // follows its avatar and is checked in the next test.
        if (c.seat != 2) {
            EXPECT_EQ(bubble.pos(), QPoint(c.seat == 1 ? 8 : 936, 280));
        }
        EXPECT_TRUE(client->jobs.BubbleOn);
        EXPECT_EQ(client->jobs.BubbleTicks, 0);
        EXPECT_EQ(table().BubbleSeat, c.seat - 1);
    }
}

TEST_F(ClaimAnnouncementTest, TheOppositeBubbleHangsBelowItsAvatar)
{
    // The opposite bubble sits at 0.8 of the avatar's width less 60 and 0.8 of its height plus 65,
    // each rounded by DesignScale::ToPixel.
    const ImageControl& avatar = *controls().Tou[2];
    ASSERT_TRUE(play().ApplyClaim(8, kSeatBits[2], {0x41, 0x41, 0x41}));
    EXPECT_EQ(controls().Speak[1]->pos(),
              QPoint(DesignScale::ToPixel(avatar.x() + 0.8 * avatar.width() - 60),
                     DesignScale::ToPixel(avatar.y() + 0.8 * avatar.height() + 65)));
}

// Formats a rectangle as "(x, y) wxh" for failure messages.
QString RectText(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

::testing::AssertionResult Inside(const QRect& inner, const QRect& outer)
{
    // On failure both rectangles are reported, so the message shows how far the inner one leaves
    // the outer.
    if (outer.contains(inner))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << RectText(inner).toStdString() << " reaches out of "
                                         << RectText(outer).toStdString();
}

// The bubbles on the table of each screen size: the table's design scaled to 1280x1024 stays at
// 1024x768 pixels, and at 800x600 it shrinks while the bubble and word pictures keep their own
// size, so each bubble must still lie on the table and hold its word.
class ClaimBubbleTest : public ClaimAnnouncementTest, public ::testing::WithParamInterface<QSize> {
protected:
    // GetParam supplies the screen size to the base constructor before SetUp deals.
    ClaimBubbleTest() : ClaimAnnouncementTest(GetParam()) {}
};

TEST_P(ClaimBubbleTest, EachBubbleShowsItsPictureAtItsPlaceWithTheWordInFront)
{
    // The expected places are the 1024x768 design points mapped through the table's scale, and the
    // avatar offsets of 60 and 65 are scaled as well.
    const DesignScale scale(table().ScaleX, table().ScaleY);
    const ImageControl& avatar = *controls().Tou[2];
    const QPoint places[] = {
        {scale.PixelX(8), scale.PixelY(280)},
        {DesignScale::ToPixel(avatar.x() + 0.8 * avatar.width() - scale.X(60)),
         DesignScale::ToPixel(avatar.y() + 0.8 * avatar.height() + scale.Y(65))},
        {scale.PixelX(936), scale.PixelY(280)},
    };
    for (int r = 1; r < kSeatCount; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(play().ApplyClaim(8, kSeatBits[r], {0x41, 0x41, 0x41}));
        const ImageControl& bubble = *controls().Speak[r - 1];
        const ImageControl& word = *controls().Words;
        // Each seat's expected bubble picture comes from the layout resources. A null image would
        // make the comparisons below meaningless.
        const QImage picture = LayoutPicture(QStringLiteral("claim-bubble-%1").arg(r)).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(bubble.Picture().toImage() == picture);
        EXPECT_EQ(bubble.size(), picture.size());
        EXPECT_EQ(bubble.pos(), places[r - 1]);
        // The word sits at 0.17 of the bubble's width and 0.24 of its height from the bubble's
        // corner.
        EXPECT_EQ(word.pos(), QPoint(DesignScale::ToPixel(bubble.x() + 0.17 * bubble.width()),
                                     DesignScale::ToPixel(bubble.y() + 0.24 * bubble.height())));
        // Pic1's rect is the table area. At 800x600 this check fails if the unscaled bubble
        // reaches past the shrunk table.
        EXPECT_TRUE(Inside(bubble.geometry(), controls().Pic1->rect()));
        EXPECT_TRUE(Inside(word.geometry(), bubble.geometry()));
        EXPECT_TRUE(bubble.isVisible());
        EXPECT_TRUE(word.isVisible());
        EXPECT_GT(stack(word), stack(bubble));
    }
}

// Each instance is named from its size, for example At800x600.
INSTANTIATE_TEST_SUITE_P(Screens, ClaimBubbleTest, ::testing::Values(QSize(1280, 1024), QSize(800, 600)),
                         [](const auto& info) {
                             return QStringLiteral("At%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

TEST_F(ClaimAnnouncementTest, TheLocalClaimIsOnlyHeard)
{
    // The local seat's claim must not change the word picture, so its picture before the claim is
    // kept to compare.
    const int wordBefore = controls().Words->PictureId();
    table().ClaimVoiceOverride = true;
    // The local request is sent before its confirmation arrives. The alarm set above is then
    // consumed and its voice 01.wav played, with no PlaySoundFile call.
    play().SendPeng(0x41);
    ASSERT_TRUE(play().ApplyClaim(8, kLocalBit, {0x41, 0x41, 0x41}));
    EXPECT_EQ(voices.played, QStringList{"v0001.wav 0"});
    EXPECT_EQ(seams->log, QStringList{"SetSoundVolume 3000"});
    EXPECT_FALSE(table().ClaimVoiceOverride);
    EXPECT_EQ(controls().Words->PictureId(), wordBefore);
    EXPECT_FALSE(client->jobs.BubbleOn);
    for (const ImageControl* bubble : controls().Speak)
        EXPECT_FALSE(bubble->isVisible());
}

TEST_F(ClaimAnnouncementTest, WithoutSoundTheAlarmIsStillConsumedAndTheBubbleShown)
{
    // With sound off, neither the sound calls nor the voice occur, yet the alarm is still cleared
    // and the alarm word 182 is shown.
    linkSeams->soundOn = false;
    table().ClaimVoiceOverride = true;
    ASSERT_TRUE(play().ApplyClaim(8, kSeatBits[1], {0x41, 0x41, 0x41}));
    EXPECT_TRUE(seams->log.isEmpty());
    EXPECT_TRUE(voices.played.isEmpty());
    EXPECT_FALSE(table().ClaimVoiceOverride);
    EXPECT_EQ(controls().Words->PictureId(), 182);
    EXPECT_TRUE(controls().Speak[0]->isVisible());
}

TEST_F(ClaimAnnouncementTest, ALaterClaimTakesTheWordToItsOwnBubble)
{
    ASSERT_TRUE(play().ApplyClaim(8, kSeatBits[1], {0x41, 0x41, 0x41}));
    // The ticks are raised so the second claim must restart them from 0, hide the first bubble and
    // move BubbleSeat to index 1.
    client->jobs.BubbleTicks = 20;
    ASSERT_TRUE(play().ApplyClaim(16, kSeatBits[2], {0x41, 0x41, 0x41}));
    EXPECT_FALSE(controls().Speak[0]->isVisible());
    EXPECT_TRUE(controls().Speak[1]->isVisible());
    EXPECT_EQ(table().BubbleSeat, 1);
    EXPECT_EQ(client->jobs.BubbleTicks, 0);
    EXPECT_EQ(table().TileW[2], 34); // the meld sizes stay until the next layout step
    EXPECT_EQ(table().TileH[2], 40);
}

TEST_F(ClaimAnnouncementTest, AClaimOnSlotsOutsideTheSeatEndsTheProgramAfterRestoringTheLobby)
{
    // A HandStart of 19 puts the seat's hand outside its slots, so ApplyClaim returns false and
    // the program ends once the lobby is restored.
    seat(1).HandStart = 19;
    EXPECT_FALSE(play().ApplyClaim(8, kSeatBits[1], {0x41, 0x41, 0x41}));
    EXPECT_TRUE(LobbyRestoredAndEnded());
}

} // namespace
