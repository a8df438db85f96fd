/*
 * Tests WindowFrame, the custom title bar and skin border drawn over a window. One-colour 16×16
 * pixmaps stand in for each state of the close and minimise buttons, so the state on show can be
 * read from a single pixel. FrameFixture builds a 1040×796 window, counts the frame's action
 * callbacks (toolbar clicks, dialog hiding, window moves) and draws the skin. Mouse sends
 * synthetic events straight to a widget, so the window only needs to be shown where its window
 * state is checked.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QCoreApplication>

#include "mainwindow/WindowFrame.h"
#include "support/ShownToolTip.h"

namespace {

QPixmap Filled(QColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return pixmap;
}

QColor Shown(const QLabel* label)
{
    // A label without a picture yields an invalid QColor, which is unequal to every colour used
    // here.
    QImage image = label->pixmap().toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton, QPoint at = {4, 4})
{
    // A release reports no buttons held, as Qt does once the button is let up; every other event
    // reports the given button as held.
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Every button state has a distinct colour, so a wrong picture is caught by colour alone.
const QColor Normal = Qt::red, Hover = Qt::green, Pressed = Qt::blue;
const QColor MinNormal = Qt::darkRed, MinHover = Qt::darkGreen, MinPressed = Qt::darkBlue;

struct FrameFixture : testing::Test {
    QWidget window;
    std::vector<int> toolbar;
    int dialogsHidden = 0;
    int moves = 0;
    WindowFrame* frame = nullptr;

    void SetUp() override
    {
        window.resize(1040, 796);
        FramePictures pictures;
        pictures.close = {Filled(Normal), Filled(Hover), Filled(Pressed)};
        pictures.minimise = {Filled(MinNormal), Filled(MinHover), Filled(MinPressed)};
        WindowFrame::Actions actions;
        actions.AnNiu_Click = [this](int button) { toolbar.push_back(button); };
        actions.HideDialogs = [this] { ++dialogsHidden; };
        actions.StartWindowMove = [this] { ++moves; };
        // The frame is kept as a raw pointer and is created with the fixture's window as its first
        // argument.
        frame = new WindowFrame(&window, pictures, actions);
        frame->DrawSkinFrame();
    }
};

TEST(SkinFramePieces, CornersEdgesAndStretchedBands)
{
    // For the 1040×796 window the eight pieces run top-left, top, top-right, left, right,
    // bottom-left, bottom, bottom-right. 8-pixel corners stay unscaled. The top and bottom bands
    // stretch to 1040 − 16 = 1024. The side bands stretch from 192 to 796 − 20 − 8 = 768. The
    // right column is placed at 1040 − 8 = 1032.
    const std::vector<SkinPiece> pieces = SkinFramePieces({1040, 796});
    const std::vector<std::pair<QRect, QRect>> expected = {
        {{0, 0, 8, 20}, {0, 0, 8, 20}},           {{8, 0, 8, 20}, {8, 0, 1024, 20}},
        {{38, 0, 8, 20}, {1032, 0, 8, 20}},       {{0, 20, 8, 192}, {0, 20, 8, 768}},
        {{38, 20, 8, 192}, {1032, 20, 8, 768}},   {{0, 212, 8, 8}, {0, 788, 8, 8}},
        {{8, 212, 8, 8}, {8, 788, 1024, 8}},      {{38, 212, 8, 8}, {1032, 788, 8, 8}},
    };
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].source, expected[i].first) << i;
        EXPECT_EQ(pieces[i].destination, expected[i].second) << i;
    }
}

TEST_F(FrameFixture, TitleBarPlacedOnTheLargeWindow)
{
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 1040, 796));
    EXPECT_EQ(frame->ImgClose[0]->geometry(), QRect(1019, 2, 16, 16)); // 15290 twips
    EXPECT_EQ(frame->ImgMin[0]->geometry(), QRect(1001, 2, 16, 16));   // 15020 twips
    // The drag label spans x 19 to 1000 and stops just left of the minimise button at 1001.
    EXPECT_EQ(frame->LbMove->geometry(), QRect(19, 0, 982, 19));
    EXPECT_EQ(frame->lcaption->pos(), QPoint(20, 2));
    EXPECT_EQ(frame->lcaption->text(), QStringLiteral("Velmo麻将"));
    EXPECT_EQ(frame->lcaption->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(ShownToolTip(*frame->ImgClose[0]), QStringLiteral("关闭"));
    EXPECT_EQ(ShownToolTip(*frame->ImgMin[0]), QStringLiteral("最小化"));
    EXPECT_EQ(Shown(frame->ImgClose[0]), Normal);
    EXPECT_EQ(Shown(frame->ImgMin[0]), MinNormal);
    // A window without an icon leaves the icon image empty in its place.
    EXPECT_TRUE(frame->ImgIcon->pixmap().isNull());
    EXPECT_EQ(frame->ImgIcon->pos(), QPoint(3, 3));
}

TEST_F(FrameFixture, HoverPicturesComeBackOnlyOverTheWindowSurface)
{
    // Hovering the close button switches it to its hover picture and clears TitleButtonsNormal.
    Mouse(frame->ImgClose[0], QEvent::MouseMove);
    EXPECT_EQ(Shown(frame->ImgClose[0]), Hover);
    EXPECT_FALSE(frame->TitleButtonsNormal);

    // Straight onto the minimise button: no hover there yet.
    Mouse(frame->ImgMin[0], QEvent::MouseMove);
    EXPECT_EQ(Shown(frame->ImgMin[0]), MinNormal);

    // Crossing the window surface puts both back; then the minimise button shows its hover.
    Mouse(frame, QEvent::MouseMove, Qt::NoButton, {500, 790});
    EXPECT_TRUE(frame->TitleButtonsNormal);
    EXPECT_EQ(Shown(frame->ImgClose[0]), Normal);
    Mouse(frame->ImgMin[0], QEvent::MouseMove);
    EXPECT_EQ(Shown(frame->ImgMin[0]), MinHover);

    // The drag label does the same.
    Mouse(frame->LbMove, QEvent::MouseMove);
    EXPECT_EQ(Shown(frame->ImgMin[0]), MinNormal);
    EXPECT_EQ(frame->LbMove->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FrameFixture, PressAndReleaseElsewhereLeavesTheHoverPicture)
{
    Mouse(frame->ImgClose[0], QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(Shown(frame->ImgClose[0]), Pressed);
    // Releasing away from the button at (300, 300) cancels the click: no toolbar action runs and
    // the picture falls back to hover.
    Mouse(frame->ImgClose[0], QEvent::MouseButtonRelease, Qt::LeftButton, {300, 300});
    EXPECT_EQ(Shown(frame->ImgClose[0]), Hover);
    EXPECT_TRUE(toolbar.empty());
}

TEST_F(FrameFixture, ClicksReachTheToolbarActions)
{
    Mouse(frame->ImgClose[0], QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(frame->ImgClose[0], QEvent::MouseButtonRelease, Qt::LeftButton);
    // The close button reports 8 to AnNiu_Click, and the minimise button reports 4.
    EXPECT_EQ(toolbar, std::vector<int>{8});

    // The window is shown so that minimising can change its windowState.
    window.show();
    Mouse(frame->ImgMin[0], QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(frame->ImgMin[0], QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(toolbar, (std::vector<int>{8, 4}));
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
}

TEST_F(FrameFixture, OnlyTheLeftButtonDragsTheWindow)
{
    // Right and middle presses on the drag label neither hide dialogs nor start a move.
    Mouse(frame->LbMove, QEvent::MouseButtonPress, Qt::RightButton);
    Mouse(frame->LbMove, QEvent::MouseButtonPress, Qt::MiddleButton);
    EXPECT_EQ(dialogsHidden, 0);
    EXPECT_EQ(moves, 0);
    Mouse(frame->LbMove, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(dialogsHidden, 1);
    EXPECT_EQ(moves, 1);
    // A left press switches the drag label to SizeAllCursor, while hovering leaves it at
    // ArrowCursor.
    EXPECT_EQ(frame->LbMove->cursor().shape(), Qt::SizeAllCursor);
}

} // namespace
