#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/MessageBoxes.h"

// A message box may quote the command line or the server: it shows the text as it is, and a
// picture the text names in markup is never read.
TEST(MessageBoxesTest, AMessageBoxShowsMarkupAsItsCharacters)
{
    const QString text = QStringLiteral("字段 <img src=/dev/zero> 不对");
    Qt::TextFormat boxFormat = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxFormat = box->textFormat();
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == text) {
                labelFormat = label->textFormat();
                label->grab(); // lays the text out and paints it, as the screen does
            }
        box->accept();
    });
    QtMessageBoxes().Show(text, QStringLiteral("标题"));
    EXPECT_EQ(boxFormat, Qt::PlainText);
    EXPECT_EQ(labelFormat, Qt::PlainText) << "the box's text is on none of its labels";
}
