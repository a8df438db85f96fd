/*
 * Tests the speech bubbles frmSpeakBox, one window per seat, which the chat creates on demand and
 * shows near that seat. ShowSpeechBubble sets the phrase, moves the bubble to ShownPosition and
 * starts tmrFadeIn, whose ticks raise the opacity, hold it and then lower it. At the end the
 * bubble is parked off-screen rather than hidden. BubbleRegion builds the window mask from the
 * bubble picture by cutting away pixels of a key colour. ShownPosition and ParkedPosition place
 * bubbles relative to the main window, scaled with the table. Most tests enable translucent
 * windows so the fade shows, and one runs where opacity stays full.
 */
#include "ChatFixture.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "chat/SpeakBoxes.h"
#include "chat/frmSpeakBox.h"
#include "net/TableClosing.h"
#include "support/FileOpens.h"

namespace {

// Converts Qt's 0.0-1.0 window opacity to the 0-255 scale the fade checks use.
int Opacity(const QWidget& window) { return qRound(window.windowOpacity() * 255); }

// Bubbles on a desktop that draws translucent windows, where their fade shows.
class SpeakBoxTest : public ChatTest {
protected:
    void SetUp() override
    {
        // The platform flag is set before NewClient makes a fresh client, and the base setup then
        // logs that client in.
        platform.translucentWindows = true;
        NewClient();
        ChatTest::SetUp();
    }

    QRect Main() const { return client->form->frameGeometry(); }

    // Every bubble here uses the same fade arguments, and the opacity numbers in
    // FadesInHoldsAndFadesOut follow from them.
    frmSpeakBox& Bubble(int seat, const QString& phrase = QStringLiteral("快点吧"))
    {
        chat().ShowSpeechBubble(seat, phrase, 210, 8, 4, 2000);
        frmSpeakBox* box = chat().SpeakBox(seat);
        EXPECT_NE(box, nullptr);
        return *box;
    }
};

} // namespace

TEST(SpeakBoxShape, RunsOfPixelsOtherThanTheKey)
{
    // In the first call found comes back as the top-left pixel's colour, and that colour is cut
    // away. Row 0 yields columns 1-2 only, because column 4 is the last. Row 1 yields column 0 and
    // columns 2-3, with the key at column 1 splitting the run. Given white as the key, the magenta
    // pixels outside the last column form the region instead.
    const QRgb key = qRgb(255, 0, 255);
    const QRgb body = qRgb(255, 255, 255);
    // Row 0: key, body, body, key, body (the last column). Row 1: body, key, body, body, body.
    const std::vector<std::vector<QRgb>> rows = {{key, body, body, key, body}, {body, key, body, body, body}};
    QImage picture(5, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, rows[y][x]);

    int32_t found = 0;
    const QRegion region = BubbleRegion(picture, found);
    EXPECT_EQ(found, 0xFF00FF) << "the key is the top-left pixel's colour";
    const QRegion expected = QRegion(1, 0, 2, 1) + QRegion(0, 1, 1, 1) + QRegion(2, 1, 2, 1);
    EXPECT_EQ(region, expected) << "a key-coloured pixel inside is a hole; the last column never belongs";

    int32_t white = 0xFFFFFF;
    EXPECT_EQ(BubbleRegion(picture, white), QRegion(0, 0, 1, 1) + QRegion(3, 0, 1, 1) + QRegion(1, 1, 1, 1))
        << "a key given is kept";
    EXPECT_EQ(white, 0xFFFFFF);
}

TEST(SpeakBoxPlaces, ShrinkWithTheTable)
{
    // With a 1024 x 768 main window at (200, 100), seat 0 shows 100 and 530 past the window's
    // corner. At scale 0.78125 those offsets become 78 and 414. A parked bubble sits just off the
    // screen by its own size: x -174 for seats 0 and 1, y -92 for seats 2 and 3. The other
    // coordinate matches the shown one, except for seat 0's y of 670 (545 scaled).
    const QRect main(200, 100, 1024, 768);
    const struct {
        int seat;
        float scale;
        QPoint shown;
        QPoint parked; // for a 174 x 92 bubble
    } cases[] = {
        {0, 1.0f, {300, 630}, {-174, 670}},
        {1, 1.0f, {270, 300}, {-174, 300}},
        {2, 1.0f, {610, 170}, {610, -92}},
        {3, 1.0f, {960, 300}, {960, -92}},
        {0, 0.78125f, {278, 514}, {-174, 545}},
        {3, 0.78125f, {794, 256}, {794, -92}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownPosition(c.seat, main, c.scale, c.scale), c.shown) << c.seat << " at " << c.scale;
        EXPECT_EQ(ParkedPosition(c.seat, {174, 92}, main, c.scale, c.scale), c.parked) << c.seat << " at " << c.scale;
    }
}

TEST_F(SpeakBoxTest, FadesInHoldsAndFadesOut)
{
    frmSpeakBox& box = Bubble(2);
    EXPECT_EQ(box.pos(), ShownPosition(2, Main(), 1.0f, 1.0f));
    EXPECT_EQ(box.labPhrase->text(), QStringLiteral("快点吧"));
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.tmrFadeIn.isActive());
    box.tmrFadeIn.stop(); // the test steps the fade itself

    std::map<int, int> opacityAfterTick;
    // 329 ticks carry the bubble through the whole fade and one tick past its end.
    for (int tick = 1; tick <= 329; ++tick) {
        box.tmrFadeIn_Timer();
        opacityAfterTick[tick] = Opacity(box);
    }
    // Opacity climbs by 8 a tick to 208 at tick 26 and stays there through tick 276. It then drops
    // to 206 and falls by 4 a tick to 2 at tick 328, where it stops.
    const std::pair<int, int> expected[] = {
        {1, 8}, {2, 16}, {26, 208}, {27, 208}, {276, 208}, {277, 206}, {278, 202}, {328, 2}, {329, 2},
    };
    for (const auto& [tick, opacity] : expected)
        EXPECT_EQ(opacityAfterTick[tick], opacity) << "tick " << tick;
    EXPECT_TRUE(box.labPhrase->text().isEmpty());
    // After the fade the bubble sits two widths left of the screen origin at its shown height, not
    // at ParkedPosition's place for this seat.
    EXPECT_EQ(box.pos(), QPoint(-2 * box.width(), ShownPosition(2, Main(), 1.0f, 1.0f).y()));
    EXPECT_TRUE(box.isVisible()) << "parked off-screen, still visible";
}

TEST_F(ChatTest, OnAnOpaqueDesktopABubbleShowsWholeAndIsParkedWhenItsTimeIsOver)
{
    // Without translucent windows every tick leaves opacity at 255, yet the timer still runs out
    // and the bubble is still parked.
    chat().ShowSpeechBubble(2, QStringLiteral("快点吧"), 210, 8, 4, 2000);
    frmSpeakBox& box = *chat().SpeakBox(2);
    box.tmrFadeIn.stop();
    for (int tick = 1; tick <= 329; ++tick) {
        box.tmrFadeIn_Timer();
        ASSERT_EQ(Opacity(box), 255) << "tick " << tick;
    }
    EXPECT_EQ(box.x(), -2 * box.width());
    EXPECT_FALSE(box.tmrFadeIn.isActive());
}

TEST_F(SpeakBoxTest, TheFadeStopsWhenItEnds)
{
    frmSpeakBox& box = Bubble(1);
    // After 328 ticks the fade is at its last level but the timer still runs. The 329th tick stops
    // it.
    for (int tick = 1; tick <= 328; ++tick)
        box.tmrFadeIn_Timer();
    EXPECT_TRUE(box.tmrFadeIn.isActive());
    box.tmrFadeIn_Timer();
    EXPECT_FALSE(box.tmrFadeIn.isActive());
}

TEST_F(SpeakBoxTest, OneWindowPerSeatRestartedByTheNextPhrase)
{
    frmSpeakBox& box = Bubble(3);
    for (int tick = 0; tick < 100; ++tick)
        box.tmrFadeIn_Timer();
    // A second phrase for seat 3 reuses the same window and resets FadeLevel to 0. Each seat's
    // window gets its own Tag but a shared title.
    frmSpeakBox& again = Bubble(3, QStringLiteral("再见"));
    EXPECT_EQ(&again, &box);
    EXPECT_EQ(again.FadeLevel, 0);
    EXPECT_EQ(again.labPhrase->text(), QStringLiteral("再见"));
    EXPECT_EQ(again.Tag, QStringLiteral("speak3"));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("speakbox"));
    EXPECT_NE(chat().SpeakBox(3), chat().SpeakBox(0));
}

TEST_F(SpeakBoxTest, ANewBubbleIsShapedAndParked)
{
    // ShowSpeakBox on its own creates the seat's window without a phrase, so the bubble starts
    // parked with its fade timer idle. The corner pixel is the key colour, so the mask leaves (0,
    // 0) out.
    chat().ShowSpeakBox(0);
    frmSpeakBox* box = chat().SpeakBox(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), QSize(174, 92));
    EXPECT_FALSE(box->mask().isEmpty());
    EXPECT_FALSE(box->mask().contains(QPoint(0, 0))) << "the key colour of the corner is cut away";
    EXPECT_EQ(box->pos(), ParkedPosition(0, box->size(), Main(), 1.0f, 1.0f));
    EXPECT_EQ(box->labPhrase->pos(), QPoint(17, 12));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(box->tmrFadeIn.isActive());
}

TEST_F(SpeakBoxTest, SeatsOutsideTheTableGetNoBubble)
{
    // Seats -1, 4 and 255 fall outside 0-3, so no window is made and SpeakBox returns null.
    for (int seat : {-1, 4, 255}) {
        chat().ShowSpeechBubble(seat, QStringLiteral("hi"), 210, 8, 4, 2000);
        EXPECT_EQ(chat().SpeakBox(seat), nullptr) << seat;
    }
}

TEST_F(SpeakBoxTest, MinimisingHidesAndRestoringSettles)
{
    frmSpeakBox& left = Bubble(1);
    frmSpeakBox& right = Bubble(3);
    // HideSpeechBubbles only hides the windows. SettleSpeechBubbles then stops each timer, zeroes
    // the opacity and hides every bubble, including one shown again in between.
    chat().HideSpeechBubbles();
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(right.isVisible());
    EXPECT_TRUE(left.tmrFadeIn.isActive()) << "minimising leaves the fade running";

    left.show();
    chat().SettleSpeechBubbles();
    for (frmSpeakBox* box : {&left, &right}) {
        EXPECT_FALSE(box->tmrFadeIn.isActive());
        EXPECT_EQ(Opacity(*box), 0);
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    // A later phrase shows a settled bubble again.
    Bubble(1);
    EXPECT_TRUE(left.isVisible()) << "the next phrase shows it again";
}

TEST_F(SpeakBoxTest, ClosingTheTableUnloadsBubblesAndEmptiesTheHistory)
{
    Bubble(0);
    Bubble(2);
    chat().AddHistoryText(QStringLiteral("小红说道: 你好"), 46);
    ASSERT_GT(history().count(), 0);
    // Closing the table drops every bubble and empties the history, and SpeakBox returns null
    // until a new phrase creates the window again.
    CloseTable(client->net);
    EXPECT_EQ(chat().SpeakBox(0), nullptr);
    EXPECT_EQ(chat().SpeakBox(2), nullptr);
    EXPECT_EQ(history().count(), 0);
    EXPECT_EQ(Bubble(2).labPhrase->text(), QStringLiteral("快点吧")) << "the next phrase makes the bubble anew";
}

TEST_F(SpeakBoxTest, AnIncomingQuickPhraseShowsItsBubble)
{
    QFile file(programDir.filePath(QStringLiteral("chat.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeGbk(QStringLiteral("[Phrase2]\nnum=3\n3=不好意思\n")));
    file.close();
    client->table.BubblesEnabled = true;
    client->form->showNormal();

    // A code-19 frame from the opposite player's seat bit, with the low bytes of header values 0
    // and 3 set to list 2 and phrase 3. The text starts at byte 16, as in the frames TakeSentChat
    // reads.
    MessageFrame frame = ServerFrame(19, kRedBit);
    frame[9] = 2;  // value 0: list 2
    frame[15] = 3; // value 3: phrase 3
    const QByteArray line = EncodeGbk(QStringLiteral("小红说道: 不好意思"));
    std::copy(line.cbegin(), line.cend(), frame.begin() + 16);
    Arrive(Bytes(frame));
    Tick(2);

    frmSpeakBox* box = chat().SpeakBox(2);
    ASSERT_NE(box, nullptr);
    // The bubble shows the phrase alone, matching entry 3 of list 2 in the file, while the history
    // gets the frame's full line.
    EXPECT_EQ(box->labPhrase->text(), QStringLiteral("不好意思"));
    EXPECT_TRUE(box->isVisible());
    ASSERT_GT(history().count(), 0);
    EXPECT_EQ(history().item(history().count() - 1)->text().trimmed(), QStringLiteral("小红说道: 不好意思"));
}

// A phrase is shown as the text it is: markup in a phrase file neither formats the bubble nor
// makes it load a local picture.
TEST_F(SpeakBoxTest, APhraseShowsAsItsLiteralText)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("big.png"));
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    FileOpens opens(picture);
    ASSERT_TRUE(opens.Watching());

    // The phrase carries rich-text markup and an image tag pointing at a 400 x 400 picture. grab()
    // makes the label paint. Plain text keeps its height under 400 and never opens the picture.
    const QString phrase = QStringLiteral("<b>hi</b><img src=\"file://%1\">").arg(picture);
    frmSpeakBox& box = Bubble(1, phrase);
    box.labPhrase->grab();
    EXPECT_EQ(box.labPhrase->text(), phrase);
    EXPECT_LT(box.labPhrase->sizeHint().height(), 400);
    EXPECT_EQ(opens.Count(), 0) << "the picture is not opened";
}
