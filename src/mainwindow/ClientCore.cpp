/*
 * Gives the table setup its hooks into sound, the lobby and the dialogs, lets the link drive the
 * main form's timers, window state and table controls, and builds the client core.
 * ClientTableHooks and MainWindowLink keep a reference to the core and reach everything through
 * it. The constructor relies on member declaration order: net and tableContext bind references to
 * link, socket, bus, form and the hooks, which are all initialised before them. The constructor
 * body then installs the window link, builds the input and its links, and attaches the form last,
 * once everything it can reach exists.
 */
#include "mainwindow/ClientCore.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "mainwindow/TableInputLinks.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "platform/SocketControl.h"

namespace {

// Index of the start button in the toolbar array AnNiu, used by ShowStartButtonReady.
constexpr int kStartButton = 2;
// Index into ids.ButtonPics of the picture ShowStartButtonReady loads onto that button.
constexpr int kStartButtonNormalPicture = 4;

} // namespace

ClientTableHooks::ClientTableHooks(ClientCore& client)
    : client_(client)
{
}

void ClientTableHooks::PlaySoundEffect(int soundFile)
{
    // The effect plays only while the link's sound seam reports sound on; otherwise the request is
    // dropped.
    if (client_.linkSeams.sound->SoundOn())
        client_.seams.sound->PlaySoundFile(soundFile, false);
}

void ClientTableHooks::PostNewWallToLobby() { PostToLobby(client_.net, kLobbyNewWall); }

// The :: picks the free function from LobbyLink, which this member's own name would otherwise
// hide.
void ClientTableHooks::RestoreLobbyWindow() { ::RestoreLobbyWindow(client_.net); }

void ClientTableHooks::HideChatHistory() { client_.seams.dialogs->HideChatHistory(); }

MainWindowLink::MainWindowLink(ClientCore& client)
    : client_(client)
{
}

void MainWindowLink::SetTimerBong(bool on)
{
    // Both timer setters start or stop a QTimer on the form; start() on a running timer restarts
    // it.
    if (on)
        client_.form->TimerBong.start();
    else
        client_.form->TimerBong.stop();
}

void MainWindowLink::SetTimerKeepAlive(bool on)
{
    if (on)
        client_.form->TimerKeepAlive.start();
    else
        client_.form->TimerKeepAlive.stop();
}

// Adds the minimized flag to the current state instead of replacing it, so a maximized window is
// still maximized when restored.
void MainWindowLink::MinimizeMainWindow() { client_.form->setWindowState(client_.form->windowState() | Qt::WindowMinimized); }

bool MainWindowLink::IsMainWindowNormal()
{
    // A window minimized from maximized carries both flags and also counts as not normal.
    return !(client_.form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

// Frame geometry includes the window decoration; HoverEffects adds the table area's offset to this
// to place the player card on screen.
QRect MainWindowLink::MainWindowGeometry() { return client_.form->frameGeometry(); }

void MainWindowLink::FocusChatInput()
{
    if (QLineEdit* chat = client_.form->table.Chat)
        chat->setFocus();
}

void MainWindowLink::ShowTicker(const std::array<QString, 2>& lines)
{
    // Both ticker boxes are cleared; an empty line leaves its box empty rather than adding a blank
    // item.
    for (int i = 0; i < 2; ++i) {
        QListWidget* box = client_.form->table.Sysmsg[i];
        if (!box)
            continue;
        box->clear();
        if (!lines[i].isEmpty())
            box->addItem(lines[i]);
    }
}

void MainWindowLink::ClearTableControls()
{
    TableControls& c = client_.form->table;
    if (c.Label3)
        c.Label3->clear();
    // Each control is null-checked, so a table form without some of them can still be cleared.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (c.Tou[seat])
            c.Tou[seat]->ClearPicture();
        for (QLabel* label : {c.Nid[seat], c.Cash[seat], c.Level[seat]}) {
            if (label)
                label->clear();
        }
        if (c.OK[seat])
            c.OK[seat]->hide();
    }
    for (const auto& bubbles : {c.Speak, c.tsSpeak})
        for (ImageControl* bubble : bubbles)
            if (bubble)
                bubble->hide();
    for (QWidget* widget : std::initializer_list<QWidget*>{c.Words, c.DV_Image, c.imgKoupai[0], c.imgKoupai[1], c.Imgwealth}) {
        if (widget)
            widget->hide();
    }
    // The wealth label goes back to "0" as well as being hidden, so its next showing does not
    // carry the old amount.
    if (c.lbwealth) {
        c.lbwealth->setText(QStringLiteral("0"));
        c.lbwealth->hide();
    }
}

void MainWindowLink::StopShuffleDisplay() { client_.seams.web->StopShuffleDisplay(); }

void MainWindowLink::ShowStartButtonReady()
{
    TableControls& c = client_.form->table;
    if (c.AnNiu[kStartButton])
        LoadResourcePicture(client_.pictures, *c.AnNiu[kStartButton], client_.ids.ButtonPics[kStartButtonNormalPicture]);
    if (c.Time_Img)
        c.Time_Img->hide();
    if (c.Number)
        c.Number->hide();
}

// Delegates to the model; :: is needed for the same reason as in RestoreLobbyWindow.
void MainWindowLink::ResetTableDisplay() { ::ResetTableDisplay(client_.tableContext); }

ClientCore::ClientCore(PlatformServices platformServices, std::unique_ptr<SocketControl> socketControl,
                       const QString& busDirectory, PictureSource pictureSource, const QString& programFolder)
    : platform(platformServices)
    , pictures(std::move(pictureSource))
    , link(std::make_unique<LinkState>())
    , socket(std::move(socketControl))
    , bus(busDirectory)
    , form(std::make_unique<MainForm>(pictures, nullptr))
    , net{*link, table, jobs, *socket, bus, platform, linkSeams}
    , tableContext{table, form->table, ids, platform, tableHooks}
{
    link->settings.ProgramFolder = programFolder;
    // The link's window seam starts as whatever LinkSeams sets by default; from here the link's
    // calls reach the form.
    linkSeams.window = &windowLink;
    input = std::make_unique<TableInput>(net, tableContext, browser, webTransfers);
    inputLinks = std::make_unique<TableInputLinks>(*input, seams);
    // Attach comes last, after input and inputLinks exist, so the form can reach every member of
    // the core.
    form->Attach(*this);
}

// Defaulted here, where MainForm, TableInput, TableInputLinks, LinkState and SocketControl are
// complete types, so their owning pointers can delete them.
ClientCore::~ClientCore() = default;
