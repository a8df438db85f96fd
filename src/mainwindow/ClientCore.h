#pragma once

#include <QString>

#include <memory>

#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/MainWindowState.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableHooks.h"
#include "model/TableState.h"
#include "net/LinkSeams.h"
#include "net/NetContext.h"
#include "net/SchedulerJobs.h"
#include "platform/GbkText.h"
#include "platform/PlatformServices.h"
#include "platform/SystemBrowser.h"
#include "platform/WebTransfers.h"
#include "platform/WindowBus.h"

class InstanceLock;
class MainForm;
class SocketControl;
class TableInput;
class TableInputLinks;
class WindowFrame;
class WindowListener;
struct LinkState;

class ClientCore;

// The table setup's calls out, connected to the link and the sound.
class ClientTableHooks final : public TableHooks {
public:
    explicit ClientTableHooks(ClientCore& client);
    void PlaySoundEffect(int soundFile) override;
    void PostNewWallToLobby() override;
    void RestoreLobbyWindow() override;
    void HideChatHistory() override;

private:
    ClientCore& client_;
};

// The link's calls into the table window: its timers, its state and its controls.
class MainWindowLink final : public TableWindowSeam {
public:
    explicit MainWindowLink(ClientCore& client);
    void SetTimerBong(bool on) override;
    void SetTimerKeepAlive(bool on) override;
    void MinimizeMainWindow() override;
    bool IsMainWindowNormal() override;
    QRect MainWindowGeometry() override;
    void FocusChatInput() override;
    void ShowTicker(const std::array<QString, 2>& lines) override;
    void ClearTableControls() override;
    void StopShuffleDisplay() override;
    void ShowStartButtonReady() override;
    void ResetTableDisplay() override;

private:
    ClientCore& client_;
};

// The client up to its main window: the platform services, the socket, the window-message bus,
// the state of the table, the link and the main window, the main window itself and the local
// player's input, connected through their contexts. The subsystems built on the main window reach
// it through this and install their implementations of its seams; the client (src/app) adds them.
class ClientCore {
public:
    ClientCore(PlatformServices platform, std::unique_ptr<SocketControl> socket, const QString& busDirectory,
               PictureSource pictures, const QString& programFolder);
    ~ClientCore();
    ClientCore(const ClientCore&) = delete;
    ClientCore& operator=(const ClientCore&) = delete;

    PlatformServices platform;
    GbkModulesLoaded gbkModules; // the wire's and the files' text is converted all the time
    PictureSource pictures;
    TableState table;
    std::unique_ptr<LinkState> link;
    SchedulerJobs jobs;
    MainWindowState main;
    ResourceIdTables ids;
    std::unique_ptr<SocketControl> socket;
    WindowBus bus;

    LinkSeams linkSeams;
    MainWindowSeams seams;

    // The web panels' transfers, made before the window and its panels and ended after them.
    WebTransfers webTransfers;
    std::unique_ptr<MainForm> form;
    WindowFrame* frame = nullptr; // the skinned frame, on a screen large enough for it

    ClientTableHooks tableHooks{*this};
    MainWindowLink windowLink{*this};
    NetContext net;
    TableContext tableContext;

    // The local player's input on the table, and its links into the seams above.
    XdgOpenBrowser browser;
    std::unique_ptr<TableInput> input;
    std::unique_ptr<TableInputLinks> inputLinks;

    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<WindowListener> lobbyListener; // the lobby's messages, from the end of the start-up
};
