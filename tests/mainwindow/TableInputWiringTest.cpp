/*
 * Logs the client in with TableInputLinks joining its input to the seams, as the program does,
 * then checks paths end to end. These are a plugin's frame leaving on the tick after it is queued,
 * a tile press becoming a sent discard, the title bar's close opening the exit dialog, and the
 * boss key's hide and restore of the turn seconds.
 */
#include "support/ClientFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include "ScriptedPropPlugin.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "mainwindow/TableInputLinks.h"
#include "mainwindow/WindowFrame.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/frmExit.h"

namespace {

// The client as the program builds it: the input's links in place of the recording seams.
class TableInputWiringTest : public ClientTest {
protected:
    void LogInWithTheInputLinked(QSize screen = {1024, 768})
    {
        // Tick(4) lets the login frame, code 18, leave, so every SentCodes list starts with it.
        ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$"), screen));
        Tick(4);
        client->table.Online = true;
        // Made last, over the input and seams of the client already loaded and online.
        links = std::make_unique<TableInputLinks>(*client->input, client->seams);
    }
    std::vector<int> SentCodes() const
    {
        // Collects byte 3 of each frame the fake socket was sent, in sending order.
        std::vector<int> codes;
        for (const MessageFrame& frame : SentFrames())
            codes.push_back(frame[3]);
        return codes;
    }

    std::unique_ptr<TableInputLinks> links;
};

TEST_F(TableInputWiringTest, PluginFramesLeaveThroughTheSchedulerOnALaterTick)
{
    LogInWithTheInputLinked();
    auto plugin = std::make_unique<ScriptedPropPlugin>();
    QByteArray frame(272, '\0');
    frame[3] = 45;
    plugin->items = {{kPropItemFrame, {}, frame, {}, {}}};
    ScriptedPropPlugin& scripted = *plugin;
    PropLinkState& prop = client->input->prop;
    prop.PropDll = std::move(plugin);
    prop.Prop_GameDllState = kPropRunning;
    prop.PropPumpOn = true;

    // The first tick runs the plugin pump, which calls CheckSendBuff before anything else and
    // queues the plugin's frame; the send happens only on the next tick.
    Tick();
    EXPECT_EQ(scripted.calls.first(), QStringLiteral("CheckSendBuff"));
    EXPECT_EQ(SentCodes(), std::vector<int>{18}) << "queued, not yet sent";
    Tick();
    EXPECT_EQ(SentCodes(), (std::vector<int>{18, 45}));
}

TEST_F(TableInputWiringTest, TilePressOnTheStartedTableDiscards)
{
    LogInWithTheInputLinked();
    TableState& table = client->table;
    SeatRecord& seat = table.SeatTable[0];
    seat.SeatBit = 2;
    seat.HandStart = 0;
    seat.HandCount = 2;
    // Two concealed tiles; slot 0 names image 5, the one pressed below.
    seat.Slots[0] = {kSlotConcealed, 0x81, 5};
    seat.Slots[1] = {kSlotConcealed, 0x82, 6};
    table.CanDiscard = true;
    ImageControl* tile = client->form->table.MJ_Image[5];
    tile->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), tile->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &press);
    Tick(2);
    EXPECT_EQ(SentCodes(), (std::vector<int>{18, 7, 2}));
}

TEST_F(TableInputWiringTest, TitleBarCloseOpensTheExitDialog)
{
    LogInWithTheInputLinked({1280, 1024});
    ASSERT_NE(client->frame, nullptr);
    client->frame->ImgClose_Click();
    ASSERT_TRUE(client->input->state.ExitDialog);
    EXPECT_TRUE(client->input->state.ExitDialog->isVisible());
}

TEST_F(TableInputWiringTest, RestoringAfterTheBossKeyGivesTheServersTurnSecondsBack)
{
    LogInWithTheInputLinked();
    client->table.TurnSeconds = 15; // from the log-in answer
    // Key 112 hides the table and zeroes TurnSeconds. Restoring the window state below clears
    // BossHidden and brings back the 15.
    client->seams.keys->Pic1_KeyDown(112, 0);
    EXPECT_TRUE(client->table.BossHidden);
    EXPECT_EQ(client->table.TurnSeconds, 0);
    client->form->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(client->table.BossHidden);
    EXPECT_EQ(client->table.TurnSeconds, 15);
}

} // namespace
