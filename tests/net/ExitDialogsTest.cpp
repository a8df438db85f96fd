/*
 * Drives the exit dialog frmExit and the notice dialog frmOtherExit on the NetTest fixture. The
 * tests check what each dialog shows, and what confirming, cancelling or staying does to the
 * socket, the table state, the logged window steps and the lobby. When a test creates a FakeLobby,
 * that lobby receives one restore message; when none exists, confirming ends the program. Dialogs
 * made with new remove themselves later, so the tests flush DeferredDelete events and then check
 * that their QPointer is null.
 */
#include "NetFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

#include "support/FakeLobby.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "net/frmExit.h"
#include "net/frmOtherExit.h"

namespace {

class ExitDialogsTest : public NetTest {
protected:
    // Picture ids are built at scale 1, in the form the dialog constructors take them.
    ResourceIdTables ids;
    std::vector<int> picturesAsked;
    // Records every id asked for and returns an 8 × 8 gray picture, so no resource files are
    // needed.
    PictureSource pictures = [this](int id) {
        picturesAsked.push_back(id);
        QPixmap picture(8, 8);
        picture.fill(Qt::gray);
        return picture;
    };

    // Each test starts as a seated player, with seat bit 4, in the middle of a hand.
    ExitDialogsTest()
    {
        InitResourceIds(ids, 1.0f);
        table.SeatTable[0].SeatBit = 4;
        table.InGame = true;
        table.HandBegun = 1;
    }

    // A closed table is detected through the logged window.clearControls step.
    bool TableClosed() const { return seams.Logged(QStringLiteral("window.clearControls")); }

    // Sends only a left-button release at (2, 2), so the tests rely on the clicked controls acting
    // on the release.
    static void Click(QWidget* widget)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
};

} // namespace

TEST_F(ExitDialogsTest, WarningShowsOnlyDuringAHandForAPlayer)
{
    struct Case {
        bool inGame, watchMode, warning;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    // The warning label shows only in game and out of watch mode; the title and button pictures
    // are the same in every case.
    for (const Case& c : cases) {
        table.InGame = c.inGame;
        table.WatchMode = c.watchMode;
        frmExit dialog(net, ids, pictures);
        EXPECT_EQ(!dialog.Label2->isHidden(), c.warning);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("退出"));
        EXPECT_EQ(dialog.pbCloseMe->PictureId(), 130);
        EXPECT_EQ(dialog.pbCancel->PictureId(), 132);
        EXPECT_EQ(dialog.pbCloseMe->size(), QSize(65, 30));
    }
}

TEST_F(ExitDialogsTest, DialogsShowTheirOwnBackgroundsExceptTheExitDialogWhileSeatsAreShuffled)
{
    // An image counts as showing a background only if it holds the layout picture at the given
    // size and is not hidden.
    const auto shows = [](const ImageControl& image, QSize size) {
        return image.HasPicture() && image.PictureId() == ImageControl::kLayoutPicture && image.size() == size
            && !image.isHidden();
    };
    for (bool shuffling : {false, true}) {
        table.Shuffling = shuffling;
        frmExit exit(net, ids, pictures);
        // The exit dialog drops its background while seats are shuffled, while the notice dialog
        // keeps its own in both cases.
        EXPECT_EQ(shows(*exit.Background, {320, 180}), !shuffling) << shuffling;
        frmOtherExit notice(net);
        EXPECT_TRUE(shows(*notice.Background, {320, 180})) << shuffling;
        EXPECT_TRUE(shows(*notice.imgOK, {70, 30})) << "the notice dialog's own buttons";
        EXPECT_TRUE(shows(*notice.imgCancel, {70, 30}));
        // The OK and Cancel pictures must differ pixel for pixel.
        EXPECT_NE(notice.imgOK->Picture().toImage(), notice.imgCancel->Picture().toImage());
    }
}

TEST_F(ExitDialogsTest, ConfirmingLeavesClosesAndReturnsToTheLobby)
{
    struct Case {
        bool connected;
        int pluginState;
    } cases[] = {{false, 0}, {true, 0}, {true, 1}};
    // The cases cover a closed socket, a connected one with plugin state 0, and a connected one
    // with plugin state 1.
    for (const Case& c : cases) {
        // The trace shows 0, 1 and 3 for the three cases.
        SCOPED_TRACE(c.connected + 2 * c.pluginState);
        // A new lobby for each case means Received holds only this case's message.
        FakeLobby lobby(busDir.path(), kLobbyTitle);
        seams.log.clear();
        socket.sent.clear();
        socket.state = c.connected ? SocketControl::kConnected : SocketControl::kClosed;
        seams.gameDllState = c.pluginState;
        table.HandBegun = 1;
        jobs.LinkWatchOn = true;
        QPointer<frmExit> dialog = new frmExit(net, ids, pictures);
        dialog->show();
        // The fake clock is read before the click so the waits done while leaving can be measured.
        double start = platform.clock.now;

        dialog->pbCloseMe_Click();

        // A leave frame is sent only when the socket is connected.
        EXPECT_EQ(socket.sent.size(), c.connected ? 1u : 0u);
        EXPECT_TRUE(TableClosed());
        EXPECT_EQ(table.HandBegun, 0);
        EXPECT_TRUE(seams.Logged(QStringLiteral("window.resetDisplay")));
        // Minimizing must be the last logged step.
        EXPECT_EQ(seams.log.last(), QStringLiteral("window.minimize"));
        ASSERT_EQ(lobby.Received().size(), 1u);
        EXPECT_EQ(lobby.Received()[0].wParam, kScRestore);
        if (c.pluginState > 0) {
            EXPECT_EQ(seams.log.first(), QStringLiteral("prop.UpdataMyProp 0"));
            // With a plugin loaded, the prop update runs first, and leaving waits more than 0.25
            // s, plus 0.4 s more when a frame was sent.
            EXPECT_GT(platform.clock.now - start, 0.25 + (c.connected ? 0.4 : 0.0));
        }
        // Runs the pending deleteLater deletions, so the QPointer shows whether the dialog removed
        // itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(ExitDialogsTest, CancelKeepsTheTable)
{
    QPointer<frmExit> dialog = new frmExit(net, ids, pictures);
    dialog->show();
    // Cancel closes the dialog without clearing the table or ending the hand.
    Click(dialog->pbCancel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(TableClosed());
    EXPECT_TRUE(table.InGame);
}

TEST_F(ExitDialogsTest, NoticeDialogReturnsToTheLobbyWithoutTheLeaveFrame)
{
    FakeLobby lobby(busDir.path(), kLobbyTitle);
    socket.state = SocketControl::kConnected;
    QPointer<frmOtherExit> notice = ShowNoticeDialog(net, QStringLiteral("有玩家离开"));
    EXPECT_EQ(notice->Label1->text(), QStringLiteral("有玩家离开"));
    EXPECT_EQ(notice->imgOK->size(), QSize(70, 30));
    EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);

    Click(notice->imgOK);

    // Unlike the exit dialog, OK here sends nothing even on a connected socket and logs no prop
    // steps.
    EXPECT_TRUE(socket.sent.empty());
    EXPECT_TRUE(TableClosed());
    EXPECT_EQ(table.HandBegun, 0);
    EXPECT_FALSE(seams.log.join(' ').contains(QStringLiteral("prop.")));
    ASSERT_EQ(lobby.Received().size(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notice.isNull());
}

TEST_F(ExitDialogsTest, StayingKeepsTheLastHandOnScreenUntilStartIsPressed)
{
    jobs.LinkWatchOn = true;
    QPointer<frmOtherExit> notice = ShowNoticeDialog(net, QStringLiteral("金币不够，退出游戏！"));
    // Staying ends the game state and stops the link watch, but keeps the table's controls.
    Click(notice->imgCancel);
    EXPECT_TRUE(table.GameOver);
    EXPECT_FALSE(table.InGame);
    EXPECT_FALSE(jobs.LinkWatchOn);
    EXPECT_FALSE(TableClosed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notice.isNull());
}

TEST_F(ExitDialogsTest, ConfirmingAfterTheLobbyHasGoneEndsTheProgram)
{
    // With no FakeLobby present, confirming in either dialog ends the program.
    auto exit = std::make_unique<frmExit>(net, ids, pictures);
    exit->pbCloseMe_Click();
    EXPECT_TRUE(platform.programEnd.ended());

    // Clearing the recorded ends makes the second dialog's check stand on its own.
    platform.programEnd.ends.clear();
    auto notice = std::make_unique<frmOtherExit>(net);
    notice->imgOK_Click();
    EXPECT_TRUE(platform.programEnd.ended());
}
