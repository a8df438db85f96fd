#include "mainwindow/StartUp.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QWindow>

#include <optional>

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
#include "platform/WindowBusFolder.h"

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
// screen gets the skinned frame (DressWindow), a small one the 800x600 table.
WindowGeometry SizeForScreen(ClientCore& c, QSize screen)
{
    const WindowGeometry geometry = WindowGeometryForScreen(screen);
    MainForm& form = *c.form;
    TableControls& controls = form.table;
    form.setWindowFlag(Qt::FramelessWindowHint);
    form.setGeometry(geometry.window);
    controls.Pic1->setGeometry(geometry.pic1);
    c.table.ScaleX = geometry.ScaleX;
    c.table.ScaleY = geometry.ScaleY;
    if (geometry.ScaleX < 1.0f) {
        controls.Pic1->lower();
        controls.Host->move(6, 192);
        controls.Zhuang->move(45, 192);
        for (QListWidget* ticker : controls.Sysmsg)
            SetFontPoints(*ticker, kSmallTickerPoints);
    }
    return geometry;
}

// The window's pictures: the skinned frame, which lies behind the table area, and the table's
// background.
void DressWindow(ClientCore& c, const WindowGeometry& geometry)
{
    MainForm& form = *c.form;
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
    form.ShowTableBackground(geometry.ScaleX < 1.0f);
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

// Why the start-up cannot go on: the message shown, and whether the lobby window is restored
// before the end.
struct LineFault {
    QString message;
    bool restoreLobby = true;
};

// Shows the fault's message and ends the program (once the lobby window is back, where it is
// restored).
bool Fail(ClientCore& c, const LineFault& fault)
{
    c.platform.messageBoxes.Show(fault.message, kWarning);
    if (!fault.restoreLobby || RestoreLobbyWindow(c.net))
        c.platform.programEnd.End(0);
    return false;
}

// A bus folder that cannot be used: the folder and why. The lobby's title is not read yet, and any
// lobby found through such a folder could be another user's: the lobby is not restored.
LineFault BusFolderFault(const QString& directory, const WindowBusFolder& folder)
{
    using State = WindowBusFolder::State;
    QString why;
    switch (folder.state) {
    case State::OtherOwner:
        why = QStringLiteral("属于另一个用户（用户号%1）").arg(folder.owner);
        break;
    case State::Link:
        why = QStringLiteral("是符号链接");
        break;
    case State::NotAFolder:
        why = QStringLiteral("不是文件夹");
        break;
    case State::CannotMake:
        why = QStringLiteral("无法建立（%1）").arg(qt_error_string(folder.error));
        break;
    case State::CannotNarrow:
        why = QStringLiteral("无法改为只有本用户可用（%1）").arg(qt_error_string(folder.error));
        break;
    case State::Used:
    case State::Narrowed:
        break;
    }
    return LineFault{QStringLiteral("窗口消息文件夹“%1”%2，游戏无法启动！").arg(directory, why), false};
}

// Keeps what the command line gives; the fault when the line is empty or a field is bad.
std::optional<LineFault> ReadCommandLine(ClientCore& c, const QString& commandLine)
{
    const CommandLineParse parse = ParseLobbyCommandLine(commandLine);
    if (parse.status == CommandLineStatus::Empty)
        return LineFault{QStringLiteral("本游戏需从游戏大厅中启动！"), false};
    const LobbyCommandLine& line = parse.line;
    LinkSettings& settings = c.link->settings;
    settings.LobbyTitle = EffectiveLobbyTitle(line);
    if (parse.status == CommandLineStatus::BadField)
        return LineFault{parse.error};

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
        return LineFault{login.error};
    c.link->LoginFrame = *login.frame;
    return std::nullopt;
}

// Sends the connect request, to the game server or to the proxy; the proxy's attempt, whose
// connection is still to be waited for.
std::optional<int32_t> RequestConnection(ClientCore& c)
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
        return RequestProxyConnection(c.net);
    }
    return std::nullopt;
}

} // namespace

bool StartUp(ClientCore& c, const QString& commandLine, QSize screenPixels)
{
    TableState& table = c.table;
    ResetNetBuffers(*c.link);

    const WindowBusFolder folder = PrepareWindowBusFolder(c.bus.directory());
    if (!folder.usable())
        return Fail(c, BusFolderFault(c.bus.directory(), folder));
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
    const WindowGeometry geometry = SizeForScreen(c, screenPixels);
    table.LoginInProgress = false;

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
    table.HandNo = 0;
    table.HandRunning = false;
    table.LastDiscardImage = -1;
    table.BlinkPrevImage = -1;

    // The connect request goes out first; the ticker line, the chat box, the pictures, the toolbar
    // and the sound, which it does not need, follow before the window shows.
    const std::optional<LineFault> fault = ReadCommandLine(c, commandLine);
    std::optional<int32_t> proxyAttempt;
    if (!fault) {
        c.windowLink.SetTimerBong(false);
        c.link->RawMode = true;
        proxyAttempt = RequestConnection(c);
        ShowTickerUpper(c.net, QStringLiteral("正在连接服务器..."));
    }
    BuildChatBox(c.form->table);
    c.input->seams.chat->ConnectChatBox();
    LoadTableWindowPictures(c.form->table);
    DressWindow(c, geometry);
    StartSound(c);
    InitResourceIds(c.ids, table.ScaleX);
    InitTableLayout(c.form->table, table, c.ids);
    if (fault)
        return Fail(c, *fault);
    if (proxyAttempt)
        AwaitProxyConnection(c.net, *proxyAttempt);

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

    const QString caption = c.main.UseCustomCaption ? c.main.CustomCaption : kMainCaption;
    c.lobbyListener = std::make_unique<WindowListener>(
        c.bus.directory(), caption, c.form.get(), [&c](std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
            return MainWndProc(c.net, message, wParam, lParam);
        });
    // A caption that another window (the lobby itself, say) already holds would leave the lobby's
    // messages with that window and the table deaf to them.
    if (!c.lobbyListener->Listen())
        return Fail(c, LineFault{QStringLiteral("窗口标题“%1”已被其他窗口占用，无法接收大厅的消息！").arg(caption)});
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
