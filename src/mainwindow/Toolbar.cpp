/*
 * Carries out the toolbar buttons of the table window: the chat send, the start or ready, the
 * dialogs, minimising, the rules page and the exit. It also chooses the normal and hover pictures
 * for each button. Clicks arrive through AnNiu_Click by button index. Moves arrive through
 * AnNiu_MouseMove, which swaps in the hover picture and sets the tooltip. Pop-up windows are
 * reached through the input's seams. The results, settings and exit buttons also tell the prop
 * plug-in a toolbar state.
 */
#include "mainwindow/Toolbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QWidget>

#include <array>

#include "mainwindow/HotKeys.h"
#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/InputState.h"
#include "mainwindow/PopupWindows.h"
#include "mainwindow/PropLinkState.h"
#include "mainwindow/PromptAnswers.h"
#include "mainwindow/WebPanels.h"
#include "model/HandReset.h"
#include "model/ImageControl.h"
#include "model/PictureLoading.h"
#include "model/ResourceIds.h"
#include "model/TableControls.h"
#include "model/TableState.h"
#include "model/TextHelpers.h"
#include "net/LinkSeams.h"
#include "net/LinkState.h"
#include "net/SchedulerJobs.h"
#include "net/SendQueue.h"
#include "net/TableClosing.h"
#include "platform/PlainLabel.h"
#include "platform/SystemBrowser.h"

namespace {

// These indexes select the AnNiu controls and the kToolTips entries; kStart also selects the start
// button's ButtonLatch entry.
enum ToolbarButton {
    kSend = 0,
    kChatHistory = 1,
    kStart = 2,
    kSettings = 3,
    kHide = 4,
    kCurrentResult = 5,
    kAllResults = 6,
    kRules = 7,
    kExit = 8,
};

// Picture numbers for the start button: the start pair begins at 4, the continue pair at 6.
constexpr int kStartPicture = 4;
constexpr int kContinuePicture = 6;
constexpr int16_t kBankStateToolbar = 2;

const std::array<const char16_t*, 9> kToolTips = {
    u"发送信息，快捷键为回车键", u"点击打开聊天窗口", u"点击开始新一局游戏", u"游戏的基本设置", u"最小化窗口，快捷键为F1",
    u"可以查看当前牌局详细结果", u"可以查看本次游戏的所有牌局详细结果", u"点击这里了解游戏规则", u"退出游戏",
};

void SendChatText(InputContext& input)
{
    TableState& table = input.table();
    InputState& state = input.input;
    LinkState& link = input.link();
    QLineEdit& chat = *input.controls().Chat;
    MessageHeader line;
    line.code = kCodeChat;
    line.seat = table.SeatTable[0].SeatBit;
    link.ChatOut = chat.text();
    // A box that is empty, or holds only the whisper prefix apart from blanks, is cleared and
    // nothing is sent.
    if (link.ChatOut.isEmpty() || TrimBlanks(link.ChatOut) == TrimBlanks(state.WhisperPrefix)) {
        link.ChatOut.clear();
        return;
    }
    const QString& nickname = link.PlayerInfo[0].Nickname;
    ChatWindowsSeam& chatLines = *input.seams.chat;
    // A line that starts with the prefix goes only to WhisperSeat, with the prefix cut off before
    // the line is formatted.
    if (!state.WhisperPrefix.isEmpty() && link.ChatOut.startsWith(state.WhisperPrefix)) {
        line.value[1] = state.WhisperSeat;
        link.ChatOut = chatLines.WhisperLine(nickname, state.WhisperPrefix, link.ChatOut.mid(state.WhisperPrefix.size()));
    } else {
        link.ChatOut = chatLines.PublicLine(nickname, link.ChatOut);
    }
    // The prefix and the box are cleared before sending, so the next line starts as a public one.
    state.WhisperPrefix.clear();
    chat.clear();
    SendCommand(link, input.jobs(), line);
}

void ShowToolbarPicture(InputContext& input, int index, int picture)
{
    TableControls& controls = input.controls();
    LoadResourcePicture(controls.pictures, *controls.AnNiu[index], input.ids().ButtonPics[picture]);
}

void Start(InputContext& input)
{
    TableState& table = input.table();
    TableControls& controls = input.controls();
    HideWindow(input.seams.results->Hero());
    HideWindow(input.seams.results->Score());
    // Once the game is over, the start button closes the table and goes back to the lobby instead
    // of readying.
    if (table.GameOver) {
        CloseTableAndReset(input.net);
        ReturnToLobby(input.net);
        return;
    }
    // The latch keeps a second click from sending another ready message.
    if (table.ButtonLatch[kStart])
        return;
    table.StartEnabled = false;
    ShowToolbarPicture(input, kStart, kContinuePicture);
    controls.OK[0]->show();
    controls.OK[0]->raise();
    input.jobs().StartClockOn = false;
    HideTurnClock(controls);
    table.ButtonLatch[kStart] = true;
    // The hand, the display and the round data are reset once per round, even if the start button
    // is clicked again.
    if (!table.RoundPrepared) {
        ResetHandState(input.tableContext);
        ResetTableDisplay(input.tableContext);
        ResetRoundData(table);
        table.RoundPrepared = true;
    }
    MessageHeader ready;
    ready.code = kCodeReady;
    ready.seat = table.SeatTable[0].SeatBit;
    ready.value = {0, 0, 0, 1};
    SendCommand(input.link(), input.jobs(), ready);
    // A pending shuffle clears every seat bit and starts the shuffle display; it only runs when
    // ShuffleOn is set.
    if (table.ShufflePending && table.ShuffleOn) {
        for (SeatRecord& seat : table.SeatTable)
            seat.SeatBit = 0; // the server seats the players anew
        input.web.StartShuffleDisplay();
        table.ShufflePending = false;
    }
}

void TellPluginToolbar(InputContext& input)
{
    if (input.prop.Usable())
        input.prop.PropDll->setbankstate(kBankStateToolbar);
}

// Hides the window when it is visible, otherwise runs `show` on it; nothing without a window.
template <typename Show>
void Toggle(QWidget* window, Show show)
{
    if (!window)
        return;
    if (window->isVisible())
        window->hide();
    else
        show(*window);
}

void HideTable(InputContext& input)
{
    input.net.seams.window->MinimizeMainWindow();
    HideWindow(input.seams.results->Hero());
    HideWindow(input.seams.results->Score());
    HideWindow(input.seams.chat->Talk());
    HideWindow(input.seams.settings->VosSet());
    // F1 is passed through the window's key handler, so minimising by button and by hot key end
    // the same way.
    int16_t key = kKeyF1;
    Form_KeyDown(input, key);
}

void ShowCurrentResult(InputContext& input, QWidget& score)
{
    const TableState& table = input.table();
    // While a hand is running, its record is still being written, so the previous hand is loaded:
    // with HandNo 3 running, record 2 is loaded.
    input.seams.results->LoadRoundRecord(static_cast<int16_t>(table.HandRunning ? table.HandNo - 1 : table.HandNo));
    PlaceForResults(input, score);
    score.show();
}

void ShowAllResults(InputContext& input, QWidget& hero)
{
    PlaceForResults(input, hero);
    HideWindow(input.seams.results->Score());
    hero.show();
}

// The rules page lies on the game server's host.
void OpenRulesPage(InputContext& input)
{
    QUrl page;
    page.setScheme(QStringLiteral("http"));
    page.setHost(input.link().settings.ServerHost);
    page.setPath(QStringLiteral("/gameinfo/velmomj/index.php"));
    // With an empty server host, no page is opened.
    if (page.isValid() && !page.host().isEmpty())
        input.browser.Open(page);
}

} // namespace

// Each button has a normal picture and the next number as its hover picture. The start button uses
// two pairs (4/5 for start, 6/7 for continue), so index 3 and above shift by 2: index 0 gives 0,
// index 1 gives 2, index 3 gives 8, and its hover 9. The start picture is 4 only before the first
// hand while start is enabled.
int ToolbarPicture(const InputContext& input, int index, bool hover)
{
    const TableState& table = input.table();
    int normal = 2 * index + 2;
    if (index <= kChatHistory)
        normal = 2 * index;
    else if (index == kStart)
        normal = (table.HandNo < 1 && table.StartEnabled) ? kStartPicture : kContinuePicture;
    return hover ? normal + 1 : normal;
}

void AnNiu_Click(InputContext& input, int index)
{
    switch (index) {
    case kSend:
        SendChatText(input);
        break;
    case kChatHistory:
        Toggle(input.seams.chat->Talk(), [&](QWidget&) { ShowChatHistory(input); });
        break;
    case kStart:
        Start(input);
        break;
    case kSettings:
        Toggle(input.seams.settings->VosSet(), [&](QWidget& settings) {
            settings.show();
            PlaceInSettingsCorner(input, settings);
        });
        // The plug-in is told whether the click opened the window or closed it.
        TellPluginToolbar(input);
        break;
    case kHide:
        HideTable(input);
        break;
    case kCurrentResult:
        Toggle(input.seams.results->Score(), [&](QWidget& score) { ShowCurrentResult(input, score); });
        TellPluginToolbar(input);
        break;
    case kAllResults:
        Toggle(input.seams.results->Hero(), [&](QWidget& hero) { ShowAllResults(input, hero); });
        TellPluginToolbar(input);
        break;
    case kRules:
        OpenRulesPage(input);
        break;
    case kExit:
        TellPluginToolbar(input);
        ToggleExitDialog(input, true);
        break;
    default:
        break;
    }
}

void AnNiu_MouseMove(InputContext& input, int index)
{
    // An index outside the toolbar is ignored.
    if (index < 0 || index >= kToolbarButtonCount)
        return;
    TableState& table = input.table();
    // The hover picture is loaded only on the move that sets ButtonHover, not on every move over
    // the button.
    if (!table.ButtonHover[index]) {
        table.ButtonHover[index] = true;
        ShowToolbarPicture(input, index, ToolbarPicture(input, index, true));
    }
    // The tooltip is set again on every move.
    SetPlainToolTip(*input.controls().AnNiu[index], QString::fromUtf16(kToolTips[index]));
}
