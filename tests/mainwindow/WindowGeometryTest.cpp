/*
 * Checks, screen by screen, the window size that WindowGeometryForScreen picks, where it places
 * the table picture, whether it uses the skin frame and title strip, and its scale.
 */
#include <gtest/gtest.h>

#include "mainwindow/WindowGeometry.h"

namespace {

TEST(WindowGeometry, ScreenSizes)
{
    struct Case {
        QSize screen;
        QRect window;
        QRect pic1;
        bool skinFrame;
        bool titleStrip;
        float scale;
    };
    // 1025×769 is one pixel past 1024×768 in each direction and already gets the full frame; the
    // reduced scale 0.78125 equals 800/1024.
    const Case cases[] = {
        {{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, true, true, 1.0f},
        {{1280, 720}, {0, 0, 1040, 720}, {8, 0, 1024, 720}, true, false, 0.78125f},
        {{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, false, false, 1.0f},
        {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, false, false, 0.78125f},
        {{1024, 1024}, {0, 0, 1024, 796}, {0, 20, 1024, 768}, true, true, 1.0f},
        {{1025, 769}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, true, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        WindowGeometry geometry = WindowGeometryForScreen(c.screen);
        EXPECT_EQ(geometry.window, c.window);
        EXPECT_EQ(geometry.pic1, c.pic1);
        EXPECT_EQ(geometry.skinFrame, c.skinFrame);
        EXPECT_EQ(geometry.titleStrip, c.titleStrip);
        EXPECT_EQ(geometry.ScaleX, c.scale);
        EXPECT_EQ(geometry.ScaleY, c.scale);
    }
}

} // namespace
