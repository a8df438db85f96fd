/*
 * Exercises the prop plug-in wiring from start to finish through the PropTest fixture. One test
 * queues plug-in items and runs a pump tick, then checks the history log, the ticker line and the
 * table label. The other sends synthetic Qt mouse events to a box and to the table's Bank control,
 * then checks what reached the host and the plug-in's call list.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include "PropFixture.h"
#include "mainwindow/MainForm.h"
#include "model/ImageControl.h"
#include "net/LinkState.h"

namespace {

using PropWiringTest = PropTest;

void Mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(1, 1);
    // A move carries an empty buttons mask so it acts as a hover; a press or release carries its
    // own button in both fields.
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void Click(QWidget& widget)
{
    Mouse(widget, QEvent::MouseButtonPress);
    Mouse(widget, QEvent::MouseButtonRelease);
}

TEST_F(PropWiringTest, ThePlugInsMessagesAndLabelsReachTheTableThroughThePump)
{
    // The items are queued only after Run, and PluginTick is what carries them to the table, so
    // nothing is checked before the tick.
    Run();
    plugin->items.push_back({kPropItemMessage, QStringLiteral("欢迎"), {}, {}, {}});
    plugin->items.push_back({kPropItemLabel, QStringLiteral("道具"), {}, {80, 20, 5, 6}, {0, 0, 10, 0, 0}});
    PluginTick();
    EXPECT_EQ(log, QStringList{QStringLiteral("History 44 欢迎")});
    EXPECT_EQ(client->link->Sysmsg[0], QStringLiteral("欢迎"));
    EXPECT_EQ(label().text(), QStringLiteral("道具"));
    EXPECT_FALSE(label().isHidden());
}

TEST_F(PropWiringTest, ClicksOnABoxAndOnTheWarehouseButtonReachTheHost)
{
    PropBoxLayout layout;
    layout.PropTimer = {100, 2};
    layout.BoxSize = {40, 30};
    Run(layout);
    prop().Prop_ScoreType[0][0] = QStringLiteral("我");
    host().PlayBaoXiang();

    // ImgProp[4] exists only once PlayBaoXiang has dealt the boxes, and seat 0 is entitled just
    // before so the local player may click.
    Click(*host().state.ImgProp[4]);
    EXPECT_EQ(host().state.Prop_BaoChs[0], 4);
    EXPECT_TRUE(prop().BoxChosen);

    ImageControl& bank = *client->form->table.Bank;
    // A hover alone, with no button held, must swap the Bank picture before any click arrives.
    Mouse(bank, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(bank.PictureId(), 451);
    // A right-button press and release must add no plug-in call, since the expected list holds
    // only the box's call and one for the left click.
    Mouse(bank, QEvent::MouseButtonPress, Qt::RightButton);
    Mouse(bank, QEvent::MouseButtonRelease, Qt::RightButton);
    Click(bank);
    EXPECT_EQ(PluginCalls(), (QStringList{QStringLiteral("ShowGif 1 1"), QStringLiteral("setbankstate 0")}));
}

} // namespace
