/*
 * Checks PropHost's text display. DisplayWidth gives a text's width, and AddSystemMessage sends
 * whole messages to the chat history and cut ones onto a two-line ticker. ShowPropLabel sets the
 * label's geometry, font, colour and alignment, and TimerProp hides a timed label after its
 * lifetime in ticks. Malformed or extreme arguments either leave the label alone or are kept
 * within usable values.
 */
#include <QLabel>

#include "PropFixture.h"
#include "net/LinkState.h"
#include "platform/SongFont.h"

namespace {

using PropLabelTest = PropTest;

TEST(DisplayWidthTest, CountsTwoForEveryTwoByteCharacter)
{
    // Each two-byte character counts as 2 and each ASCII character as 1. For example, the last
    // text gives 2 + 2 + 1 + 1 = 6.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"abc 1", 5}, {"请选择", 6}, {"a请b", 4}, {"金币30", 6},
    };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(DisplayWidth(QString::fromUtf8(text)), width) << text;
}

TEST_F(PropLabelTest, AMessageGoesWholeIntoTheHistoryAndCutOntoTheTicker)
{
    const QString longer = QString(50, QLatin1Char('x'));
    host().AddSystemMessage(longer);
    // The history receives the whole text, with width 44.
    EXPECT_EQ(log, QStringList{QStringLiteral("History 44 ") + longer});
    // The ticker line is cut to its first 45 characters.
    EXPECT_EQ(client->link->Sysmsg[0], longer.left(45));
    EXPECT_TRUE(client->link->Sysmsg[1].isEmpty());

    host().AddSystemMessage(QStringLiteral("second"));
    host().AddSystemMessage(QStringLiteral("third"));
    // The ticker holds two lines. Once both are full, each new message moves the older line out.
    EXPECT_EQ(client->link->Sysmsg, (std::array<QString, 2>{QStringLiteral("second"), QStringLiteral("third")}));
}

TEST_F(PropLabelTest, ATimedLabelShowsForItsLifetimeInTimerTicksThenHides)
{
    // The style values are the tick interval, the lifetime in ticks, the font size, the colour and
    // the alignment.
    host().ShowPropLabel(QStringLiteral("道具"), {200, 40, 100, 300}, {1000, 5, 12, 255, 2});

    EXPECT_FALSE(label().isHidden());
    EXPECT_EQ(label().text(), QStringLiteral("道具"));
    // The rectangle is given as width, height, x, y, so {200, 40, 100, 300} becomes a 200 × 40
    // label at (100, 300).
    EXPECT_EQ(label().geometry(), QRect(100, 300, 200, 40));
    EXPECT_EQ(label().font().pixelSize(), FontPixels(12));
    EXPECT_EQ(label().palette().color(QPalette::WindowText), QColor(255, 0, 0)) << "colour 255 is red";
    EXPECT_TRUE(label().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(host().TimerProp.isActive());
    EXPECT_EQ(host().TimerProp.interval(), 1000);

    for (int tick = 1; tick < 5; ++tick)
        host().TimerProp_Timer();
    EXPECT_FALSE(label().isHidden()) << "four of five ticks";
    host().TimerProp_Timer();
    EXPECT_TRUE(label().isHidden());
    EXPECT_TRUE(label().text().isEmpty());
    EXPECT_FALSE(host().TimerProp.isActive());
}

TEST_F(PropLabelTest, AnUntimedLabelStaysAndAMalformedOneIsNotShown)
{
    // A lifetime of 0 starts no timer, and alignment 0 is left.
    host().ShowPropLabel(QStringLiteral("stays"), {10, 10, 0, 0}, {0, 5, 9, 0, 0});
    EXPECT_FALSE(label().isHidden());
    EXPECT_FALSE(host().TimerProp.isActive());
    EXPECT_TRUE(label().alignment() & Qt::AlignLeft);

    label().hide();
    // A rectangle of three values or a style of three values is ignored, leaving the earlier text
    // and the hidden state alone.
    host().ShowPropLabel(QStringLiteral("three"), {10, 10, 0}, {0, 0, 9, 0, 0});
    host().ShowPropLabel(QStringLiteral("short style"), {10, 10, 0, 0}, {0, 0, 9});
    EXPECT_TRUE(label().isHidden());
    EXPECT_EQ(label().text(), QStringLiteral("stays"));
}

TEST_F(PropLabelTest, WildLabelValuesKeepTheLabelUsable)
{
    host().ShowPropLabel(QStringLiteral("far"), {-5, 2147483647, 2147483647, -2147483647 - 1},
                         {1, 1, -40, -1, 99});
    // Width −5 becomes 0. The huge values are held to ±32767: x and height become 32767, and y
    // becomes −32767.
    EXPECT_EQ(label().geometry(), QRect(32767, -32767, 0, 32767));
    // A negative font size still gives at least the one-point pixel size.
    EXPECT_GE(label().font().pixelSize(), FontPixels(1));
    EXPECT_TRUE(label().alignment() & Qt::AlignLeft) << "an unknown alignment is left";
}

TEST_F(PropLabelTest, ATimerTickWithNothingToShowLeavesTheTimerRunning)
{
    host().TimerProp.start(100);
    // The tick finds no timed label to count down, so it leaves the timer running.
    host().TimerProp_Timer();
    EXPECT_TRUE(host().TimerProp.isActive());
}

} // namespace
