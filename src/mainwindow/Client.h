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
#include "platform/PlatformServices.h"
#include "platform/SystemBrowser.h"
#include "platform/WindowBus.h"

class AutoPlay;
class Dispatcher;
class HandResults;
class InstanceLock;
class MainForm;
class PropHost;
class SoundPlayer;
class SpectatorView;
class TableChat;
class TablePlay;
class SocketControl;
class TableInput;
class TableInputLinks;
class WindowFrame;
class WindowListener;
struct LinkState;

class Client;

// The table setup's calls out, connected to the link and the sound.
class ClientTableHooks final : public TableHooks {
public:
    explicit ClientTableHooks(Client& client);
    void PlaySoundEffect(int soundFile) override;
    void PostNewWallToLobby() override;
    void RestoreLobbyWindow() override;
    void HideChatHistory() override;

private:
    Client& client_;
};

// The link's calls into the table window: its timers, its state and its controls.
class MainWindowLink final : public TableWindowSeam {
public:
    explicit MainWindowLink(Client& client);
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
    Client& client_;
};

// The client: owns the state of every subsystem, the platform services, the socket, the
// window-message bus and the main window, and connects the subsystems through their seams and
// contexts. One per program; tests build a fresh one on doubles.
class Client {
public:
    Client(PlatformServices platform, std::unique_ptr<SocketControl> socket, const QString& busDirectory,
           PictureSource pictures, const QString& programFolder);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    PlatformServices platform;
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

    // The subsystems built on the main window, made last, in this order: each installs its own
    // seam implementations, so a later one may call an earlier one from its constructor.
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<TableChat> chat;
    std::unique_ptr<PropHost> props;
    std::unique_ptr<HandResults> results;
    std::unique_ptr<TablePlay> play;
    std::unique_ptr<AutoPlay> autoPlay;
    std::unique_ptr<SpectatorView> spectator;
    std::unique_ptr<Dispatcher> dispatcher;

    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<WindowListener> lobbyListener; // the lobby's messages, from the end of the start-up
};
