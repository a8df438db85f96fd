#include "mainwindow/StartUp.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QWindow>

#include "mainwindow/ClientCore.h"
#include "mainwindow/LobbyCommandLine.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "mainwindow/WindowFrame.h"
#include "mainwindow/WindowGeometry.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"
#include "model/TableLayout.h"
#include "net/LinkState.h"
#include "net/LobbyLink.h"
#include "net/Login.h"
#include "net/SendQueue.h"
#include "net/Socks5.h"
#include "net/SystemTicker.h"
#include "net/TableClosing.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"
#include "platform/ResourcePictures.h"
#include "platform/SocketControl.h"
#include "platform/SongFont.h"

namespace {

const QString kWarning = QStringLiteral("警告");
const QString kMainCaption = QStringLiteral("Velmo麻将");
constexpr int16_t kDefaultTurnSeconds = 8;
constexpr int16_t kCustomCaptionTurnSeconds = 1;
constexpr int kMusic = 1;
constexpr int kFullVolume = 3000;
constexpr double kSmallTickerPoints = 8;

FramePictures LayoutFramePictures()
{
    FramePictures pictures;
    pictures.skin = LayoutPicture(QStringLiteral("frame"));
    const char* const states[] = {"normal", "hover", "pressed"};
    for (int i = 0; i < 3; ++i) {
        pictures.close[i] = LayoutPicture(QStringLiteral("title-close-%1").arg(QLatin1String(states[i])));
        pictures.minimise[i] = LayoutPicture(QStringLiteral("title-min-%1").arg(QLatin1String(states[i])));
    }
    return pictures;
}

// Sizes the window and its table area for the screen and chooses the table's scale; a large
// screen gets the skinned frame, a small one the 800x600 table.
void SizeForScreen(ClientCore& c, QSize screen)
{
    const WindowGeometry geometry = WindowGeometryForScreen(screen);
    MainForm& form = *c.form;
    TableControls& controls = form.table;
    form.setWindowFlag(Qt::FramelessWindowHint);
    form.setGeometry(geometry.window);
    if (geometry.skinFrame) {
        WindowFrame::Actions actions;
        actions.AnNiu_Click = [&c](int button) { c.seams.toolbar->AnNiu_Click(button); };
        actions.HideDialogs = [&c] { c.seams.dialogs->HideDialogs(); };
        actions.StartWindowMove = [&c] {
            if (QWindow* window = c.form->windowHandle())
                window->startSystemMove();
        };
        c.frame = new WindowFrame(&form, LayoutFramePictures(), std::move(actions));
        c.frame->DrawSkinFrame();
    }
    controls.Pic1->setGeometry(geometry.pic1);
    c.table.ScaleX = geometry.ScaleX;
    c.table.ScaleY = geometry.ScaleY;
    form.ShowTableBackground(geometry.ScaleX < 1.0f);
    if (geometry.ScaleX < 1.0f) {
        controls.Pic1->lower();
        if (c.frame)
            c.frame->lower();
        controls.Host->move(6, 192);
        controls.Zhuang->move(45, 192);
        for (QListWidget* ticker : controls.Sysmsg)
            SetFontPoints(*ticker, kSmallTickerPoints);
    }
}

void StartSound(ClientCore& c)
{
    c.seams.sound->InitSoundFiles();
    if (!c.linkSeams.sound->SoundOn())
        return;
    c.seams.sound->InitDirectSound();
    c.seams.sound->StopSound();
    c.seams.sound->PlaySoundFile(kMusic, true);
    c.seams.sound->SetSoundVolume(kFullVolume);
}

// The start-up's failure road: the message, then the lobby window restored and the end.
bool Fail(ClientCore& c, const QString& message)
{
    c.platform.messageBoxes.Show(message, kWarning);
    if (RestoreLobbyWindow(c.net))
        c.platform.programEnd.End(0);
    return false;
}

// Keeps what the command line gives; false (the program ended) when a field is bad.
bool ReadCommandLine(ClientCore& c, const QString& commandLine)
{
    const CommandLineParse parse = ParseLobbyCommandLine(commandLine);
    if (parse.status == CommandLineStatus::Empty) {
        c.platform.messageBoxes.Show(QStringLiteral("本游戏需从游戏大厅中启动！"), kWarning);
        c.platform.programEnd.End(0);
        return false;
    }
    const LobbyCommandLine& line = parse.line;
    LinkSettings& settings = c.link->settings;
    settings.LobbyTitle = EffectiveLobbyTitle(line);
    if (parse.status == CommandLineStatus::BadField)
        return Fail(c, parse.error);

    c.table.WatchMode = line.WatchMode;
    c.table.SeatTable[0].SeatAccount = line.AccountName;
    settings.ServerHost = line.ServerHost;
    settings.ServerPort = line.ServerPort;
    settings.ProxyType = line.ProxyType;
    settings.ProxyHost = line.ProxyHost;
    settings.ProxyPort = line.ProxyPort;
    settings.ProxyUser = line.ProxyUser;
    settings.ProxyPassword = line.ProxyPassword;
    if (line.WatchedUserNumber)
        c.link->PlayerInfo[0].UserNumber = *line.WatchedUserNumber;

    MainWindowState& main = c.main;
    main.UseCustomCaption = line.UseCustomCaption;
    main.CustomCaption = line.CustomCaption;
    main.Prop_swicth = line.Prop_swicth;
    main.PropInitArg = line.PropInitArg;
    main.PropUser = line.AccountName;
    main.PropPass = line.LoginTicket;

    if (line.LocationText) {
        QLabel& location = *c.form->table.Location;
        location.setText(*line.LocationText);
        SetFontPoints(location, LocationFontSize(FontPoints(location.font()), c.table.ScaleX, *line.LocationText));
    }

    const LoginFrameResult login = BuildLoginFrame(line.AccountName, line.LoginTicket);
    if (!login.frame)
        return Fail(c, login.error);
    c.link->LoginFrame = *login.frame;
    return true;
}

void Connect(ClientCore& c)
{
    const LinkSettings& settings = c.link->settings;
    if (settings.ProxyType == kProxyTypeDirect) {
        c.socket->SetRemote(settings.ServerHost, settings.ServerPort);
        c.socket->Connect();
        c.windowLink.SetTimerBong(true);
        c.jobs.LoginPending = true;
        c.jobs.LoginTicks = 0;
    } else if (settings.ProxyType == kProxyTypeSocks5) {
        c.jobs.LoginPending = false;
        ProxyConnect(c.net);
    }
}

} // namespace

bool StartUp(ClientCore& c, const QString& commandLine, QSize screenPixels)
{
    TableState& table = c.table;
    ResetNetBuffers(*c.link);

    c.instanceLock = std::make_unique<InstanceLock>(c.bus.directory());
    if (!c.instanceLock->TryAcquire()) {
        c.platform.messageBoxes.Show(QStringLiteral("Velmo麻将游戏已经运行！"), kWarning);
        c.platform.programEnd.End(0);
        return false;
    }
    // The only instance: a round-record file here was left by an earlier run that ended without
    // closing its table, and a new table must not show that table's hands.
    RemoveRoundRecord(c.net);

    table.StartEnabled = true;
    table.TurnSeconds = kDefaultTurnSeconds;
    table.HoldCmd21 = false;
    SizeForScreen(c, screenPixels);
    table.LoginInProgress = false;
    StartSound(c);

    table.ReconnectAllowed = false;
    for (QString& name : table.OtherSeatNames)
        name.clear();
    c.seams.web->StopShuffleDisplay();
    table.ShufflePending = false;
    table.Shuffling = false;
    table.RoundPrepared = false;
    table.PlayersSeen = 0;
    table.HandBegun = 0;
    table.ChatBlink = 0;
    c.main.NoDataTicks = 0;

    InitResourceIds(c.ids, table.ScaleX);
    InitTableLayout(c.form->table, table, c.ids);
    table.HandNo = 0;
    table.HandRunning = false;
    table.LastDiscardImage = -1;
    table.BlinkPrevImage = -1;

    if (!ReadCommandLine(c, commandLine))
        return false;
    ShowTickerUpper(c.net, QStringLiteral("正在连接服务器..."));
    c.windowLink.SetTimerBong(false);
    c.link->RawMode = true;
    Connect(c);

    c.form->show();
    if (c.main.UseCustomCaption) {
        c.form->setWindowTitle(c.main.CustomCaption);
        table.TurnSeconds = kCustomCaptionTurnSeconds;
    }
    if (!RestoreLobbyWindow(c.net))
        return false;
    InitTableControls(c.form->table, table, c.ids);
    c.input->Install(*c.form);
    table.SeatTable[0].SeatBit = 0;
    table.Reconnected = false;
    table.GameOver = false;
    if (table.WatchMode)
        table.HandNo = 0;

    c.lobbyListener = std::make_unique<WindowListener>(
        c.bus.directory(), c.main.UseCustomCaption ? c.main.CustomCaption : kMainCaption, c.form.get(),
        [&c](std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
            return MainWndProc(c.net, message, wParam, lParam);
        });
    c.lobbyListener->Listen();
    return true;
}

void ShutDown(ClientCore& c)
{
    if (c.lobbyListener)
        c.lobbyListener->Stop();
    if (c.seams.sound->MusicOn())
        c.seams.sound->StopMusic();
    if (c.linkSeams.sound->SoundOn())
        c.seams.sound->StopSound();
    if (c.linkSeams.prop->GameDllState() > 0)
        c.linkSeams.prop->ExitProp(1);
    QCoreApplication::quit();
}
