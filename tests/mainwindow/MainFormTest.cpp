/*
 * Checks that a shown MainForm opens at 1024x768 with its window title.
 */
#include <gtest/gtest.h>

#include "mainwindow/MainForm.h"

TEST(MainForm, OpensAtTheDesignSize)
{
    MainForm form;
    form.show();
    EXPECT_EQ(form.size(), QSize(1024, 768));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velmo麻将"));
}
