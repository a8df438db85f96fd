/*
 * Turns a scenario name into the list of acts a person at the table plays, and plays one act
 * against the client's window. Each act waits, in turn, for the scenario's snapshot, an expected
 * window, a lit claim button, or a notice or message box. It then makes its inputs and waits until
 * the client sends a new frame. Acts are plain data built from small Input makers. PlayAct reads
 * the scenario's progress and answer count through TableProgress and drives the screen through
 * TableWindowDriver. WritePhrases prepares the chat file that the chat scenario's quick phrases
 * are read from.
 */
#include "PersonsPart.h"

#include <QFile>
#include <QPointF>

#include <algorithm>

#include "LobbyMessages.h"
#include "RealDisplay.h"
#include "platform/GbkText.h"
#include "tools/EventWait.h"

namespace {

// Waiting limits for PlayAct: the snapshot, the lit button, an expected window or notice, and the
// client's answer to inputs that are made only once.
constexpr int kSnapshotMilliseconds = 90000;
constexpr int kButtonMilliseconds = 30000;
constexpr int kNoticeMilliseconds = 90000;
constexpr int kAnswerMilliseconds = 10000;
// An act of clicks alone is played up to four rounds. Each round waits up to 700 ms after each
// click for a chooser, then up to 2.5 s for the answer, so a click the client missed costs seconds
// rather than the full ten.
constexpr int kClickRounds = 4;
constexpr int kChooserMilliseconds = 700;
constexpr int kClickAnswerMilliseconds = 2500;

// Enter sends one chat line per 800 ms: a line typed soon after another waits this long.
constexpr int kSendGateMilliseconds = 1000;
// The quick-phrase window takes a moment to open.
constexpr int kPhraseWindowMilliseconds = 500;
// A dialog or board takes a moment to open.
constexpr int kDialogMilliseconds = 700;

// An empty place of the table, right of the compass.
constexpr DesignSpot kRestingPointer{700, 300};

// Window titles that are searched for exactly: the notice dialog's title, and the table window's
// title, which a message box shares.
const QString kNoticeTitle = QStringLiteral("退出");
const QString kMessageTitle = QStringLiteral("Velmo麻将");

// Each claim act names the button index whose lit picture must stand whole before the click. The
// kong-list and chi acts make a second click on a candidate in the chooser that the first click
// opens.
std::vector<Act> ClaimsPart()
{
    using namespace spots;
    return {
        {"start-clock", {ClickOn(kStartButton)}},
        {"pass-offered", {ClickOn(ButtonMiddle(kPass))}, kPass},
        {"peng-offered", {ClickOn(ButtonMiddle(kPeng))}, kPeng},
        {"discard-east", {ClickOn(HandSlot(17))}},
        {"kong-offered", {ClickOn(ButtonMiddle(kKong))}, kKong},
        {"kongs-offered", {ClickOn(ButtonMiddle(kKong)), ClickOn(kSecondKongChoice)}, kKong},
        {"one-tile-kong-offered", {ClickOn(ButtonMiddle(kKong))}, kKong},
        {"discard-honour", {ClickOn(HandSlot(17))}},
        {"chi-offered", {ClickOn(ButtonMiddle(kChi)), ClickOn(kSecondChiChoice)}, kChi},
        {"discard-dots", {ClickOn(HandSlot(16))}},
        {"hu-offered", {ClickOn(ButtonMiddle(kHu))}, kHu},
    };
}

// The acts click the start button at the first snapshot and at the result sheet. In between come
// one peng claim and two hand-slot clicks.
std::vector<Act> ReconnectMidHandPart()
{
    return {
        {"start-clock", {ClickOn(kStartButton)}},
        {"peng-offered", {ClickOn(ButtonMiddle(kPeng))}, kPeng},
        {"discard-east", {ClickOn(HandSlot(17))}},
        {"discard-restored", {ClickOn(HandSlot(9))}},
        {"result-sheet", {ClickOn(kStartButton)}},
    };
}

// Every act after the first pauses for kSendGateMilliseconds so that its line is not held by the
// send gate of the line before. "too-fast" then sends two lines back to back, so the second falls
// within the gate. None of these acts is clicks alone: typing, keys and the phrase act's pause
// each make the act run once.
std::vector<Act> ChatPart()
{
    using namespace spots;
    return {
        {"public", {ClickOn(kChatBox), Typed("hello"), Pressed("Return")}},
        {"whisper", {PauseFor(kSendGateMilliseconds), ClickOn(kLeftAvatar), Typed("hi"), Pressed("Return")}},
        {"too-fast",
         {PauseFor(kSendGateMilliseconds), ClickOn(kChatBox), Typed("one"), Pressed("Return"), Typed("two"),
          Pressed("Return")}},
        {"phrase", {ClickOn(kPhraseButton), PauseFor(kPhraseWindowMilliseconds), DoubleClickOn(kFirstPhrase)}},
    };
}

// The answered flag is false because the settings dialog sends no frame, so each act ends once its
// inputs are made. Only the first act opens the dialog; the next two click switches in the dialog
// it left open.
std::vector<Act> SoundPart()
{
    using namespace spots;
    return {
        {"mandarin", {ClickOn(kSettingsButton), PauseFor(kDialogMilliseconds), ClickOn(kVoiceSetSwitch)}, -1, false},
        {"regional", {ClickOn(kVoiceSetSwitch)}, -1, false},
        {"sound-off", {ClickOn(kSoundSwitch)}, -1, false},
    };
}

// The sheet acts also wait for a 640 x 480 client window before clicking. The last act has no
// snapshot. It starts after the board act, waits for a board-sized window, calls ready with
// "history-board", and has the lobby post kLeaveNow. It is done when the client sends a frame.
std::vector<Act> WonHandPart()
{
    return {
        {"ready-phase", {ClickOn(kStartButton)}},
        {"sheet-1", {ClickOn(kStartButton)}, -1, true, kSheetSize},
        {"sheet-2", {ClickOn(kStartButton)}, -1, true, kSheetSize},
        {"board", {ClickOn(spots::kHistoryButton)}, -1, false},
        {nullptr, {LobbyRequest(lobby::kLeaveNow)}, -1, true, kBoardSize, "history-board"},
    };
}

} // namespace

// Input makers. Any field not given keeps the struct's default: an empty text, no pause, and
// request 0.
Input ClickOn(DesignSpot at) { return {Input::kClick, at}; }
Input DoubleClickOn(DesignSpot at) { return {Input::kDoubleClick, at}; }
Input Typed(const char* text) { return {Input::kType, {}, text}; }
Input Pressed(const char* keys) { return {Input::kKey, {}, keys}; }
Input PauseFor(int milliseconds) { return {Input::kPause, {}, "", milliseconds}; }
Input NoticeOk() { return {Input::kNoticeOk}; }
Input MessageOk() { return {Input::kMessageOk}; }
Input LobbyRequest(std::uint32_t request) { return {Input::kLobby, {}, "", 0, request}; }

// Compares the name against each known scenario in turn. An unknown name gets an empty list, so
// PlayAct is never called for it.
std::vector<Act> PersonsPart(const QString& name)
{
    if (name == u"claims")
        return ClaimsPart();
    if (name == u"reconnect-mid-hand")
        return ReconnectMidHandPart();
    if (name == u"chat")
        return ChatPart();
    if (name == u"sound")
        return SoundPart();
    if (name == u"won-hand")
        return WonHandPart();
    // These acts have answered set to false because a notice sends no frame. The act is done once
    // its OK has made the dialog go away.
    if (name == u"server-notice")
        return {{"notice", {NoticeOk()}, -1, false}};
    if (name == u"player-left-during-hand")
        return {{"bob-left", {NoticeOk()}, -1, false}};
    // The client shows these after the scenario's last snapshot.
    if (name == u"lack-of-gold" || name == u"reconnect-dropped")
        return {{nullptr, {NoticeOk()}, -1, false, {}, "notice"}};
    // The act waits for a message box and presses Return in it. With no snapshot, "watching-over"
    // is the name it passes to ready and uses in its errors.
    if (name == u"spectator")
        return {{nullptr, {MessageOk()}, -1, false, {}, "watching-over"}};
    return {};
}

namespace {

// True when any visible window of the client has exactly this size. Position is ignored, so the
// sheet and the board are told apart from the table by size alone.
bool WindowShown(const TableWindowDriver& window, QSize size)
{
    const std::vector<QRect> shown = window.VisibleWindowsOfClient();
    return std::any_of(shown.begin(), shown.end(), [&](const QRect& place) { return place.size() == size; });
}

// True when any visible window's title is exactly kNoticeTitle; TitleCriteria escapes and anchors
// the title.
bool NoticeShown(const TableWindowDriver& window) { return !window.VisibleWindows(kNoticeTitle).empty(); }

// A message box: a window titled as the table window, smaller than it.
bool MessageBoxShown(const TableWindowDriver& window) { return window.VisibleWindows(kMessageTitle).size() > 1; }

// Makes one input and returns whether it went through; a pause always succeeds. For a message box,
// Return goes to the smallest window with the table's title, up to three times, and each press
// waits up to 3 s for the box to close. Failure comes only if a box still shows after that.
bool MakeInput(TableProgress& table, TableWindowDriver& window, const Input& input)
{
    switch (input.kind) {
    case Input::kClick:
        return window.Click(input.at.x, input.at.y);
    case Input::kDoubleClick:
        return window.DoubleClick(input.at.x, input.at.y);
    case Input::kType:
        return window.Type(QString::fromUtf8(input.text));
    case Input::kKey:
        return window.Key(QString::fromUtf8(input.text));
    case Input::kPause:
        // A condition that never holds makes WaitFor wait out the whole pause.
        WaitFor([] { return false; }, input.milliseconds);
        return true;
    case Input::kNoticeOk: {
        const QPointF ok = NoticeOkButton(window);
        // The OK button is clicked again, up to ClickUntil's tries, until the notice is gone.
        return window.ClickUntil(ok.x(), ok.y(), [&] { return !NoticeShown(window); });
    }
    case Input::kMessageOk:
        for (int i = 0; i < 3 && MessageBoxShown(window); ++i) {
            window.KeyInDialog(kMessageTitle, QStringLiteral("Return"));
            WaitFor([&] { return !MessageBoxShown(window); }, 3000);
        }
        return !MessageBoxShown(window);
    case Input::kLobby:
        return table.PostLobbyRequest(input.request);
    }
    // Reached only for a kind outside the enum.
    return false;
}

// The pointer leaves what it clicked: resting on a button it would take no next click there
// (the button sees no pointer coming in), on an avatar it would open the player card.
bool LeaveThePointer(TableWindowDriver& window, const QString& name, QString& error)
{
    if (window.MoveTo(kRestingPointer.x, kRestingPointer.y))
        return true;
    error = QStringLiteral("%1: the pointer did not move: %2").arg(name, window.lastError());
    return false;
}

// True when every input is a click or double-click. A pause, typing, key, notice or lobby input
// makes the act run once. An act with no inputs also counts as clicks alone.
bool ClicksOnly(const Act& act)
{
    return std::all_of(act.inputs.begin(), act.inputs.end(), [](const Input& input) {
        return input.kind == Input::kClick || input.kind == Input::kDoubleClick;
    });
}

} // namespace

// Each wait has its own limit. Failing any wait returns false, with the act's name in error,
// before any input is made.
bool PlayAct(TableProgress& table, TableWindowDriver& window, const Act& act, QString& error,
             const std::function<void(const QString& name)>& ready)
{
    // The snapshot's name when there is one, otherwise shot. It is used both for the snapshot wait
    // and in every message and the ready call.
    const QString name = QString::fromLatin1(act.snapshot ? act.snapshot : act.shot);
    if (act.snapshot && !WaitFor([&] { return table.PassedSnapshot(name); }, kSnapshotMilliseconds)) {
        error = QStringLiteral("the scenario never came to its snapshot %1").arg(name);
        return false;
    }
    if (act.window.isValid() && !WaitFor([&] { return WindowShown(window, act.window); }, kNoticeMilliseconds)) {
        error = QStringLiteral("%1: no window of %2 x %3 came").arg(name).arg(act.window.width()).arg(act.window.height());
        return false;
    }
    if (act.button >= 0 && !WaitFor([&] { return LitButtonShown(window, act.button); }, kButtonMilliseconds)) {
        error = QStringLiteral("%1: the lit claim button never stood whole on the screen").arg(name);
        return false;
    }
    // An act with no inputs is treated as if it started with a pause, so it waits for no dialog.
    const Input::Kind first = act.inputs.empty() ? Input::kPause : act.inputs.front().kind;
    if (first == Input::kNoticeOk && !WaitFor([&] { return NoticeShown(window); }, kNoticeMilliseconds)) {
        error = QStringLiteral("%1: no notice came").arg(name);
        return false;
    }
    if (first == Input::kMessageOk && !WaitFor([&] { return MessageBoxShown(window); }, kNoticeMilliseconds)) {
        error = QStringLiteral("%1: no message box came").arg(name);
        return false;
    }
    if (ready)
        ready(name);

    // The answer count is read before any input, so only frames counted after this point end the
    // act.
    const int before = table.Answers();
    const auto answered = [&] { return table.Answers() > before; };
    // Example: a claim act of one click with answered set runs up to 4 rounds. Each round waits
    // 700 ms after the click and then 2.5 s for a frame, which is at most 12.8 s in all. A typed
    // act runs once and waits up to 10 s.
    const int rounds = act.answered && ClicksOnly(act) ? kClickRounds : 1;
    for (int round = 0; round < rounds; ++round) {
        for (const Input& input : act.inputs) {
            if (!MakeInput(table, window, input)) {
                error = QStringLiteral("%1: an input failed: %2").arg(name, window.lastError());
                return false;
            }
            // Between the clicks of a round, a short wait lets a chooser opened by the click
            // appear. The wait ends early once a frame has come.
            if (rounds > 1)
                WaitFor(answered, kChooserMilliseconds); // a chooser opens
        }
        // An act that expects no answer ends after its first round; otherwise the first new frame
        // ends it. Either way, the pointer is moved off whatever it clicked.
        if (!act.answered || WaitFor(answered, rounds > 1 ? kClickAnswerMilliseconds : kAnswerMilliseconds))
            return LeaveThePointer(window, name, error);
    }
    error = QStringLiteral("%1: the client did not answer the inputs").arg(name);
    return false;
}

// Writes chat.ini into the program folder, replacing any existing file. The content is two phrase
// groups in INI form with CRLF line ends, each group with a num count, encoded to GBK. Returns
// true only when the file opens and every byte is written.
bool WritePhrases(const QString& programFolder)
{
    QFile file(programFolder + QStringLiteral("/chat.ini"));
    const QString text = QStringLiteral("[Phrase1]\r\nnum=2\r\n1=快点出牌吧\r\n2=出牌\r\n[Phrase2]\r\nnum=1\r\n1=再见\r\n");
    const QByteArray bytes = EncodeGbk(text);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
